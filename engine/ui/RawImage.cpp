/*
 * Hands the type builder the texture, the shared graphic fields and then the texture window.
 */
#include "engine/ui/RawImage.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Field("texture", &RawImage::texture);
    DescribeGraphic<RawImage>(t);
    t.Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine

MAKIRUN_COMPONENT(engine::RawImage, "RawImage")
