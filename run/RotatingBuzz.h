// RotatingBuzz: a saw whose blade spins full turns while it slides to and fro along the track.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Zanfor {

class RotatingBuzz : public platform::Component {
public:
    platform::Ref<platform::GameObject> buzz;
    float destinationZ = 0.0f;
    float timer = 1.0f;

    void Start() override;

    static void Describe(platform::TypeBuilder<RotatingBuzz>& t) {
        t.Field("buzz", &RotatingBuzz::buzz).Field("destinationZ", &RotatingBuzz::destinationZ);
        t.Field("timer", &RotatingBuzz::timer);
    }
};

}  // namespace Zanfor
