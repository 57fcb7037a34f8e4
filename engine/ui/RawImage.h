// RawImage: a texture drawn in its rectangle, through a window (uvRect) of the texture.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

template <class T>
class TypeBuilder;

class RawImage : public Graphic {
public:
    using MarkedKind = RawImage;
    RawImage() { MarkKind<RawImage>(); }
    std::shared_ptr<Texture2D> texture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height

    static void Describe(TypeBuilder<RawImage>& t);

protected:
    bool MayStretchAcrossMargins() const override { return true; }
};

}  // namespace engine
