// HalfRoad: marker of a half-width stretch of road; it only names the element.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Zanfor {

class HalfRoad : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<HalfRoad>&) {}
};

}  // namespace Zanfor
