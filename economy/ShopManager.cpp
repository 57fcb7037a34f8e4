/*
 * Turns the authored product list into a shop that trades against the one currency balance. Names
 * are resolved to products while content is read; at start-up StartProductShop calls Init, which
 * sorts the usable products into categories and opens an empty ownership record. From then on a
 * purchase or sale changes the owned count, the CurrencyManager balance and the listeners, in that
 * order. The optionals productsByCategory and ownedProducts stay unset until Init runs on an
 * active shop, and the trading calls take an unset ownedProducts to mean that the shop is closed.
 */
#include "economy/ShopManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/StartupHooks.h"
#include "economy/CurrencyManager.h"
#include "engine/app/Debug.h"
#include "engine/content/ContentLint.h"

MAKIRUN_COMPONENT(Zanfor::Shop::ShopManager, "ShopManager")
MAKIRUN_LINT_CHECK_SURVIVABLE(&Zanfor::Shop::ShopManager::Check)

namespace {
// Shared by the codec and by Check, so a missing product is described in the same words at load
// and in the linter.
std::string MissingProductProblem(const std::string& name) {
    return fmt::format(
        "no product asset named \"{}\" (a Skin or Currency in config/); the shop "
        "goes on without it",
        name);
}
}  // namespace

// Resolves the name once, at load. An unknown name or a negative price does not stop the load: the
// entry ends with a null product, its reason in `problem`, and one warning. A price of 0 passes,
// so free products are allowed.
void engine::FieldCodec<Zanfor::Shop::ProductEntry>::Read(const Json& v,
                                                          Zanfor::Shop::ProductEntry& out,
                                                          ReadContext& ctx) {
    if (!v.is_string())
        ctx.Fail(fmt::format("expected the name of a product asset, found {}", JsonKind(v)));
    out.name = v.get<std::string>();
    out.product = AssetDatabase::Instance().Find<Zanfor::Shop::Product>(out.name);
    // Cleared first, because a reason left from an earlier read would trigger the warning below
    // for a good entry.
    out.problem.clear();
    if (!out.product) {
        out.problem = MissingProductProblem(out.name);
    } else if (out.product->price < 0) {
        out.problem =
            fmt::format("the product \"{}\" costs {}, below 0; the shop goes on without it",
                        out.name, out.product->price);
        // Dropping the pointer is what excludes the entry: ProductList and Check test nothing
        // else. The name stays, so that Write still gives back what was authored.
        out.product = nullptr;
    }
    if (!out.problem.empty())
        Debug::LogWarning(fmt::format(
            "content: {}", ContentError(ctx.file, ctx.objectPath, ctx.field, out.problem).what()));
}

