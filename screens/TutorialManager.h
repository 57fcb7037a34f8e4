// TutorialManager: the one-step tutorial of a player's first plays.
//
// Half a second after the game enters PLAY, while the stored TutorialMode is 1 and the manager
// is enabled in the scene, the HUD's hand starts sweeping and the instruction card fades in. The
// first fresh press during PLAY (a finger still held from before does not count), or the first
// steer by keys or a pad's stick, ends it for good: TutorialMode becomes 0 in memory at once and
// reaches the save file with the next save.
// Leaving PLAY does not end it; the next press after coming back does.
#pragma once

#include "core/GameState.h"
#include "core/IManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Singleton.h"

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

    static void Describe(platform::TypeBuilder<TutorialManager>& t);

private:
    static GameUI* Hud();
};

}  // namespace Zanfor
