/*
 * Runs a bistro: which tables stand, what each one is offered for, and the serving of the player's
 * chain. Bought flags live in GameData, and SetButtons works out the offers from those flags, the
 * balance and whether advertisements can be watched, so it is called again after changes. Pieces
 * entering the trigger centre and pace the runner, and the hand's entry leads to ShowRestaurantUI,
 * which halts it and announces the sell button. SellSushies then serves pieces from the chain's
 * tail and schedules MovePlayer, which sends the runner on towards the level's end.
 */
#include "run/RestaurantController.h"

#include <fmt/format.h>

#include "core/BaseLevel.h"
#include "economy/CurrencyManager.h"
#include "economy/GameData.h"
#include "engine/app/Debug.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Engine.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/CarriageController.h"
#include "run/Piece.h"
#include "run/PlayerController.h"
#include "run/RunContext.h"
#include "services/AdManager.h"

MAKIRUN_COMPONENT(Zanfor::RestaurantController, "RestaurantController")
MAKIRUN_TAGS("PlayerHand")

[[maybe_unused]] static const bool g_restaurantEventsReset =
    (engine::Engine::AddResetHook(+[] {
         // Both events are static and outlive a scene, so without this handlers added before a
         // reset would stay registered after it.
         Zanfor::RestaurantController::SellButtonShown().Clear();
         Zanfor::RestaurantController::SellButtonHidden().Clear();
     }),
     true);

namespace Zanfor {

namespace {

// The bought flags, or none when no game data is live (a bistro built alone).
const std::vector<int32_t>* BistroUnlocked() {
    // The pointer refers to data owned by GameData, so callers use it at once and do not keep it.
    GameData* data = GameData::instance.Get();
    return data && data->unlockedTables ? data->unlockedTables.get() : nullptr;
}

// Missing data or an index out of range counts as not bought.
bool BistroTableBought(int32_t i) {
    const auto* u = BistroUnlocked();
    return u && i >= 0 && i < static_cast<int32_t>(u->size()) && (*u)[static_cast<size_t>(i)] > 0;
}

int32_t BistroTablePrice(int32_t i) {
    GameData* data = GameData::instance.Get();
    // A missing price reads as 0, so tablePrices needs an entry for each table that can be
    // offered.
    if (!data || i < 0 || i >= static_cast<int32_t>(data->tablePrices.size())) return 0;
    return data->tablePrices[static_cast<size_t>(i)];
}

// A table is offered for an advertisement only where one can be watched.
bool BistroAdsCanPay() {
    return AdManager::RewardedAvailable();
}

bool BistroCanAfford(int32_t price) {
    CurrencyManager* currency = CurrencyManager::instance.Get();
    // With no currency manager nothing is affordable.
    return currency && currency->HasEnoughBalance(price);
}

// An index outside the list and an unset entry both come back as null, so callers can loop to
// kTableCount over shorter lists with a single test.
template <class T>
T* BistroAt(const std::vector<engine::Ref<T>>& list, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(i)].Get()
                                                           : nullptr;
}

void BistroShow(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void BistroShowCam(const engine::Ref<engine::GameObject>& cam, bool on) {
    if (auto* c = cam.Get()) c->SetActive(on);
}

}  // namespace

// The event is created on first use, so it exists however early a listener asks for it. All
// bistros share it, and the argument tells which one is meant.
engine::Event<RestaurantController*>& RestaurantController::SellButtonShown() {
    static engine::Event<RestaurantController*> e;
    return e;
}

engine::Event<RestaurantController*>& RestaurantController::SellButtonHidden() {
    static engine::Event<RestaurantController*> e;
    return e;
}

void RestaurantController::Describe(engine::TypeBuilder<RestaurantController>& t) {
    using R = RestaurantController;
    t.Field("tables", &R::tables).Field("sushiPositions", &R::sushiPositions);
    t.Field("tableAdAmounts", &R::tableAdAmounts).Field("adButtons", &R::adButtons);
    t.Field("moneyButtons", &R::moneyButtons).Field("lockedButtons", &R::lockedButtons);
    t.Field("priceTexts", &R::priceTexts).Field("lockedTexts", &R::lockedTexts);
    t.Field("bonuses", &R::bonuses).Field("unlockedTableSize", &R::unlockedTableSize);
    t.Field("ingameCanvas", &R::ingameCanvas).Field("playerController", &R::playerController);
    t.Field("carriageController", &R::carriageController);
    // Invoke looks up ShowRestaurantUI and MovePlayer by these strings, so they must match the
    // calls further down.
    t.Method("ShowRestaurantUI", &R::ShowRestaurantUI);
    t.Method("MovePlayer", &R::MovePlayer);
    t.Method("SellSushies", &R::SellSushies);
}

void RestaurantController::Awake() {
    // Scales are kept by table index, so an unset table still adds an entry; skipping it would
    // shift the scales of those after it.
    for (const engine::Ref<engine::GameObject>& t : tables)
        tableScales_.push_back(t ? t->transform().localScale() : glm::vec3(1.0f));
}

void RestaurantController::Start() {
    SetActivatedTables();
    SetButtons();
    // The level's runner replaces one set on the component, and the global instance fills in if
    // that leaves none.
    if (BaseLevel* level = RunContext::CurrentLevel()) playerController = level->playerController;
    if (!playerController) playerController = PlayerController::Instance;
    // A bistro placed without its chain named serves the level's one chain.
    if (!carriageController) carriageController = engine::FindObjectOfType<CarriageController>();
    BindButtons();
}

void RestaurantController::OnEnable() {
    if (CurrencyManager* currency = CurrencyManager::instance.Get()) {
        currency->BalanceChanged.Add(this, &RestaurantController::OnBalanceChanged);
        // The flag records that the handler was really added, so OnDisable removes it only in that
        // case.
        subscribed_ = true;
    }
    // Balance changes are not heard while disabled, so the offers are brought up to date on
    // return.
    SetButtons();
}

void RestaurantController::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (CurrencyManager* currency = CurrencyManager::instance.Get())
        currency->BalanceChanged.Remove(this, &RestaurantController::OnBalanceChanged);
}

