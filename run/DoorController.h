// DoorController: marker of an upgrade gate: a piece touching a collider with this marker rises one
// level.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Zanfor {

class DoorController : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<DoorController>&) {}
};

}  // namespace Zanfor
