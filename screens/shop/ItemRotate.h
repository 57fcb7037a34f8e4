// ItemRotate: keeps a display model (the shop's platform) turning, once round every 20 seconds,
// for as long as it exists. Each turn eases out and the next starts afresh, so the model seems to
// settle for a moment facing the player before it swings round again.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Zanfor {

class ItemRotate : public platform::Component {
public:
    void Start() override;

    static void Describe(platform::TypeBuilder<ItemRotate>&) {}
};

}  // namespace Zanfor