// The event's number is not used; SetButtons asks the currency manager again for each price.
void RestaurantController::OnBalanceChanged(int32_t) {
    SetButtons();
}

void RestaurantController::BindButtons() {
    // A second binding would add each handler twice, and one tap would then run it twice.
    if (buttonsBound_) return;
    buttonsBound_ = true;
    engine::Ref<RestaurantController> self(this);
    for (int32_t i = 0; i < kTableCount; ++i) {
        if (auto* go = BistroAt(moneyButtons, i))
            if (auto* b = go->GetComponent<engine::Button>())
                b->onClick.Add([self, i] {
                    if (self) self->BuyTable(i);
                });
        if (auto* go = BistroAt(adButtons, i))
            if (auto* b = go->GetComponent<engine::Button>())
                b->onClick.Add([self, i] {
                    if (self) self->WatchAdForTable(i);
                });
    }
}

// Shows the tables bought earlier without animation; a table bought during play is brought in by
// UnlockTable instead.
void RestaurantController::SetActivatedTables() {
    for (int32_t i = 0; i < static_cast<int32_t>(tables.size()); ++i)
        BistroShow(BistroAt(tables, i), BistroTableBought(i));
}

void RestaurantController::SetButtons() {
    const int32_t count = static_cast<int32_t>(tables.size());
    // Counts the bought tables plus the next one on offer, capped at the number of tables. With
    // five tables and flags 1, 1, 1, 0, 0 it becomes 4, so the loop below handles indices 0 to 3
    // and leaves the last table's buttons as they are.
    unlockedTableSize = 1;
    if (const auto* u = BistroUnlocked())
        for (int32_t flag : *u)
            if (flag > 0 && unlockedTableSize != count) ++unlockedTableSize;
    const bool ads = BistroAdsCanPay();
    for (int32_t i = 0; i < unlockedTableSize; ++i) {
        const int32_t price = BistroTablePrice(i);
        if (BistroTableBought(i)) {
            BistroShow(BistroAt(moneyButtons, i), false);
            BistroShow(BistroAt(adButtons, i), false);
            // The next table's padlock is lifted here, and because the loop goes upwards, that
            // table's own turn comes later and can put it back.
            if (i < kTableCount - 1) BistroShow(BistroAt(lockedButtons, i + 1), false);
        } else {
            // An unbought table shows just one of three things: the money button if the balance
            // covers it, otherwise the advertisement button, otherwise the padlock.
            const bool afford = BistroCanAfford(price);
            BistroShow(BistroAt(moneyButtons, i), afford);
            BistroShow(BistroAt(adButtons, i), !afford && ads);
            // With no advertisement to watch, the table waits behind its padlock and price
            // until the balance covers it.
            BistroShow(BistroAt(lockedButtons, i), !afford && !ads);
        }
        if (auto* text = BistroAt(priceTexts, i)) text->text = fmt::format("{}", price);
        if (auto* text = BistroAt(lockedTexts, i)) text->text = fmt::format("{}", price);
    }
}

