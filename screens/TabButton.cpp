/*
 * Draws a tab button's title, icon and selected state, and passes clicks on to its tab. Init fills
 * in the look and hooks the engine button. A click first changes the background and then raises
 * Clicked. The setters skip parts that are not there, so a button without an icon image still
 * works.
 */
#include "screens/TabButton.h"

MAKIRUN_COMPONENT(Zanfor::UI::TabButton, "TabButton")

namespace Zanfor::UI {

// For "  12 " the first kept position is 2 and the last is 3, so two characters are taken, giving
// "12". Text of nothing but white space returns early, because substr would throw when started at
// npos.
std::string Trimmed(const std::string& s) {
    const char* ws = " \t\n\r\f\v";
    const auto first = s.find_first_not_of(ws);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

void TabButton::Describe(engine::TypeBuilder<TabButton>& t) {
    t.Field("button", &TabButton::button)
        .Required()
        .Field("titleText", &TabButton::titleText)
        .Required()
        .Field("iconImage", &TabButton::iconImage)
        .Field("backgroundImage", &TabButton::backgroundImage)
        .Required()
        .Field("activeSprite", &TabButton::activeSprite)
        .Field("inactiveSprite", &TabButton::inactiveSprite);
}

// Can be called again to change title and icon: the button returns to the inactive look, and the
// flag keeps the click handler from being added twice.
void TabButton::Init(const std::string& title, std::shared_ptr<engine::Sprite> icon) {
    SetTitle(title);
    SetIcon(std::move(icon));
    SetBackground(inactiveSprite);
    if (engine::Button* b = button.Get(); b && !listening_) {
        b->onClick.Add(this, &TabButton::OnClicked);
        listening_ = true;
    }
}

void TabButton::SetTitle(const std::string& title) {
    if (engine::Text* t = titleText.Get()) t->text = Trimmed(title);
}

void TabButton::SetIcon(std::shared_ptr<engine::Sprite> icon) {
    if (engine::Image* i = iconImage.Get()) {
        // The argument is empty after this move, so the check below has to look at the image's own
        // sprite.
        i->sprite = std::move(icon);
        // An empty picture would draw as a white square.
        i->SetEnabled(i->sprite != nullptr);
    }
}

void TabButton::SetBackground(std::shared_ptr<engine::Sprite> background) {
    if (engine::Image* i = backgroundImage.Get()) i->sprite = std::move(background);
}

// The background changes before the event goes out, so handlers of Clicked already see the button
// in its selected look.
void TabButton::OnClicked() {
    OnSelected();
    Clicked.Invoke();
}

void TabButton::OnSelected() {
    SetBackground(activeSprite);
}

void TabButton::OnDeselected() {
    SetBackground(inactiveSprite);
}

}  // namespace Zanfor::UI
