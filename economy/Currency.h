// Currency: a product that is a pack of some currency (coins, gems); its category icon is the
// shop's currencyIcon. Buying and selling it changes nothing beyond the shop's own bookkeeping.
#pragma once

#include "economy/Product.h"

namespace Zanfor::Shop {

class Currency : public Product {
public:
    void OnPurchased() override {}
    void OnSold() override {}
    std::string_view Kind() const override { return "Currency"; }
    static void Describe(engine::TypeBuilder<Currency>& t) { DescribeProduct(t); }
};

}  // namespace Zanfor::Shop
