// TabButton: one button of a tab row. It shows a title and an icon, and its background tells
// whether its tab is the selected one (activeSprite) or not (inactiveSprite). A click selects it
// at once and then raises Clicked, which its tab turns into a selection by sibling position.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/TypeRegistry.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "screens/AuthoredReferences.h"

namespace Zanfor::UI {

class TabButton : public platform::Component, public AuthoredReferences {
public:
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Text> titleText;
    platform::Ref<platform::Image> iconImage;
    platform::Ref<platform::Image> backgroundImage;
    std::shared_ptr<platform::Sprite> activeSprite;
    std::shared_ptr<platform::Sprite> inactiveSprite;
    platform::Event<> Clicked;

    virtual void Init(const std::string& title, std::shared_ptr<platform::Sprite> icon);
    virtual void OnClicked();
    virtual void OnSelected();
    virtual void OnDeselected();

    void SetTitle(const std::string& title);
    void SetIcon(std::shared_ptr<platform::Sprite> icon);
    void SetBackground(std::shared_ptr<platform::Sprite> background);

    void RequiredReferences(std::vector<RequiredReference>& out) const override {
        out.push_back({"button", static_cast<bool>(button)});
        out.push_back({"titleText", static_cast<bool>(titleText)});
        out.push_back({"backgroundImage", static_cast<bool>(backgroundImage)});
    }

    static void Describe(platform::TypeBuilder<TabButton>& t);

private:
    bool listening_ = false;
};

// Leading and trailing white space removed.
std::string Trimmed(const std::string& s);

}  // namespace Zanfor::UI
