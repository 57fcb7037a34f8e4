// DoorController: marker of an upgrade gate: a piece touching a collider with this marker rises one
// level.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Zanfor {

class DoorController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DoorController>&) {}
};

}  // namespace Zanfor
