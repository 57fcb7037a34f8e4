// AutoDestroy: removes its object a while after it starts (effects, debris).
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class AutoDestroy : public Component {
public:
    float delay = 1.0f;
    void Start() override;
    static void Describe(TypeBuilder<AutoDestroy>& t) { t.Field("delay", &AutoDestroy::delay); }
};

}  // namespace engine
