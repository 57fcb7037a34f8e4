// AutoDestroy: removes its object a while after it starts (effects, debris).
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace platform {

class AutoDestroy : public Component {
public:
    float delay = 1.0f;
    void Start() override;
    static void Describe(TypeBuilder<AutoDestroy>& t) { t.Field("delay", &AutoDestroy::delay); }
};

}  // namespace platform
