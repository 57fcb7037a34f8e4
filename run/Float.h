// Float: a hazard that bobs up and down (or slides sideways) to a world coordinate and back.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Zanfor {

class Float : public platform::Component {
public:
    bool UpDown = true;
    float position = 1.0f;
    float timer = 1.0f;

    void Start() override;

    static void Describe(platform::TypeBuilder<Float>& t) {
        t.Field("UpDown", &Float::UpDown)
            .Field("position", &Float::position)
            .Field("timer", &Float::timer);
    }
};

}  // namespace Zanfor
