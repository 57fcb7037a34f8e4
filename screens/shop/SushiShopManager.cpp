#include "screens/shop/SushiShopManager.h"

#include <string>

#include "core/StartupHooks.h"
#include "economy/ShopManager.h"
#include "engine/app/Debug.h"
#include "engine/scene/SceneManager.h"
#include "screens/AuthoredReferences.h"
#include "screens/BaseUI.h"
#include "screens/shop/ShopController.h"

MAKIRUN_COMPONENT(Zanfor::SushiShopManager, "SushiShopManager")

namespace {

// The file a live object of the scene was built from, as far as the scene knows it.
std::string ShopSceneFile(const engine::GameObject& go) {
    for (const auto& s : engine::SceneManager::Instance().LoadedScenes())
        if (s.handle == go.SceneHandle()) return "scenes/" + s.name + ".json";
    return "scene";
}

// The shops' place in the start-up, like the other optional managers: a scene without a shop
// skips it silently. The step has one handler, so the product shop's part runs from here first.
void StartItemShop() {
    Zanfor::Shop::StartProductShop();
    Zanfor::SushiShopManager* shop = Zanfor::SushiShopManager::instance.Get();
    if (!shop) shop = engine::FindObjectOfType<Zanfor::SushiShopManager>();
    if (!shop) return;
    std::vector<std::string> faults;
    const std::string file = ShopSceneFile(shop->gameObject());
    Zanfor::AuthoredReferences::Check(shop->gameObject(), file, faults);
    // A shop inside a screen is checked with its screen; one on its own is checked here.
    if (Zanfor::ShopController* controller = shop->shopController.Get())
        if (!controller->GetComponentInParent<Zanfor::BaseUI>())
            Zanfor::AuthoredReferences::Check(controller->gameObject(), file, faults);
    for (const auto& f : faults) engine::Debug::LogError("shop: " + f);
    shop->Init();
    if (Zanfor::ShopController* controller = shop->shopController.Get()) controller->Init();
}

}  // namespace

MAKIRUN_STARTUP_STEP(Zanfor::StartupHooks::Step::Shop, StartItemShop)

namespace Zanfor {

void SushiShopManager::Describe(engine::TypeBuilder<SushiShopManager>& t) {
    t.Field("shopController", &SushiShopManager::shopController)
        .Required()
        .Field("shopCamera", &SushiShopManager::shopCamera)
        .Required()
        .Field("itemPanels", &SushiShopManager::itemPanels)
        .Required();
    t.Field("platformHands", &SushiShopManager::platformHands)
        .Required()
        .Field("platformSushies", &SushiShopManager::platformSushies)
        .Required()
        .Field("platformBoards", &SushiShopManager::platformBoards)
        .Required()
        .Field("platformParents", &SushiShopManager::platformParents)
        .Required();
}

namespace {
void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& models, int32_t id) {
    for (size_t i = 0; i < models.size(); ++i)
        if (engine::GameObject* m = models[i].Get()) m->SetActive(static_cast<int32_t>(i) == id);
}
}  // namespace

void SushiShopManager::SetPlatformHands(int32_t id) {
    ShowOnly(platformHands, id);
}

void SushiShopManager::SetPlatformSushies(int32_t id) {
    ShowOnly(platformSushies, id);
}

void SushiShopManager::SetPlatformBoards(int32_t id) {
    ShowOnly(platformBoards, id);
}

}  // namespace Zanfor