void RestaurantController::BuyTable(int32_t id) {
    // A table is bought once: paying again would spend money and record nothing new.
    if (BistroTableBought(id)) return;
    const int32_t price = BistroTablePrice(id);
    CurrencyManager* currency = CurrencyManager::instance.Get();
    // The balance is tested before anything is recorded, so a refused purchase changes nothing.
    if (!currency || !currency->HasEnoughBalance(price)) return;
    // The table is recorded first, and only a recorded table is paid for (the spend saves both).
    if (!UnlockTable(id)) return;
    currency->Spend(price);
    RunContext::Sound(AudioItemType::ButtonEnter);
    RunContext::Haptic(HapticType::ImpactLight);
}

void RestaurantController::WatchAdForTable(int32_t id) {
    // The button is only shown where an advertisement can be watched; a watched one grants the
    // table.
    if (!BistroAdsCanPay()) return;
    engine::Ref<RestaurantController> self(this);
    // The reward can arrive long after the tap, when the bistro may be gone, so the callback tests
    // its reference first.
    AdManager::Instance().PlayRewarded(
        [self, id] {
            if (self) self->UnlockTable(id);
        },
        [] {});
}

// Records the table and brings its model in, but takes no payment. It returns true once the flag
// is set, and on false nothing has changed, which BuyTable relies on before spending.
bool RestaurantController::UnlockTable(int32_t id) {
    GameData* data = GameData::instance.Get();
    if (!data || !data->unlockedTables || id < 0 ||
        id >= static_cast<int32_t>(data->unlockedTables->size())) {
        engine::Debug::LogWarning(
            fmt::format("bistro: table {} has no place in the unlocked tables; not bought", id));
        return false;
    }
    (*data->unlockedTables)[static_cast<size_t>(id)] = 1;
    // The flag is already set here, so a table without a model still counts as bought.
    if (engine::GameObject* table = BistroAt(tables, id)) {
        engine::Ref<engine::GameObject> model(table);
        const glm::vec3 rest = static_cast<size_t>(id) < tableScales_.size()
                                   ? tableScales_[static_cast<size_t>(id)]
                                   : glm::vec3(1.0f);
        // The model is shrunk to nothing in a tween of zero length and activated only afterwards,
        // so it does not appear at full size before growing.
        engine::tween::Scale(table->transform(), 0.0f, 0.0f).OnComplete([model, rest] {
            engine::GameObject* m = model.Get();
            if (!m) return;
            m->SetActive(true);
            // The growth is relative to the authored scale: a table authored at 2 ends at 2.1.
            engine::tween::Scale(m->transform(), 1.05f * rest, 0.25f)
                .SetEase(engine::Ease::OutBounce);
        });
    }
    SetButtons();
    return true;
}

// Goes through all kTableCount entries, not just those on offer, so padlocks further along are
// hidden too. The next SetButtons call can show offers again.
void RestaurantController::HideAllButtons() {
    for (int32_t i = 0; i < kTableCount; ++i) {
        BistroShow(BistroAt(adButtons, i), false);
        BistroShow(BistroAt(moneyButtons, i), false);
        BistroShow(BistroAt(lockedButtons, i), false);
    }
}

void RestaurantController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    // Loose pieces are ignored; a piece counts when it has been collected or is the chain's first.
    if (const Piece* piece = o.GetComponent<Piece>();
        piece && (piece->collected || piece->firstPiece)) {
        if (PlayerController* runner = playerController.Get()) {
            // Centring turns steering off and StartMoving does not turn it back on, so the runner
            // goes through the bistro in a straight line. This repeats for each piece that enters.
            runner->ResetPlayerPositionToMiddle();
            runner->StartMoving(static_cast<float>(RunContext::Tuning().playerSpeedAtLevelEnd));
        }
        // The chain's tail may still be entering after the tap: the offers stay hidden then.
        if (!served_) BistroShow(ingameCanvas.Get(), true);
    }
    if (o.CompareTag("PlayerHand")) {
        RunContext::Sound(AudioItemType::LevelEnd);
        // The runner keeps moving for this half second and is stopped by the call itself.
        engine::Invoke(this, "ShowRestaurantUI", 0.5f);
    }
}

