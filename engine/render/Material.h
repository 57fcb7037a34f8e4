// Material: how a surface is shaded. Materials are assets held by shared_ptr, so every
// renderer that lists the same material shares it: tinting the level's road material tints the
// whole road at once. MeshRenderer::material() gives one renderer its own copy instead.
//
// Content authors materials as data assets, one per file or in a list, like any other:
//     {"type": "Material", "name": "Road", "fields": {"color": "#88aacc", "smoothness": 0.2}}
// and renderers name them: "materials": ["Road"]. Code may also make them and Add them to the
// AssetDatabase itself.
#pragma once

#include <memory>
#include <string>

#include "engine/content/DataAsset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Color.h"

namespace engine {

class Material : public DataAsset {
public:
    Material() = default;
    explicit Material(std::string materialName, const Color& c = Color::white()) : color(c) {
        name = std::move(materialName);
    }

    Color color = Color::white();
    Color emission = Color::black();  // added unlit; black is none
    std::string texture;              // sprite or texture name; empty is plain colour
    float smoothness = 0.5f;          // 0 matte .. 1 glossy highlight

    // A copy that shares nothing with this one, named "<name> (Instance)".
    std::shared_ptr<Material> Instantiate() const;

    static void Describe(TypeBuilder<Material>& t) {
        t.Field("color", &Material::color)
            .Field("emission", &Material::emission)
            .Field("texture", &Material::texture)
            .Field("smoothness", &Material::smoothness);
    }
};

}  // namespace engine
