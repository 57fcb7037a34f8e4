/*
 * Describes a raw image's texture and uvRect to the type builder, with the shared graphic fields
 * between them.
 */
#include "platform/ui/RawImage.h"

#include "platform/content/TypeRegistry.h"

namespace platform {

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Field("texture", &RawImage::texture);
    DescribeGraphic<RawImage>(t);
    t.Field("uvRect", &RawImage::uvRect);
}

}  // namespace platform

MAKIRUN_COMPONENT(platform::RawImage, "RawImage")
