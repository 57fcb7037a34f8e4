// Light: a directional or point light. The renderer takes the brightest enabled directional
// light as its sun and adds point lights within their range; nothing here casts shadows.
// A directional light shines along its transform's +z.
#pragma once

#include "engine/content/EnumNames.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1 };

}  // namespace engine

MAKIRUN_ENUM(engine::LightType, Directional, Point)

namespace engine {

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

}  // namespace engine
