/*
 * Works out the reward gauge from the level just completed, animates one step of it and, when that
 * step earns an item, carries the offer through to the get panel. OnActivate sets the indices,
 * starts the fill, moves the level number on and saves; the end of the fill calls OnFill, which
 * picks the item. TryToOffer waits for both OnFill and ScreenSettled, then two timed calls,
 * TurnToOffer and OpenDueOffer, turn the camera and open the panel. CloseGetPanel ends an offer,
 * and CancelOffer drops one that has not opened. Init comes first, as it records the authored
 * scales and finds the shop camera.
 */
#include "screens/ShopLoopController.h"

#include <fmt/format.h>

#include <deque>
#include <string_view>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/PlayerStats.h"
#include "core/SaveLoadManager.h"
#include "engine/app/Debug.h"
#include "engine/app/Int32.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweening.h"
#include "screens/MainMenuUI.h"
#include "screens/UIManager.h"
#include "screens/shop/ItemButton.h"
#include "screens/shop/ShopController.h"
#include "screens/shop/SushiShopManager.h"

MAKIRUN_COMPONENT(Zanfor::ShopLoopController, "ShopLoopController")

namespace Zanfor {

namespace {
// The gauge's quarters, the sushi stages and the percentage count in fours whatever
// _sushiLoop says; only the fill and the loop position follow it.
constexpr int32_t kQuarters = 4;
constexpr float kGetPanelScale = 0.7864897f;
}  // namespace

void ShopLoopController::Describe(engine::TypeBuilder<ShopLoopController>& t) {
    t.Field("_sushiSprites", &ShopLoopController::_sushiSprites)
        .Field("_bentoBox", &ShopLoopController::_bentoBox)
        .Required()
        .Field("_bentoBoxBG", &ShopLoopController::_bentoBoxBG)
        .Required();
    t.Field("_sushiFill", &ShopLoopController::_sushiFill)
        .Required()
        .Field("_sushiBg", &ShopLoopController::_sushiBg)
        .Required()
        .Field("_sushiFillPercent", &ShopLoopController::_sushiFillPercent)
        .Required();
    t.Field("_getPanel", &ShopLoopController::_getPanel)
        .Required()
        .Field("_getButton", &ShopLoopController::_getButton)
        .Required()
        .Field("_getPanelCloseButton", &ShopLoopController::_getPanelCloseButton)
        .Required()
        .Field("_getPanelHeader", &ShopLoopController::_getPanelHeader);
    t.Field("_core", &ShopLoopController::_core)
        .Required()
        .Field("_getPanelDim", &ShopLoopController::_getPanelDim)
        .Field("_shopCamera", &ShopLoopController::_shopCamera);
    t.Field("_sushiLoop", &ShopLoopController::_sushiLoop)
        .Field("_extraItemAdditive", &ShopLoopController::_extraItemAdditive)
        .Field("_extraItemIsHand", &ShopLoopController::_extraItemIsHand);
    t.Field("_currentLoop", &ShopLoopController::_currentLoop)
        .Field("_sushiIndex", &ShopLoopController::_sushiIndex)
        .Field("_handIndex", &ShopLoopController::_handIndex)
        .Field("_boardIndex", &ShopLoopController::_boardIndex)
        .Field("_sushiFinished", &ShopLoopController::_sushiFinished);
    t.Check([](const ShopLoopController& c, std::vector<engine::FieldFault>& out) {
        // The loop length divides the level number: a loop of no levels has no gauge.
        if (c._sushiLoop < 1) out.push_back({"_sushiLoop", "must be 1 or more; 4 is used"});
        for (size_t i = 0; i < c._sushiSprites.size(); ++i)
            if (!c._sushiSprites[i].Sushi || !c._sushiSprites[i].Background)
                out.push_back(
                    {fmt::format("_sushiSprites[{}]", i),
                     "needs both Sushi and Background; the gauge shows no picture there"});
    });
    t.DumpOnly("offeredItem", [](const ShopLoopController& c) { return c.offeredItem_; });
    // These two names are the strings given to engine::Invoke below, so a rename has to change
    // both places.
    t.Method("TurnToOffer", &ShopLoopController::TurnToOffer);
    t.Method("OpenDueOffer", &ShopLoopController::OpenDueOffer);
}

void ShopLoopController::Init() {
    // The scales are read before any tween here has touched them. A later read could catch a size
    // in mid-punch, or the zero that OpenPanelFor gives the panel before it grows.
    if (engine::Image* fill = _sushiFill.Get()) fillScale_ = fill->transform().localScale();
    if (engine::Text* percent = _sushiFillPercent.Get())
        percentScale_ = percent->transform().localScale();
    if (engine::GameObject* panel = _getPanel.Get())
        getPanelScale_ = panel->transform().localScale();
    // Whatever the field held is dropped: the shop camera is the main camera's second child. With
    // fewer than two children it stays null, and offers run without the camera turn.
    _shopCamera = nullptr;
    if (engine::Camera* main = engine::Camera::main()) {
        engine::Transform& cam = main->transform();
        if (cam.childCount() > 1) _shopCamera = &cam.GetChild(1)->gameObject();
    }
    // Start-up builds the screens before the progress is loaded: the level is still 0 here.
    const int32_t before = engine::WrapSub(LevelManager::Instance().LevelIndex, 1);
    // Blocks of four alternate: 0 to 3 gives a hand, 4 to 7 a board. Level 0 gives -1, and -1 / 4
    // truncates to 0, so the choice is a hand.
    _extraItemIsHand = before > 38 || (before / kQuarters) % 2 == 0;
    if (engine::Button* close = _getPanelCloseButton.Get())
        close->onClick.Add(this, &ShopLoopController::CloseGetPanel);
}

void ShopLoopController::OnActivate() {
    // Clears what an earlier showing left pending. It also resets screenSettled_, so ScreenSettled
    // has to be called after this method, not before.
    CancelOffer();
    LevelManager& levels = LevelManager::Instance();
    // The level number comes from the save; the sums are taken in 64 bits so that any int32 gives
    // a defined (if odd) picture, and each result fits an int32 again.
    const int64_t L = levels.LevelIndex;
    const auto narrow = [](int64_t v) { return static_cast<int32_t>(v); };
    _sushiIndex = narrow((L - 1) / kQuarters);
    // Division truncates toward zero. Level 6 gives hand 0 and level 14 hand 1; level 10 gives
    // board 0. Level 18 gives hand -6 / 8 + 2 = 2 and board -10 / 8 + 2 = 1. Above 41 the hand
    // index rises every four levels, while the board index still rises every eight.
    if (L <= 16) {
        _handIndex = narrow((L - 6) / 8);
        _boardIndex = narrow((L - 10) / 8);
    } else if (L <= 41) {
        _handIndex = narrow((L - 24) / 8 + 2);
        _boardIndex = narrow((L - 28) / 8 + 2);
    } else {
        _handIndex = narrow((L - 40) / 4 + 4);
        _boardIndex = narrow((L - 28) / 8 + 2);
    }
    const int32_t loop = _sushiLoop > 0 ? _sushiLoop : kQuarters;
    // With a loop of 4, levels 1 to 4 give 0 to 3, so level 4 fills the gauge from 3 to 4.
    _currentLoop = narrow((L - 1) % loop);

    // The picture is the set being worked towards: levels 1 to 4 have index 0 and show element 1.
    // The lower bound covers a negative level number.
    const int64_t stage = int64_t{_sushiIndex} + 1;
    if (stage >= 0 && static_cast<size_t>(stage) < _sushiSprites.size()) {
        const SushiSprite& pictures = _sushiSprites[static_cast<size_t>(stage)];
        if (engine::Image* fill = _sushiFill.Get()) fill->sprite = pictures.Sushi;
        if (engine::Image* bg = _sushiBg.Get()) bg->sprite = pictures.Background;
    } else {
        if (engine::Image* fill = _sushiFill.Get()) fill->sprite = _bentoBox;
        if (engine::Image* bg = _sushiBg.Get()) bg->sprite = _bentoBoxBG;
        // No method here clears this flag, so once set it also holds for later activations.
        _sushiFinished = true;
    }

    // The gauge starts from where this level began, not from what the last showing left
    // (a full gauge would otherwise flash before it empties).
    Fill(static_cast<float>(_currentLoop));
    // A fill left from an earlier showing would go on writing the gauge and call OnFill for the
    // wrong activation.
    fillTween.Kill();
    fillTween = engine::tween::To(
                    static_cast<float>(_currentLoop), [this](float v) { Fill(v); },
                    static_cast<float>(_currentLoop + 1), 0.4f)
                    .SetEase(engine::Ease::InSine)
                    .SetDelay(0.1f)
                    .SetTarget(static_cast<engine::Object*>(this))
                    .OnComplete([this] { OnFill(); });

    // The count stops at the last level a save may hold: the player plays on there, and the next
    // start still loads the save.
    if (levels.LevelIndex < kMaxLevelId) levels.LevelIndex = engine::WrapAdd(levels.LevelIndex, 1);
    // The level's pay is already banked: a crash before the next save would have the player
    // play it, and be paid for it, again.
    SaveLoadManager::Save();
}

// Makes the same tests as OnFill without changing anything, so the two must be edited together, or
// the screen would wait for an offer that never comes. It relies on OnActivate having set
// _currentLoop and moved the level number on.
bool ShopLoopController::OfferComing() const {
    const int32_t s = (_currentLoop + 1) % kQuarters;
    if (_sushiFinished) return s == 0;
    return s == 0 || (s == _extraItemAdditive && LevelManager::Instance().LevelIndex >= 5);
}

void ShopLoopController::OnFill() {
    const int32_t s = (_currentLoop + 1) % kQuarters;
    // OnActivate has already moved this number on. After level 2 it is 3, so the halfway step
    // offers nothing; after level 6 it is 7, and an extra item is due.
    const int32_t levelIndex = LevelManager::Instance().LevelIndex;
    // The item is named now, before the kind flag turns over.
    auto due = [this](bool isExtra) {
        offerDue_ = true;
        offerExtra_ = isExtra;
        dueOffer_ = OfferFor(isExtra);
    };
    if (_sushiFinished) {
        // With the sushi sets finished, a step that does not fill the gauge ends here with no
        // offer.
        if (s != 0) return;
        JumpScale();
        due(true);
        // Above 38 the flag stops turning, so full gauges keep offering the same kind.
        if (levelIndex <= 38) _extraItemIsHand = !_extraItemIsHand;
    } else if (s == 0) {
        JumpScale();
        due(false);
    } else if (s == _extraItemAdditive && levelIndex >= 5) {
        due(true);
        _extraItemIsHand = !_extraItemIsHand;
    }
    TryToOffer();
}

void ShopLoopController::ScreenSettled() {
    screenSettled_ = true;
    TryToOffer();
}

void ShopLoopController::TryToOffer() {
    // OnFill and ScreenSettled both come here, in either order, and the later one starts the turn.
    // turning_ keeps a further call from scheduling a second one.
    if (!offerDue_ || !screenSettled_ || turning_) return;
    turning_ = true;
    engine::Invoke(this, "TurnToOffer", kOfferBeatSeconds);
}

void ShopLoopController::TurnToOffer() {
    // The model is put on the platform before the camera is switched on, so the blend already
    // moves towards the offered item.
    ShowOfferedModel(dueOffer_);
    if (engine::GameObject* cam = _shopCamera.Get()) cam->SetActive(true);
    engine::Invoke(this, "OpenDueOffer",
                   engine::RenderSettings::kCameraBlendSeconds + kArrivedBeatSeconds);
}

void ShopLoopController::OpenDueOffer() {
    // Both flags are cleared before the panel opens, so a later CancelOffer does not take this
    // offer for one still turning.
    turning_ = false;
    offerDue_ = false;
    OpenPanelFor(offerExtra_, dueOffer_);
}

void ShopLoopController::CancelOffer() {
    // Drops a scheduled TurnToOffer or OpenDueOffer, which would otherwise fire after the screen
    // has gone.
    engine::CancelInvoke(this);
    const bool panelOpen = _getPanel && _getPanel->activeSelf();
    // The camera and tab may already be switched over while the panel is not yet up, so both are
    // put back. An open panel is left to CloseGetPanel.
    if (turning_ && !panelOpen) {
        if (engine::GameObject* cam = _shopCamera.Get()) cam->SetActive(false);
        CloseShopTabs();
    }
    offerDue_ = false;
    turning_ = false;
    // The fill tween is not stopped here. If it ends later, OnFill may mark an offer due, but with
    // this flag false TryToOffer returns, and the next OnActivate clears the mark.
    screenSettled_ = false;
}

void ShopLoopController::JumpScale() {
    // The punch is based on the authored scale, so one that starts during another does not build
    // on a size in between.
    if (engine::Image* fill = _sushiFill.Get())
        engine::tween::PunchScale(fill->transform(), fillScale_, 0.2f, 2, 1.0f);
    if (engine::Text* percent = _sushiFillPercent.Get())
        engine::tween::PunchScale(percent->transform(), percentScale_, 0.2f, 2, 1.0f);
}

// Item names run two ahead of the index and platform models one ahead: hand index 0 gives Hand02
// and model 1, and hand index 8 gives Hand10. The tab is 0 for hands, 1 for sushi and 2 for
// boards.
ShopLoopController::Offer ShopLoopController::OfferFor(bool isExtra) const {
    Offer o;
    if (isExtra && _extraItemIsHand) {
        o = {ItemType::hand, 0, "Hands", "Content", fmt::format("Hand{:02}", _handIndex + 2),
             _handIndex + 1};
    } else if (isExtra) {
        o = {ItemType::board, 2, "Boards", "Grid", fmt::format("Board0{}", _boardIndex + 2),
             _boardIndex + 1};
    } else {
        o = {ItemType::sushi, 1, "Sushies", "Grid", fmt::format("Sushi0{}", _sushiIndex + 2),
             _sushiIndex + 1};
    }
    return o;
}

void ShopLoopController::OpenPanel(bool isExtra) {
    // Picks the item from the kind flag as it stands now, whereas a due offer passes the one
    // stored when the gauge filled.
    OpenPanelFor(isExtra, OfferFor(isExtra));
}

void ShopLoopController::OpenPanelFor(bool isExtra, const Offer& offer) {
    engine::GameObject* panel = _getPanel.Get();
    if (panel) panel->SetActive(true);
    if (engine::GameObject* core = _core.Get()) core->SetActive(false);
    if (engine::GameObject* dim = _getPanelDim.Get()) dim->SetActive(true);
    OpenShopDisplay();
    if (panel) {
        getPanelScaleTween.Kill();
        // The panel grows from nothing to a fixed share of its authored size, so reopening it does
        // not shrink it further.
        panel->transform().SetLocalScale(glm::vec3(0.0f));
        getPanelScaleTween =
            engine::tween::Scale(panel->transform(), kGetPanelScale * getPanelScale_, 0.3f)
                .SetEase(engine::Ease::InSine);
    }
    if (engine::GameObject* cam = _shopCamera.Get()) cam->SetActive(true);
    if (engine::Button* get = _getButton.Get()) {
        // Earlier offers left their handlers on this button; without the removal, one press would
        // unlock their items too. It must come before BindOfferedItem, which adds this offer's
        // unlock.
        get->onClick.RemoveAllListeners();
        get->onClick.Add(this, [this, isExtra] { OnGet(isExtra); });
    }
    offeredItem_ = offer.item;
    // Binding follows OpenShopDisplay so that the offer's own tab is the last one opened.
    BindOfferedItem(offer);
}

void ShopLoopController::OnGet(bool isExtra) {
    const std::shared_ptr<PlayerStats>& stats = GameManager::Instance().Stats;
    IntArray flags;
    int32_t index = 0;
    const char* kind = "sushi";
    if (isExtra && _extraItemIsHand) {
        flags = stats ? stats->unlockedHands : nullptr;
        index = _handIndex;
        kind = "hand";
    } else if (isExtra) {
        flags = stats ? stats->unlockedBoards : nullptr;
        index = _boardIndex;
        kind = "board";
    } else {
        flags = stats ? stats->unlockedSushies : nullptr;
        index = _sushiIndex;
    }
    // With no record loaded, flags is null and takes the warning branch, as does an index outside
    // the list. The panel closes in either case.
    if (flags && index >= 0 && static_cast<size_t>(index) < flags->size()) {
        (*flags)[static_cast<size_t>(index)] = 1;
        SaveLoadManager::Save();
    } else {
        // A number past the record's list (a very long game): nothing to set, nothing lost.
        engine::Debug::LogWarning(
            fmt::format("shop loop: no {} flag {} in the progress record; nothing unlocked by the "
                        "gauge",
                        kind, index));
    }
    CloseGetPanel();
}

void ShopLoopController::CloseGetPanel() {
    if (engine::GameObject* cam = _shopCamera.Get()) cam->SetActive(false);
    if (engine::GameObject* panel = _getPanel.Get()) panel->SetActive(false);
    if (engine::GameObject* dim = _getPanelDim.Get()) dim->SetActive(false);
    if (engine::GameObject* core = _core.Get()) core->SetActive(true);
    CloseShopTabs();
    CloseShopDisplay();
    // Raised last, so listeners find the screen's core shown again and the shop closed.
    OfferClosed.Invoke();
}

void ShopLoopController::Fill(float f) {
    const int32_t loop = _sushiLoop > 0 ? _sushiLoop : kQuarters;
    // The bar follows the loop length but the text counts quarters: at 3 with a loop of 4 both
    // show 75%, while a loop of 6 gives half a bar and still 75%. The cast drops fractions, so 2.5
    // reads 62%.
    if (engine::Image* fill = _sushiFill.Get()) fill->fillAmount = f / static_cast<float>(loop);
    if (engine::Text* percent = _sushiFillPercent.Get())
        percent->text = fmt::format("{0}%", static_cast<int32_t>(f * 25.0f));
}

namespace {

// Gives null when the slot is empty or holds another type; both callers then leave the shop
// display alone.
MainMenuUI* ShopLoopMenu() {
    return dynamic_cast<MainMenuUI*>(UIManager::Instance().MainMenuUI.Get());
}

// The first object called `name` under `root`, nearest levels first, `root` itself included.
engine::Transform* BreadthFirst(engine::Transform& root, std::string_view name) {
    std::deque<engine::Transform*> queue{&root};
    while (!queue.empty()) {
        engine::Transform* t = queue.front();
        queue.pop_front();
        if (t->gameObject().name == name) return t;
        // Children join the back of the queue, so a whole level is checked before the next one
        // down, and a shallow match wins over a deeper one.
        for (engine::Transform* child : t->children()) queue.push_back(child);
    }
    return nullptr;
}

}  // namespace

void ShopLoopController::OpenShopDisplay() {
    if (MainMenuUI* menu = ShopLoopMenu()) menu->OpenShopForOffer();
}

void ShopLoopController::ShowOfferedModel(const Offer& offer) {
    ShopController* shop = ShopController::Instance.Get();
    // Without a shop the platform is left as it was, and the offer goes on without its model.
    if (!shop) return;
    shop->OpenTab(offer.tab);
    SushiShopManager& display = SushiShopManager::Instance();
    switch (offer.kind) {
        case ItemType::hand:
            display.SetPlatformHands(offer.platformModel);
            break;
        case ItemType::board:
            display.SetPlatformBoards(offer.platformModel);
            break;
        default:
            display.SetPlatformSushies(offer.platformModel);
            break;
    }
}

void ShopLoopController::BindOfferedItem(const Offer& offer) {
    ShopController* shop = ShopController::Instance.Get();
    if (!shop) return;
    // TurnToOffer may have shown this model already, but OpenPanel comes here without a turn, and
    // the display has been opened since.
    ShowOfferedModel(offer);
    engine::Transform* group = BreadthFirst(shop->transform(), offer.group);
    engine::Transform* list = group ? BreadthFirst(*group, offer.list) : nullptr;
    engine::Transform* item = nullptr;
    // The group and list are searched for at any depth, but the item must be a direct child of the
    // list, so a like-named object deeper down is not taken.
    if (list)
        for (engine::Transform* child : list->children())
            if (child->gameObject().name == offer.item) {
                item = child;
                break;
            }
    ItemButton* button = item ? item->gameObject().GetComponent<ItemButton>() : nullptr;
    engine::Button* get = _getButton.Get();
    // The panel stays open after this warning, and the get button keeps its OnGet handler, so the
    // player can still leave by either button.
    if (!button || !get) {
        engine::Debug::LogWarning(
            fmt::format("shop loop: no item button {}/{}/{} in the shop; the offer unlocks nothing",
                        offer.group, offer.list, offer.item));
        return;
    }
    engine::Ref<ItemButton> target(*button);
    const ItemType kind = offer.kind;
    // The press can come much later, so the item button is held by reference and checked then. The
    // kind is copied because the offer itself may be gone.
    get->onClick.Add(this, [target, kind] {
        ItemButton* b = target.Get();
        if (!b) return;
        if (kind == ItemType::hand)
            b->UnlockHand();
        else if (kind == ItemType::board)
            b->UnlockBoard();
        else
            b->UnlockSushi();
    });
}

void ShopLoopController::CloseShopTabs() {
    if (ShopController* shop = ShopController::Instance.Get()) shop->OpenTab(-1);
}

void ShopLoopController::CloseShopDisplay() {
    if (MainMenuUI* menu = ShopLoopMenu()) menu->CloseShop();
}

}  // namespace Zanfor
