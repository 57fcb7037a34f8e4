// UIManager: binds the four full-screen screens to the game states.
//
// On every state change (after the level manager has heard it) it logs the state's name, hides
// every screen that is shown, then shows every screen bound to the new state: hiding always
// completes first, so a screen's entry animation can rely on the others having stopped theirs.
// Screens are initialised once, at start-up, before the progress record is loaded, so those
// that listen for the stats, the level or the balance hear the first values.
//
// A screen left empty in the scene, or one whose content lacks an authored reference, is
// reported at start-up (file, object, field) and the game goes on without it.
#pragma once

#include <vector>

#include "core/GameState.h"
#include "core/IManager.h"
#include "engine/scene/Singleton.h"
#include "screens/BaseUI.h"

namespace Zanfor {

class UIManager : public Singleton<UIManager>, public IManager {
public:
    engine::Ref<BaseUI> MainMenuUI;
    engine::Ref<BaseUI> GameUI;
    engine::Ref<BaseUI> FailEndUI;
    engine::Ref<BaseUI> LevelCompleteEndUI;
    std::vector<engine::Ref<BaseUI>> ALLUIArray;

    void Init() override;
    void EndInit() override;

    void ChangeUIState(GameState state);
    void DeactivateAllUIs();
    void ActivateUI(GameState state);

    static void Describe(engine::TypeBuilder<UIManager>& t);
};

}  // namespace Zanfor
