// Light: a directional or point light. The renderer takes the brightest enabled directional
// light as its sun and adds point lights within their range; nothing here casts shadows.
// A directional light shines along its transform's +z.
#pragma once

#include "platform/content/EnumNames.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Tracked.h"

namespace platform {

enum class LightType { Directional = 0, Point = 1 };

}  // namespace platform

MAKIRUN_ENUM(platform::LightType, Directional, Point)

namespace platform {

class Light : public Component, public Tracked<Light> {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights only

    static void Describe(TypeBuilder<Light>& t) {
        t.Field("lightType", &Light::type)
            .Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("range", &Light::range);
    }
};

}  // namespace platform
