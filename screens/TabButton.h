// TabButton: one button of a tab row. It shows a title and an icon, and its background tells
// whether its tab is the selected one (activeSprite) or not (inactiveSprite). A click selects it
// at once and then raises Clicked, which its tab turns into a selection by sibling position.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Zanfor::UI {

class TabButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> backgroundImage;
    std::shared_ptr<engine::Sprite> activeSprite;
    std::shared_ptr<engine::Sprite> inactiveSprite;
    engine::Event<> Clicked;

    virtual void Init(const std::string& title, std::shared_ptr<engine::Sprite> icon);
    virtual void OnClicked();
    virtual void OnSelected();
    virtual void OnDeselected();

    void SetTitle(const std::string& title);
    void SetIcon(std::shared_ptr<engine::Sprite> icon);
    void SetBackground(std::shared_ptr<engine::Sprite> background);

    static void Describe(engine::TypeBuilder<TabButton>& t);

private:
    bool listening_ = false;
};

// Leading and trailing white space removed.
std::string Trimmed(const std::string& s);

}  // namespace Zanfor::UI
