// Skin: a product that is a look for something the player owns; its category icon is the
// shop's skinIcon. Buying and selling it changes nothing beyond the shop's own bookkeeping.
#pragma once

#include "economy/Product.h"

namespace Zanfor::Shop {

class Skin : public Product {
public:
    void OnPurchased() override {}
    void OnSold() override {}
    std::string_view Kind() const override { return "Skin"; }
    static void Describe(engine::TypeBuilder<Skin>& t) { DescribeProduct(t); }
};

}  // namespace Zanfor::Shop
