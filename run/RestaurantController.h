// RestaurantController: the level's component of this name. Only its place in the level exists so
// far; its behaviour arrives with the run.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Zanfor {

class RestaurantController : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<RestaurantController>&) {}
};

}  // namespace Zanfor
