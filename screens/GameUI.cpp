/*
 * Keeps the run screen's labels, progress bar and sell button in step with the game. OnInit saves
 * the authored sizes and subscribes to the level, balance and sell-button events, so their
 * handlers work from then on whether or not the screen is shown. The bar is polled instead:
 * ShowRunProgress goes from the current level to its runner's spline follower, and is called from
 * OnActivate and Update. The show and hide handlers share one listener token and one pulse tween,
 * so at most one bistro is wired to the button at a time.
 */
#include "screens/GameUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/BaseLevel.h"
#include "core/LevelManager.h"
#include "economy/CurrencyManager.h"
#include "engine/app/Int32.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "run/PlayerController.h"
#include "run/RestaurantController.h"

MAKIRUN_COMPONENT(Zanfor::GameUI, "GameUI")

namespace Zanfor {

void GameUI::Describe(engine::TypeBuilder<GameUI>& t) {
    DescribeBase(t);
    t.Field("balanceText", &GameUI::balanceText)
        .Required()
        .Field("levelText", &GameUI::levelText)
        .Required()
        .Field("currentLevelText", &GameUI::currentLevelText)
        .Required()
        .Field("nextLevelText", &GameUI::nextLevelText)
        .Required()
        .Field("progressBarFillImage", &GameUI::progressBarFillImage)
        .Required()
        .Field("canvasGroup", &GameUI::canvasGroup)
        .Required()
        .Field("swipeIndicator", &GameUI::swipeIndicator)
        .Required()
        .Field("tapIndicator", &GameUI::tapIndicator)
        .Required()
        .Field("tutorialPanel", &GameUI::tutorialPanel)
        .Required()
        .Field("scaleFactor", &GameUI::scaleFactor)
        .Field("levelProgress", &GameUI::levelProgress)
        .Field("restaurantParent", &GameUI::restaurantParent)
        .Required()
        .Field("sellSushies", &GameUI::sellSushies)
        .Required();
}

void GameUI::OnInit() {
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = 0.0f;
    // Sizes are read before any pulse or pop starts; read later, a half-scaled value could become
    // the resting size.
    if (engine::Button* b = sellSushies.Get()) sellScale_ = b->transform().localScale();
    if (engine::Text* t = balanceText.Get())
        if (engine::Transform* p = t->transform().parent()) balancePopScale_ = p->localScale();
    LevelManager::Instance().LevelLoaded.Add(this, &GameUI::OnLevelLoaded);
    CurrencyManager::Instance().BalanceChanged.Add(this, &GameUI::OnBalanceChanged);
    RestaurantController::SellButtonShown().Add(this, &GameUI::ShowRestaurantParent);
    RestaurantController::SellButtonHidden().Add(this, &GameUI::HideRestaurantParent);
}

void GameUI::ShowRestaurantParent(RestaurantController* bistro) {
    if (engine::GameObject* group = restaurantParent.Get()) group->SetActive(true);
    engine::Button* button = sellSushies.Get();
    if (!button) return;
    // A second show without a hide between replaces the listener; adding alone would make one tap
    // serve two bistros.
    if (sellListening_) button->onClick.Remove(sellToken_);
    sellToken_ = button->onClick.Add([ref = engine::Ref<RestaurantController>(bistro)] {
        if (RestaurantController* b = ref.Get()) b->SellSushies();
    });
    sellListening_ = true;
    // The pulse loops without end, so it has to be killed and the size put back, or the next pulse
    // would swing from a part-grown button. At authored scale 1 it runs between 1 and 1.07, 0.75
    // seconds each way.
    sellSushiesPulseTween.Kill();
    button->transform().SetLocalScale(sellScale_);
    sellSushiesPulseTween = engine::tween::Scale(button->transform(), 1.07f * sellScale_, 0.75f)
                                .SetLoops(-1, engine::LoopType::Yoyo);
}

// The argument is not looked at: a hide from any bistro takes the button away, whichever one
// showed it last.
void GameUI::HideRestaurantParent(RestaurantController*) {
    if (engine::GameObject* group = restaurantParent.Get()) group->SetActive(false);
    sellSushiesPulseTween.Kill();
    engine::Button* button = sellSushies.Get();
    if (!button) return;
    button->transform().SetLocalScale(sellScale_);
    // One tap serves once: a second tap before the group hides must not serve again.
    if (sellListening_) button->onClick.Remove(sellToken_);
    sellListening_ = false;
}

void GameUI::OnActivate() {
    canvasGroupFadeInTween.Kill();
    // The bar is right from the first picture of the run, not the last level's end.
    ShowRunProgress();
    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0.0f;
        canvasGroupFadeInTween = engine::tween::Fade(*g, 1.0f, 0.5f).SetEase(engine::Ease::Linear);
    }
    // A nested canvas defers to its root canvas's factor; when no canvas is found the previous
    // value stays.
    if (engine::Transform* root = UIParent())
        if (auto* canvas = root->gameObject().GetComponentInParent<engine::Canvas>())
            scaleFactor =
                canvas->rootCanvas() ? canvas->rootCanvas()->scaleFactor() : canvas->scaleFactor();
}