void RestaurantController::ShowRestaurantUI() {
    if (PlayerController* runner = playerController.Get()) runner->StopMoving();
    if (BaseLevel* level = RunContext::CurrentLevel()) BistroShowCam(level->restaurantCam, true);
    SellButtonShown().Invoke(this);
}

void RestaurantController::SellSushies() {
    // Set before the canvas is hidden, so that pieces entering later do not bring it back.
    served_ = true;
    BistroShow(ingameCanvas.Get(), false);
    SellButtonHidden().Invoke(this);
    if (CarriageController* chain = carriageController.Get()) {
        const int32_t n = static_cast<int32_t>(chain->pieces.size());
        const auto* unlocked = BistroUnlocked();
        const int32_t tableCount = unlocked ? static_cast<int32_t>(unlocked->size()) : kTableCount;
        // The limit keeps the piece at index 0 out of the serving. Five tables and eight pieces
        // give 5, while five tables and three pieces give 2, which reaches indices 2 and 1. An
        // empty chain gives -1 and the loop does not run.
        const int32_t count = tableCount < n ? tableCount : n - 1;
        for (int32_t i = 0; i < count; ++i) {
            engine::Transform* at = BistroAt(sushiPositions, i);
            // A chain of one or two pieces is served to no one. An unbought table is passed over
            // and so is the piece that would have gone to it.
            if (!BistroTableBought(i) || n <= 2 || !at) continue;
            // Pieces are taken from the tail by the length read before the loop: with eight
            // pieces, table 0 gets index 7 and table 1 gets index 6.
            chain->ServeSushies(n - 1 - i, *at);
            RunContext::Sound(AudioItemType::SushiLost);
        }
    }
    // The delay leaves time to see the serving before the camera changes and the runner leaves.
    engine::Invoke(this, "MovePlayer", 0.8f);
}

// Restarts the runner at the level-end speed. StopMoving left steering off and nothing here
// restores it, so the rest of the way is not steered.
void RestaurantController::MovePlayer() {
    if (PlayerController* runner = playerController.Get())
        runner->StartMoving(static_cast<float>(RunContext::Tuning().playerSpeedAtLevelEnd));
    if (BaseLevel* level = RunContext::CurrentLevel()) {
        BistroShowCam(level->restaurantCam, false);
        BistroShowCam(level->stackCam, false);
        BistroShowCam(level->levelEndCam, true);
    }
}

// Adds a message for each gap and carries on, so one pass reports them together. The runner and
// the chain are not checked, because Start looks for them itself.
void RestaurantController::MissingReferences(const std::string& file,
                                             std::vector<std::string>& faults) const {
    const engine::GameObject& go = gameObject();
    auto fault = [&](const std::string& field, const std::string& what) {
        faults.push_back(engine::ContentError(file, go.Path(), "RestaurantController." + field,
                                              what + "; the bistro goes on without it")
                             .what());
    };
    auto list = [&](const char* field, const auto& refs) {
        // A list of the wrong length gets one message and its entries are not examined.
        if (refs.size() != static_cast<size_t>(kTableCount)) {
            fault(field, fmt::format("needs one entry per table ({}), found {}", kTableCount,
                                     refs.size()));
            return;
        }
        for (size_t i = 0; i < refs.size(); ++i)
            if (!refs[i]) fault(fmt::format("{}[{}]", field, i), "not set");
    };
    list("tables", tables);
    list("sushiPositions", sushiPositions);
    list("adButtons", adButtons);
    list("moneyButtons", moneyButtons);
    list("lockedButtons", lockedButtons);
    list("priceTexts", priceTexts);
    list("lockedTexts", lockedTexts);
    // For the bonuses just the length is checked, not the values.
    if (bonuses.size() != static_cast<size_t>(kTableCount))
        fault("bonuses",
              fmt::format("needs one entry per table ({}), found {}", kTableCount, bonuses.size()));
    if (!ingameCanvas) fault("ingameCanvas", "not set");
}

void RestaurantController::Check(engine::GameObject& root, const std::string& file,
                                 std::vector<std::string>& faults) {
    std::vector<RestaurantController*> found;
    root.GetComponentsInChildren<RestaurantController>(found, true);
    for (const RestaurantController* bistro : found) bistro->MissingReferences(file, faults);
}

}  // namespace Zanfor

// Registered as survivable because the bistro works around gaps: BistroAt returns null for them
// and its callers skip that entry.
MAKIRUN_LINT_CHECK_SURVIVABLE(&Zanfor::RestaurantController::Check)
