// UIButton: a button that grows back to full size each time it is shown.
//
// The component sits on a holder whose first child carries the button control; whatever shrank
// the button while it was hidden (a press animation, another screen's tween), it comes back to
// its authored size over 0.6 seconds when enabled. The tween is left to run: it is short and
// always ends there.
#pragma once

#include <glm/glm.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"

namespace Zanfor {

class UIButton : public engine::Component {
public:
    engine::Ease easeType = engine::Ease::OutBack;
    engine::Ref<engine::Button> currentButton;

    void Awake() override;
    void OnEnable() override;

    void PlayScaleAnimation();
    void ResetScale();

    static void Describe(engine::TypeBuilder<UIButton>& t);

private:
    glm::vec3 rest_{1.0f};
};

}  // namespace Zanfor