void GameUI::Update() {
    ShowRunProgress();
}

bool GameUI::ShowRunProgress() {
    const LevelManager* levels = LevelManager::instance.Get();
    const BaseLevel* level = levels ? levels->CurrentLevel.Get() : nullptr;
    // This return and the one below leave the bar and levelProgress untouched, so a value set
    // through SetLevelBar stays.
    if (!level || !level->PlaysTheRun()) return false;
    const PlayerController* runner = level->playerController.Get();
    const engine::SplineFollower* follower = runner ? runner->follower.Get() : nullptr;
    if (!follower) return false;
    levelProgress = std::clamp(static_cast<float>(follower->percent()), 0.0f, 1.0f);
    if (engine::Image* fill = progressBarFillImage.Get()) fill->fillAmount = levelProgress;
    return true;
}

void GameUI::OnDeactivate() {
    canvasGroupFadeInTween.Kill();
}

void GameUI::SetBalanceText(int32_t amount) {
    engine::Text* text = balanceText.Get();
    if (!text) return;
    text->text = fmt::format("{}", amount);
    engine::Transform* popped = text->transform().parent();
    if (!popped) return;
    // Pops are not killed first: a change during a pop adds a second pair on the same label.
    const glm::vec3 rest = balancePopScale_;
    // At authored scale 1 the label goes to 1.2 and back in 0.3 seconds. Both targets come from
    // the saved size, not the current one, so overlapping pops do not build up and the last still
    // ends at rest.
    engine::tween::Scale(*popped, 1.2f * rest, 0.15f)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([ref = engine::Ref<engine::Text>(text), rest] {
            if (engine::Text* t = ref.Get())
                if (engine::Transform* p = t->transform().parent())
                    engine::tween::Scale(*p, rest, 0.15f).SetEase(engine::Ease::OutQuart);
        });
}

// Level 12 puts 12 in the title and at the start of the bar, and 13 at its end.
void GameUI::SetLevelText(int32_t levelNumber) {
    if (engine::Text* t = levelText.Get()) t->text = fmt::format("Level {0}", levelNumber);
    if (engine::Text* t = currentLevelText.Get()) t->text = fmt::format("{}", levelNumber);
    if (engine::Text* t = nextLevelText.Get())
        t->text = fmt::format("{}", engine::WrapAdd(levelNumber, 1));
}

// With 10 in total and 4 left the bar stands at 0.6. In a level that plays the run, the next
// Update that finds the runner's follower overwrites this.
void GameUI::SetLevelBar(int32_t totalEnemy, int32_t leftEnemy) {
    levelProgress = 1.0f - static_cast<float>(leftEnemy) / static_cast<float>(totalEnemy);
    if (engine::Image* fill = progressBarFillImage.Get()) fill->fillAmount = levelProgress;
}

void GameUI::OnBalanceChanged(int32_t amount) {
    SetBalanceText(amount);
}

void GameUI::OnLevelLoaded(BaseLevel* level) {
    // A null level leaves the last numbers standing.
    if (level) SetLevelText(level->LevelId);
}

void GameUI::OpenTutorialPanel() {
    if (UIPanel* p = tutorialPanel.Get()) p->Activate();
}

void GameUI::CloseTutorialPanel() {
    if (UIPanel* p = tutorialPanel.Get()) p->Deactivate();
}

}  // namespace Zanfor
