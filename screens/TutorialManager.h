// TutorialManager: the one-step tutorial of a player's first plays.
//
// Half a second after the game enters PLAY, while the stored TutorialMode is 1 and the manager
// is enabled in the scene, the HUD's hand starts sweeping and the instruction card fades in. The
// first fresh press during PLAY (a finger still held from before does not count), or the first
// steer by keys or a pad's stick, ends it for good: TutorialMode becomes 0 in memory at once and
// reaches the save file with the next save.
// Leaving PLAY does not end it; the next press after coming back does.
//
// The hint teaches steering, so it is on screen only while the runner can be steered: it goes
// when steering stops (the slicing, and the bistro and the level end, where the sell button sits
// under it) and comes back when steering does. A press while it is away (a tap on SELL, say)
// does not count, and a player who never steered meets it again on the next level.
#pragma once

#include "core/GameState.h"
#include "core/IManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Singleton.h"

namespace Zanfor {

class GameUI;

class TutorialManager : public Singleton<TutorialManager>, public IManager {
public:
    bool isEnabled = true;
    bool isTutorialActive = false;

    void Init() override;
    void EndInit() override {}
    void Update() override;

    void StartTutorial();
    void FinishTutorial();
    void OnGameStateChanged(GameState state);

    // The hand and the card are on screen (the tutorial is active and the runner can steer).
    bool HintShown() const { return hintShown_; }

    static void Describe(engine::TypeBuilder<TutorialManager>& t);

private:
    static GameUI* Hud();
    static bool SteeringOn();
    void ShowHint();
    void HideHint();
    bool hintShown_ = false;
};

}  // namespace Zanfor
