/*
 * Takes a screen through Init, Activate and Deactivate, setting IsActive and the content's
 * visibility before the derived class's hook runs.
 */
#include "screens/BaseUI.h"

namespace Zanfor {

void BaseUI::Init() {
    Reset();
    SetUIState();
    OnInit();
}

void BaseUI::Activate() {
    IsActive = true;
    ShowContent(true);
    OnActivate();
}

void BaseUI::Deactivate() {
    IsActive = false;
    ShowContent(false);
    OnDeactivate();
}

void BaseUI::Reset() {
    IsActive = false;
    ShowContent(false);
}

void BaseUI::ShowContent(bool on) {
    // Without a uiParent only the flag changes.
    if (engine::Transform* parent = uiParent.Get()) parent->gameObject().SetActive(on);
}

}  // namespace Zanfor
