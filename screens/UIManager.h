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
#include "platform/scene/Singleton.h"
#include "screens/BaseUI.h"

namespace Zanfor {

class UIManager : public Singleton<UIManager>, public IManager {
public:
    platform::Ref<BaseUI> MainMenuUI;
    platform::Ref<BaseUI> GameUI;
    platform::Ref<BaseUI> FailEndUI;
    platform::Ref<BaseUI> LevelCompleteEndUI;
    std::vector<platform::Ref<BaseUI>> ALLUIArray;

    void Init() override;
    void EndInit() override;

    void ChangeUIState(GameState state);
    void DeactivateAllUIs();
    void ActivateUI(GameState state);

    static void Describe(platform::TypeBuilder<UIManager>& t);
};

}  // namespace Zanfor
