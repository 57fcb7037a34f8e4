// ItemRotate: keeps a display model (the shop's platform) turning, once round every 20 seconds,
// for as long as it exists. Each turn eases out and the next starts afresh, so the model seems to
// settle for a moment facing the player before it swings round again.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Zanfor {

class ItemRotate : public engine::Component {
public:
    void Start() override;

    static void Describe(engine::TypeBuilder<ItemRotate>&) {}
};

}  // namespace Zanfor
