// ShopManager: the product shop. It sorts the authored products into one category per product
// kind, counts what the player owns, decides what can be bought, and takes purchases and sales
// against the one balance. Every lock, unlock, purchase and sale is announced, for the screens.
//
// The shop is optional: unless `isActive` is authored on, it sets nothing up, and the screens
// that show it find no categories and no owned products. Owned counts live for the session only;
// they are not part of the save file. A shop that is off sells and buys back nothing, and a
// product is sold back only while one is owned.
//
// An entry of `productList` that names no product asset, or a product priced below 0 (buying it
// would pay the player), is reported by the loader and by `makirun-lint` (file, object, field)
// and left out: the shop sells the rest.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/IManager.h"
#include "economy/Product.h"
#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/events/Event.h"
#include "engine/scene/Singleton.h"

namespace Zanfor::Shop {

// One entry of the authored product list: the name as written, and the product it names (null
// when the content has no such product).
struct ProductEntry {
    std::string name;
    std::shared_ptr<Product> product;
    std::string problem = {};  // why the entry is left out, for the linter; empty when it is not
};

using ProductRef = std::shared_ptr<Product>;
// Categories in the order of Product::Kinds(): (kind, its products in list order).
using ProductCategories = std::vector<std::pair<std::string, std::vector<ProductRef>>>;
// Owned products in the order they were first bought: (product, count).
using OwnedProducts = std::vector<std::pair<ProductRef, int32_t>>;

// What the dump shows of the shop's state.
struct ShopCategoryState {
    std::string kind;
    std::vector<std::string> products;
    static void Describe(engine::TypeBuilder<ShopCategoryState>& t) {
        t.Field("kind", &ShopCategoryState::kind).Field("products", &ShopCategoryState::products);
    }
};
struct OwnedProductState {
    std::string product;
    int32_t count = 0;
    static void Describe(engine::TypeBuilder<OwnedProductState>& t) {
        t.Field("product", &OwnedProductState::product).Field("count", &OwnedProductState::count);
    }
};
struct ProductState {
    std::string product, kind, title;
    int32_t price = 0;
    bool isLocked = false;
    static void Describe(engine::TypeBuilder<ProductState>& t) {
        t.Field("product", &ProductState::product)
            .Field("kind", &ProductState::kind)
            .Field("title", &ProductState::title)
            .Field("price", &ProductState::price)
            .Field("isLocked", &ProductState::isLocked);
    }
};

class ShopManager : public Singleton<ShopManager>, public IManager {
public:
    bool isActive = false;
    std::vector<ProductEntry> productList;
    std::shared_ptr<engine::Sprite> skinIcon, currencyIcon;
    std::optional<ProductCategories> productsByCategory;
    std::optional<OwnedProducts> ownedProducts;

    engine::Event<ProductRef> ProductLocked, ProductUnlocked, ProductPurchased, ProductSold;

    // The products the list names and the content has, in list order.
    std::vector<ProductRef> ProductList() const;
    const std::optional<ProductCategories>& ProductsByCategory() const {
        return productsByCategory;
    }
    const std::optional<OwnedProducts>& GetOwnedProducts() const { return ownedProducts; }
    // The count owned of a product: 0 when none or when the shop is off.
    int32_t OwnedCount(const Product& product) const;
    // The products of one kind, or null when the shop has no such category.
    const std::vector<ProductRef>* ProductsOf(std::string_view kind) const;

    void Init() override;
    void EndInit() override {}
    void CategorizeProducts(const std::vector<ProductRef>& products);

    bool CanAfford(const Product& product) const;
    bool CannotAfford(const Product& product) const { return !CanAfford(product); }
    bool IsLocked(const Product& product) const { return product.IsLocked(); }
    bool IsNotLocked(const Product& product) const { return !product.IsLocked(); }
    bool CanPurchase(const Product& product) const {
        return CanAfford(product) && !product.IsLocked();
    }
    bool CanNotPurchase(const Product& product) const {
        return CannotAfford(product) || product.IsLocked();
    }

    void LockProduct(const ProductRef& product);
    void UnlockProduct(const ProductRef& product);
    bool TryPurchase(const ProductRef& product);
    void Purchase(const ProductRef& product);
    bool TrySell(const ProductRef& product);
    void Sell(const ProductRef& product);
    std::shared_ptr<engine::Sprite> GetCategoryIcon(std::string_view productKind) const;

    // Fault lines for list entries that name no product (the linter and the loader's log).
    static void Check(engine::GameObject& root, const std::string& file,
                      std::vector<std::string>& faults);

    static void Describe(engine::TypeBuilder<ShopManager>& t);

private:
    OwnedProducts::iterator FindOwned(const Product& product);
};

// The product shop's part of the start-up's shop step. The step has one handler, which the
// screens hold for both shops, so this is called from there rather than registered.
void StartProductShop();

}  // namespace Zanfor::Shop

// A list entry reads a product name; a name the content lacks, or a product priced below 0,
// keeps the entry empty, with one
// warning (file, object, field), so that the shop goes on without it.
template <>
struct engine::FieldCodec<Zanfor::Shop::ProductEntry> {
    static std::string TypeName() { return "asset Product"; }
    static void Read(const Json& v, Zanfor::Shop::ProductEntry& out, ReadContext& ctx);
    static Json Write(const Zanfor::Shop::ProductEntry& e, DumpContext&) { return e.name; }
};
