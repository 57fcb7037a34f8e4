/*
 * Builds the tabbed shop from the shop's product categories and keeps the open tab and the balance
 * current. Initialisation wires the exit button, finds the two managers, subscribes to their
 * events, makes one tab per category and selects the first. Events refresh just the selected tab.
 * Selection goes through the base class, which owns the tab list, and the page indicators are
 * repainted after it. Closing also uses the base class's fade.
 */
#include "screens/TabbedShopPanel.h"

#include <fmt/format.h>

#include "economy/CurrencyManager.h"
#include "engine/app/Debug.h"
#include "engine/content/ContentLoader.h"
#include "engine/ui/UiTweens.h"
#include "screens/ShopTab.h"
#include "screens/ShopTabPanel.h"

MAKIRUN_COMPONENT(Zanfor::UI::TabbedShopPanel, "TabbedShopPanel")

namespace Zanfor::UI {

void TabbedShopPanel::Describe(engine::TypeBuilder<TabbedShopPanel>& t) {
    DescribeTabbed(t);
    t.Field("balanceText", &TabbedShopPanel::balanceText)
        .Required()
        .Field("pageIndexIndicatorImages", &TabbedShopPanel::pageIndexIndicatorImages)
        .Field("activeIndicatorSprite", &TabbedShopPanel::activeIndicatorSprite)
        .Field("inactiveIndicatorSprite", &TabbedShopPanel::inactiveIndicatorSprite);
}

// Replaces the base initialisation without calling it, so the exit button is wired here under a
// flag of its own. That happens before the managers are looked up, so the panel can be closed even
// when either is absent.
void TabbedShopPanel::OnInit() {
    if (engine::Button* b = exitButton.Get(); b && !exitWired_) {
        b->onClick.Add(static_cast<TabbedUIPanel*>(this), &TabbedUIPanel::OnExitButtonClicked);
        exitWired_ = true;
    }
    Shop::ShopManager* shop = engine::FindObjectOfType<Shop::ShopManager>();
    CurrencyManager* currency = engine::FindObjectOfType<CurrencyManager>();
    if (!shop || !currency) return;
    // Guards against double subscription when the panel is initialised again. The tabs below are
    // made anew each time.
    if (!listening_) {
        shop->ProductUnlocked.Add(this, &TabbedShopPanel::OnProductUnlocked);
        shop->ProductLocked.Add(this, &TabbedShopPanel::OnProductLocked);
        currency->BalanceChanged.Add(this, &TabbedShopPanel::OnBalanceChanged);
        listening_ = true;
    }
    SetBalanceText(currency->Balance());
    const auto& categories = shop->ProductsByCategory();
    // No category list counts as zero tabs, and the check that follows is needed because selecting
    // tab 0 of an empty list throws.
    CreateTabs(categories ? static_cast<int>(categories->size()) : 0);
    if (!tabs.empty()) SetSelectedTab(0);
}

// Unlike the base version, this selects no tab, which is how the player's last choice survives
// closing and reopening.
void TabbedShopPanel::OnActivate() {
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = 0.0f;
    canvasGroupFadeInTween.Kill();
    canvasGroupFadeOutTween.Kill();
    if (engine::CanvasGroup* g = canvasGroup.Get())
        canvasGroupFadeInTween = engine::tween::Fade(*g, 1.0f, 0.5f);
}

void TabbedShopPanel::OnDeactivate() {
    canvasGroupFadeInTween.Kill();
    canvasGroupFadeOutTween.Kill();
}

void TabbedShopPanel::CreateTabs(int count) {
    tabs.clear();
    // selectedTab points into the list just cleared, so it must be reset along with it.
    selectedTab = nullptr;
    const auto& categories = Shop::ShopManager::Instance().ProductsByCategory();
    if (!categories || !tabButtonTemplate || !tabPanelTemplate) return;
    engine::Transform* buttons =
        tabButtonContainer ? &tabButtonContainer->transform() : &transform();
    engine::Transform* panels = tabPanelContainer ? &tabPanelContainer->transform() : &transform();
    // Bounded by both the requested count and the number of categories, so a count of 5 with two
    // categories makes two tabs.
    for (int i = 0; i < count && i < static_cast<int>(categories->size()); ++i) {
        const std::string& kind = (*categories)[static_cast<size_t>(i)].first;
        engine::GameObject& b = engine::Instantiate(*tabButtonTemplate, buttons);
        engine::GameObject& p = engine::Instantiate(*tabPanelTemplate, panels);
        b.name = fmt::format("{} ({})", b.name, kind);
        p.name = fmt::format("{} ({})", p.name, kind);
        auto* button = b.GetComponent<TabButton>();
        auto* panel = p.GetComponent<ShopTabPanel>();
        // Both halves are removed when either lacks its component, so no button is left without a
        // panel. The kind is then missing from tabs, and the ones after it move up: if the first
        // of two kinds fails, the second becomes tab 0. An index into tabs is therefore not always
        // an index into the categories.
        if (!button || !panel) {
            engine::Debug::LogError(fmt::format(
                "screens: {}: TabbedShopPanel: the tab templates need a TabButton and a "
                "ShopTabPanel on their roots; the {} tab is left out",
                gameObject().Path(), kind));
            engine::Destroy(b);
            engine::Destroy(p);
            continue;
        }
        auto tab = std::make_unique<ShopTab>(this, button, panel, kind);
        tab->Init();
        tabs.push_back(std::move(tab));
    }
}

// The base call comes first because it throws on a bad index, which leaves the indicators
// untouched and guarantees that the index used below is not negative. With three tabs and two
// indicators, selecting index 2 turns both indicators inactive.
void TabbedShopPanel::SetSelectedTab(int index) {
    TabbedUIPanel::SetSelectedTab(index);
    if (pageIndexIndicatorImages.empty()) return;
    for (auto& ref : pageIndexIndicatorImages)
        if (engine::Image* i = ref.Get()) i->sprite = inactiveIndicatorSprite;
    // More tabs than indicators: the extra tabs light none.
    if (index < static_cast<int>(pageIndexIndicatorImages.size()))
        if (engine::Image* i = pageIndexIndicatorImages[static_cast<size_t>(index)].Get())
            i->sprite = activeIndicatorSprite;
}

void TabbedShopPanel::SetBalanceText(int32_t balance) {
    if (engine::Text* t = balanceText.Get()) t->text = fmt::format("{}", balance);
}

void TabbedShopPanel::RebuildSelectedTab() {
    // The cast gives null when no tab is selected, so an event that arrives while there are no
    // tabs does nothing here.
    if (auto* tab = dynamic_cast<ShopTab*>(selectedTab)) tab->Rebuild();
}

// Uses the balance carried by the event for the text and does not ask the manager again.
void TabbedShopPanel::OnBalanceChanged(int32_t balance) {
    RebuildSelectedTab();
    SetBalanceText(balance);
}

void TabbedShopPanel::OnProductLocked(Shop::ProductRef) {
    RebuildSelectedTab();
}

void TabbedShopPanel::OnProductUnlocked(Shop::ProductRef) {
    RebuildSelectedTab();
}

}  // namespace Zanfor::UI
