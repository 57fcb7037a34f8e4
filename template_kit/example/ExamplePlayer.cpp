/*
 * Turns taps into lost lives, and the last lost life into one announcement on an event shared by
 * the class. Awake stores the lives and the resting scale that OnPointerClick relies on, and taps
 * count only in the PLAY state. One tween handle serves both the punch and the death shrink, so
 * either replaces whatever was running.
 */
#include "template_kit/example/ExamplePlayer.h"

#include "core/GameManager.h"
#include "engine/app/Debug.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tweening.h"
#include "screens/GameUI.h"
#include "screens/UIManager.h"

MAKIRUN_COMPONENT(Zanfor::ExamplePlayer, "ExamplePlayer")

namespace Zanfor {

namespace {
// The flag exists for its initialiser, which registers the hook during static initialisation; the
// event is a function-local static, so its listeners would otherwise outlive an engine reset.
[[maybe_unused]] const bool g_examplePlayerResetHooked =
    (engine::Engine::AddResetHook(+[] { ExamplePlayer::OnDie().Clear(); }), true);
}  // namespace

engine::Event<ExamplePlayerType>& ExamplePlayer::OnDie() {
    static engine::Event<ExamplePlayerType> event;
    return event;
}

void ExamplePlayer::Awake() {
    rest_ = transform().localScale();
    Lives = PlayerType == ExamplePlayerType::Click ? kClickLives : 1;
    if (PlayerType == ExamplePlayerType::Click) ShowLivesOnHud();
}

void ExamplePlayer::OnPointerClick() {
    GameManager* gm = GameManager::instance.Get();
    if (!gm || gm->CurrentGameState() != GameState::PLAY) return;
    if (IsDead) {
        engine::Debug::Log("Its already Dead :(");
        return;
    }
    --Lives;
    if (PlayerType == ExamplePlayerType::Click) ShowLivesOnHud();
    // A quick tap can land mid-punch; ending that tween and restoring the authored size keeps
    // leftover scale out of the next effect.
    tapTween_.Kill();
    transform().SetLocalScale(rest_);
    if (Lives > 0) {
        tapTween_ = engine::tween::PunchScale(transform(), 0.18f * rest_, 0.25f);
        return;
    }
    engine::Debug::Log("I died.");
    // Set before the event is invoked, so listeners already see a dead figure and later taps stop
    // at the check above.
    IsDead = true;
    // The figure shrinks away, so that a finished figure is plain to see.
    tapTween_ = engine::tween::Scale(transform(), 0.0f, 0.35f).SetEase(engine::Ease::InBack);
    OnDie().Invoke(PlayerType);
}

void ExamplePlayer::ShowLivesOnHud() const {
    // A scene without screens (a test, a bare scene) plays the figure without a bar.
    UIManager* ui = UIManager::instance.Get();
    if (!ui) return;
    if (auto* hud = dynamic_cast<GameUI*>(ui->GameUI.Get())) hud->SetLevelBar(kClickLives, Lives);
}

}  // namespace Zanfor
