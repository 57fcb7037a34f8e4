/*
 * Stores price and lock changes on a product and announces them, and holds the ordered list of
 * product kinds.
 */
#include "economy/Product.h"

namespace Zanfor::Shop {

void Product::SetPrice(int32_t newPrice) {
    price = newPrice;
    // The field is set first, so a listener that reads the product back sees the new price.
    PriceUpdated.Invoke(newPrice);
}

void Product::SetLocked(bool status) {
    isLocked = status;
    if (status)
        Locked.Invoke();
    else
        Unlocked.Invoke();
}

const std::vector<std::string>& Product::Kinds() {
    static const std::vector<std::string> kinds = {"Currency", "Skin"};
    return kinds;
}

}  // namespace Zanfor::Shop
