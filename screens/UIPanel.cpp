/*
 * Switches a panel's object and its IsActive flag together, then calls the derived class's hook,
 * so OnActivate runs with the object already switched on.
 */
#include "screens/UIPanel.h"

namespace Zanfor {

void UIPanel::Init() {
    Reset();
    OnInit();
}

void UIPanel::Activate() {
    IsActive = true;
    gameObject().SetActive(true);
    OnActivate();
}

void UIPanel::Deactivate() {
    IsActive = false;
    gameObject().SetActive(false);
    OnDeactivate();
}

// Hides without calling OnDeactivate, as Init uses it before OnInit has run.
void UIPanel::Reset() {
    IsActive = false;
    gameObject().SetActive(false);
}

}  // namespace Zanfor
