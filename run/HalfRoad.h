// HalfRoad: marker of a half-width stretch of road; it only names the element.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Zanfor {

class HalfRoad : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<HalfRoad>&) {}
};

}  // namespace Zanfor
