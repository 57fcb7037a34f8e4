// UIButton: a button that grows back to full size each time it is shown.
//
// The component sits on a holder whose first child carries the button control; whatever shrank
// the button while it was hidden (a press animation, another screen's tween), it comes back to
// its authored size over 0.6 seconds when enabled. The tween is left to run: it is short and
// always ends there.
#pragma once

#include <glm/glm.hpp>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"

namespace Zanfor {

class UIButton : public platform::Component {
public:
    platform::Ease easeType = platform::Ease::OutBack;
    platform::Ref<platform::Button> currentButton;

    void Awake() override;
    void OnEnable() override;

    void PlayScaleAnimation();
    void ResetScale();

    static void Describe(platform::TypeBuilder<UIButton>& t);

private:
    glm::vec3 rest_{1.0f};
};

}  // namespace Zanfor
