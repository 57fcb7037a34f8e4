// Image: a sprite drawn in its rectangle, plain, nine-sliced, tiled, or filled.
//
// Filled images draw only part of the sprite: fillAmount (0..1) of it, growing from
// fillOrigin along fillMethod (a bar, or a sweep around the centre for the radial methods).
// FillCovers answers, for a point of the rectangle given in 0..1, whether it is drawn; the
// renderer and the tests share it. The pointer hits the whole rectangle, filled or not.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/content/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left; Radial90 0 bottom left, 1 top left, 2 top right, 3 bottom right;
// Radial180 0 bottom, 1 left, 2 top, 3 right.

class Image : public Graphic {
public:
    using MarkedKind = Image;
    Image() { MarkKind<Image>(); }
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    bool FillCovers(glm::vec2 uv) const;

    static void Describe(TypeBuilder<Image>& t);

protected:
    bool MayStretchAcrossMargins() const override { return !preserveAspect; }
};

}  // namespace engine

MAKIRUN_ENUM(engine::ImageType, Simple, Sliced, Tiled, Filled)
MAKIRUN_ENUM(engine::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)
