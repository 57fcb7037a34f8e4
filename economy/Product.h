// Product: something the product shop sells, authored as a data asset of a concrete kind
// (Skin, Currency) under content/config/products. The shop sorts products by kind; a product
// announces its own lock, unlock and price changes, which the shop's buttons follow.
//
// Changes made while playing (a lock, a new price) change the loaded asset for the rest of the
// session, never the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/CurrencyType.h"
#include "engine/content/DataAsset.h"
#include "engine/events/Event.h"
#include "engine/ui/Sprite.h"

namespace Zanfor::Shop {

class Product : public engine::DataAsset {
public:
    bool isLocked = false;
    std::shared_ptr<engine::Sprite> icon;
    std::string title = "New Product";
    std::string description = "New Product";
    int32_t price = 100;
    Shop::CurrencyType currencyType = Shop::CurrencyType::Money;

    engine::Event<> Locked;
    engine::Event<> Unlocked;
    engine::Event<int32_t> PriceUpdated;

    bool IsLocked() const { return isLocked; }
    const std::shared_ptr<engine::Sprite>& Icon() const { return icon; }
    const std::string& Title() const { return title; }
    const std::string& Description() const { return description; }
    int32_t Price() const { return price; }
    Shop::CurrencyType CurrencyType() const { return currencyType; }

    virtual void SetPrice(int32_t newPrice);
    virtual void SetLocked(bool status);
    virtual void OnPurchased() = 0;
    virtual void OnSold() = 0;

    // The product's kind as content names it ("Skin"), and every kind in the order the shop
    // lists its categories.
    virtual std::string_view Kind() const = 0;
    static const std::vector<std::string>& Kinds();

    template <class T>
    static void DescribeProduct(engine::TypeBuilder<T>& t) {
        t.Field("isLocked", &T::isLocked)
            .Field("icon", &T::icon)
            .Field("title", &T::title)
            .Field("description", &T::description)
            .Field("price", &T::price)
            .Field("currencyType", &T::currencyType);
    }
};

}  // namespace Zanfor::Shop
