// RotatingBuzz: a saw whose blade spins full turns while it slides to and fro along the track.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zanfor {

class RotatingBuzz : public engine::Component {
public:
    engine::Ref<engine::GameObject> buzz;
    float destinationZ = 0.0f;
    float timer = 1.0f;

    void Start() override;

    static void Describe(engine::TypeBuilder<RotatingBuzz>& t) {
        t.Field("buzz", &RotatingBuzz::buzz).Field("destinationZ", &RotatingBuzz::destinationZ);
        t.Field("timer", &RotatingBuzz::timer);
    }
};

}  // namespace Zanfor
