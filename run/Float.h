// Float: a hazard that bobs up and down (or slides sideways) to a world coordinate and back.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Zanfor {

class Float : public engine::Component {
public:
    bool UpDown = true;
    float position = 1.0f;
    float timer = 1.0f;

    void Start() override;

    static void Describe(engine::TypeBuilder<Float>& t) {
        t.Field("UpDown", &Float::UpDown)
            .Field("position", &Float::position)
            .Field("timer", &Float::timer);
    }
};

}  // namespace Zanfor
