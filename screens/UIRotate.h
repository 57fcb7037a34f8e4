// UIRotate: a decoration that keeps turning (a shine behind a reward, say) for as long as its
// object lives: full turns, restarting at each loop, never killed.
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Zanfor {

class UIRotate : public engine::Component {
public:
    void Start() override;
};

}  // namespace Zanfor
