/*
 * Entering PLAY arms a delayed StartTutorial, and from then on Update polls steering and input
 * each frame. Two flags carry the state: isTutorialActive means the tutorial is still to be
 * finished, hintShown_ means its hint is up, and Update keeps the second in step with steering.
 * FinishTutorial clears both flags and the stored mode, so the next PLAY does not arm it again.
 */
#include "screens/TutorialManager.h"

#include "core/GameManager.h"
#include "core/StartupHooks.h"
#include "engine/input/Input.h"
#include "engine/time/Scheduler.h"
#include "run/PlayerController.h"
#include "screens/GameUI.h"
#include "screens/UIManager.h"

MAKIRUN_COMPONENT(Zanfor::TutorialManager, "TutorialManager")

namespace {
// Optional at start-up: only a tutorial manager that is in the scene (and active) is started.
void StartTutorialManager() {
    if (auto* t = engine::FindObjectOfType<Zanfor::TutorialManager>()) t->Init();
}
}  // namespace
MAKIRUN_STARTUP_STEP(Zanfor::StartupHooks::Step::Tutorial, StartTutorialManager)

namespace Zanfor {

void TutorialManager::Describe(engine::TypeBuilder<TutorialManager>& t) {
    // OnGameStateChanged passes this same string to Invoke, so the registered name and that call
    // must change together.
    t.Method("StartTutorial", &TutorialManager::StartTutorial);
    t.Field("isEnabled", &TutorialManager::isEnabled)
        .Field("isTutorialActive", &TutorialManager::isTutorialActive);
    t.DumpOnly("hintShown", [](const TutorialManager& m) { return m.HintShown(); });
}

GameUI* TutorialManager::Hud() {
    // The result is null both when no screen is set and when the screen is of another type, so
    // callers test it before use.
    return dynamic_cast<GameUI*>(UIManager::Instance().GameUI.Get());
}

void TutorialManager::Init() {
    GameManager::Instance().OnStateChanged.Add(this, &TutorialManager::OnGameStateChanged);
    isTutorialActive = false;
}

void TutorialManager::OnGameStateChanged(GameState) {
    GameManager& gm = GameManager::Instance();
    if (isEnabled && gm.CurrentGameState() == GameState::PLAY && gm.Stats &&
        gm.Stats->TutorialMode == 1)
        engine::Invoke(this, "StartTutorial", 0.5f);
}

bool TutorialManager::SteeringOn() {
    // With no runner (a screen shown alone) nothing stops the steering the hint speaks of.
    const PlayerController* runner = PlayerController::Instance.Get();
    return !runner || runner->CanSteer();
}

void TutorialManager::ShowHint() {
    if (GameUI* hud = Hud()) {
        if (Zanfor::SwipeIndicator* hand = hud->SwipeIndicator()) {
            hand->SetActive(true);
            hand->PlaySwipeAnimation();
        }
        hud->OpenTutorialPanel();
    }
    // Set even when there is no HUD to show anything on. Otherwise Update would try again every
    // frame and a press could never finish the tutorial.
    hintShown_ = true;
}

void TutorialManager::HideHint() {
    if (GameUI* hud = Hud()) {
        if (Zanfor::SwipeIndicator* hand = hud->SwipeIndicator()) hand->SetActive(false);
        hud->CloseTutorialPanel();
    }
    hintShown_ = false;
}

void TutorialManager::StartTutorial() {
    isTutorialActive = true;
    // The hint counts as down at each start. If the runner cannot be steered yet, the flag stays
    // false and Update shows the hint once steering begins.
    hintShown_ = false;
    if (SteeringOn()) ShowHint();
}

void TutorialManager::Update() {
    if (!isTutorialActive) return;
    GameManager& gm = GameManager::Instance();
    if (gm.CurrentGameState() != GameState::PLAY) return;
    if (!gm.Stats || gm.Stats->TutorialMode == 0) return;
    const bool steering = SteeringOn();
    // The hint is brought up to date before input is read. A press in the frame where steering
    // returns therefore counts, while one in the frame where steering stops does not, because
    // hintShown_ is already false at the check below.
    if (steering && !hintShown_) ShowHint();
    if (!steering && hintShown_) HideHint();
    if (!hintShown_) return;
    // Steering by keys or a pad's stick is the desktop player's first touch.
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::HorizontalAxisDown())
        FinishTutorial();
}

void TutorialManager::FinishTutorial() {
    HideHint();
    if (GameManager::Instance().Stats) GameManager::Instance().Stats->TutorialMode = 0;
    isTutorialActive = false;
}

}  // namespace Zanfor