namespace Zanfor::Shop {

void ShopManager::Describe(engine::TypeBuilder<ShopManager>& t) {
    t.Field("isActive", &ShopManager::isActive)
        .Field("productList", &ShopManager::productList)
        .Field("skinIcon", &ShopManager::skinIcon)
        .Field("currencyIcon", &ShopManager::currencyIcon);
    // An unset value in the dump means the shop never opened, which differs from an open shop
    // whose categories are empty.
    t.DumpOnly("productsByCategory",
               [](const ShopManager& s) -> std::optional<std::vector<ShopCategoryState>> {
                   if (!s.productsByCategory) return std::nullopt;
                   std::vector<ShopCategoryState> out;
                   for (const auto& [kind, products] : *s.productsByCategory) {
                       ShopCategoryState c{kind, {}};
                       for (const auto& p : products) c.products.push_back(p->name);
                       out.push_back(std::move(c));
                   }
                   return out;
               })
        .DumpOnly("ownedProducts",
                  [](const ShopManager& s) -> std::optional<std::vector<OwnedProductState>> {
                      if (!s.ownedProducts) return std::nullopt;
                      std::vector<OwnedProductState> out;
                      for (const auto& [p, count] : *s.ownedProducts)
                          out.push_back({p->name, count});
                      return out;
                  })
        .DumpOnly("products", [](const ShopManager& s) {
            // Built from the authored list rather than the categories, so the products show in the
            // dump even when the shop is off.
            std::vector<ProductState> out;
            for (const auto& p : s.ProductList())
                out.push_back({p->name, std::string(p->Kind()), p->title, p->price, p->isLocked});
            return out;
        });
}

// Adds one fault per entry without a product, for every shop found under `root`. An entry that
// carries no recorded reason is reported as a missing product.
void ShopManager::Check(engine::GameObject& root, const std::string& file,
                        std::vector<std::string>& faults) {
    std::vector<ShopManager*> shops;
    root.GetComponentsInChildren<ShopManager>(shops, true);
    for (ShopManager* shop : shops)
        for (const ProductEntry& e : shop->productList)
            if (!e.product)
                faults.push_back(engine::ContentError(
                                     file, shop->gameObject().Path(), "ShopManager.productList",
                                     e.problem.empty() ? MissingProductProblem(e.name) : e.problem)
                                     .what());
}

// Builds a new vector on each call. Left-out entries are skipped here, so the result holds no null
// pointers; a product listed twice appears twice.
std::vector<ProductRef> ShopManager::ProductList() const {
    std::vector<ProductRef> out;
    for (const ProductEntry& e : productList)
        if (e.product) out.push_back(e.product);
    return out;
}

// An inactive shop returns before either optional is set, which is how the other methods recognise
// it. Calling this again on an active shop discards the owned counts.
void ShopManager::Init() {
    if (!isActive) return;
    ownedProducts.emplace();
    CategorizeProducts(ProductList());
}

void ShopManager::CategorizeProducts(const std::vector<ProductRef>& products) {
    productsByCategory.emplace();
    // Every kind gets its category before any product is filed, so ProductsOf returns an empty
    // list, not null, for a known kind with no products. A product whose Kind() is not among
    // Kinds() lands in no category.
    for (const std::string& kind : Product::Kinds())
        productsByCategory->emplace_back(kind, std::vector<ProductRef>{});
    for (const ProductRef& p : products) {
        if (!p) continue;
        for (auto& [kind, list] : *productsByCategory)
            if (kind == p->Kind()) list.push_back(p);
    }
}

// The pointer leads into productsByCategory, so it must not be kept across another
// CategorizeProducts call, which rebuilds the lists.
const std::vector<ProductRef>* ShopManager::ProductsOf(std::string_view kind) const {
    if (!productsByCategory) return nullptr;
    for (const auto& [k, list] : *productsByCategory)
        if (k == kind) return &list;
    return nullptr;
}

bool ShopManager::CanAfford(const Product& product) const {
    return CurrencyManager::Instance().HasEnoughBalance(product.Price());
}

// Matches the product object itself, not its name. ownedProducts must be set before the call,
// since it is dereferenced without a test; Purchase, TrySell and Sell check that first.
OwnedProducts::iterator ShopManager::FindOwned(const Product& product) {
    return std::find_if(ownedProducts->begin(), ownedProducts->end(),
                        [&](const auto& e) { return e.first.get() == &product; });
}

int32_t ShopManager::OwnedCount(const Product& product) const {
    if (!ownedProducts) return 0;
    for (const auto& [p, count] : *ownedProducts)
        if (p.get() == &product) return count;
    return 0;
}

// Announces the lock even if the product was locked already. A lock stops TryPurchase but leaves
// owned counts alone, and TrySell does not look at it.
void ShopManager::LockProduct(const ProductRef& product) {
    if (!product) return;
    product->SetLocked(true);
    ProductLocked.Invoke(product);
}

void ShopManager::UnlockProduct(const ProductRef& product) {
    if (!product) return;
    product->SetLocked(false);
    ProductUnlocked.Invoke(product);
}

bool ShopManager::TryPurchase(const ProductRef& product) {
    if (!product || !ownedProducts || CanNotPurchase(*product)) return false;
    Purchase(product);
    return true;
}

// Checks neither the balance nor the lock; those conditions belong to TryPurchase.
void ShopManager::Purchase(const ProductRef& product) {
    // A shop that is off sells nothing: there is no count to keep.
    if (!product || !ownedProducts) return;
    auto it = FindOwned(*product);
    // A first purchase appends the product with count 0 and the next line makes it 1; a second one
    // finds the entry and goes from 1 to 2. The iterator is taken from insert because growing the
    // vector can invalidate the old one.
    if (it == ownedProducts->end()) it = ownedProducts->insert(it, {product, 0});
    ++it->second;
    engine::Debug::Log(fmt::format("Product '{}' is purchased.", product->Title()));
    CurrencyManager::Instance().Spend(product->Price());
    // Announced last, so that listeners run after the count and the balance call are done.
    ProductPurchased.Invoke(product);
}

bool ShopManager::TrySell(const ProductRef& product) {
    if (!product || !ownedProducts) return false;
    auto it = FindOwned(*product);
    if (it == ownedProducts->end() || it->second <= 0) return false;
    Sell(product);
    return true;
}

void ShopManager::Sell(const ProductRef& product) {
    if (!product || !ownedProducts) return;
    auto it = FindOwned(*product);
    // Only what is owned can be sold: a sale of nothing would pay out money from nowhere.
    if (it == ownedProducts->end()) return;
    --it->second;
    // No entry stays at count 0, so a product sold out and bought again moves to the end of the
    // first-bought order.
    if (it->second <= 0) ownedProducts->erase(it);
    engine::Debug::Log(fmt::format("Product '{}' is sold.", product->Title()));
    // A sale pays back the product's current price in full.
    CurrencyManager::Instance().Gain(product->Price());
    ProductSold.Invoke(product);
}

// Chooses by the text that Kind() returns. A kind without a branch here gets no icon, so callers
// must accept null.
std::shared_ptr<engine::Sprite> ShopManager::GetCategoryIcon(std::string_view productKind) const {
    if (productKind == "Skin") return skinIcon;
    if (productKind == "Currency") return currencyIcon;
    return nullptr;
}

}  // namespace Zanfor::Shop

namespace Zanfor::Shop {

// Only a shop the scene holds takes part in the start-up, just before the currency manager.
void StartProductShop() {
    if (auto* shop = engine::FindObjectOfType<ShopManager>()) shop->Init();
}

}  // namespace Zanfor::Shop
