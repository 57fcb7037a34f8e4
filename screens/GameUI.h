// GameUI: the screen of a run (state PLAY): the balance, which pops when it changes, the level
// number above a progress bar with the current and the next level at its ends, the bistro's
// sell-button group (hidden until the bistro shows it) and the tutorial's hand and card.
//
// The sell button belongs to whichever bistro last asked for it: a tap serves that bistro, and a
// bistro gone with its level leaves a listener that does nothing.
//
// The bar shows how far along its track the runner is, from empty at the start to full at the
// level end (`levelProgress`); a level without a run (the kit's example level) fills it itself
// through SetLevelBar.
//
// Its labels follow the balance and level events for as long as the screen exists, shown or
// not, so the numbers are right the moment it appears. Each showing fades it in over 0.5
// seconds and reads the canvas scale factor the tutorial's hand is placed with.
#pragma once

#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/BaseUI.h"
#include "screens/SwipeIndicator.h"
#include "screens/TapIndicator.h"
#include "screens/UIPanel.h"

namespace Zanfor {

class BaseLevel;
class RestaurantController;

class GameUI : public BaseUI {
public:
    engine::Ref<engine::Text> balanceText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> nextLevelText;
    engine::Ref<engine::Image> progressBarFillImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<Zanfor::SwipeIndicator> swipeIndicator;
    engine::Ref<Zanfor::TapIndicator> tapIndicator;
    engine::Ref<UIPanel> tutorialPanel;
    float scaleFactor = 1.0f;
    engine::Tween canvasGroupFadeInTween;
    engine::Ref<engine::GameObject> restaurantParent;
    engine::Ref<engine::Button> sellSushies;
    engine::Tween sellSushiesPulseTween;
    // The share of the track the runner has covered, as the bar shows it.
    float levelProgress = 0.0f;

    Zanfor::SwipeIndicator* SwipeIndicator() const { return swipeIndicator.Get(); }
    Zanfor::TapIndicator* TapIndicator() const { return tapIndicator.Get(); }
    float ScaleFactor() const { return scaleFactor; }

    void OnInit() override;
    void SetUIState() override { instanceState = GameState::PLAY; }
    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;

    void SetBalanceText(int32_t amount);
    void SetLevelText(int32_t levelNumber);
    void SetLevelBar(int32_t totalEnemy, int32_t leftEnemy);
    // Fills the bar with the current level's run progress; false for a level without a run.
    bool ShowRunProgress();
    void OnBalanceChanged(int32_t amount);
    void OnLevelLoaded(BaseLevel* level);
    void OpenTutorialPanel();
    void CloseTutorialPanel();
    // The bistro's stop: the sell button shows, pulses and serves the bistro that asked for it.
    void ShowRestaurantParent(RestaurantController* bistro);
    void HideRestaurantParent(RestaurantController* bistro);

    static void Describe(engine::TypeBuilder<GameUI>& t);

private:
    engine::Event<>::Token sellToken_{};
    bool sellListening_ = false;
    // As authored: the sell button pulses from its size, the balance pops from its label's.
    glm::vec3 sellScale_{1.0f};
    glm::vec3 balancePopScale_{1.0f};
};

}  // namespace Zanfor
