// Obstacle: something the obstacle generator scatters on a platform. It becomes interactable
// when the generator creates it; meeting it does nothing yet (the run's own hazards carry their
// reactions).
#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Zanfor::PlatformSystem {

class Obstacle : public engine::Component {
public:
    bool isInteractable = false;

    bool IsInteractable() const { return interactable_; }
    void SetIsInteractable(bool on) { interactable_ = on; }

    virtual void Init() { interactable_ = true; }
    void OnTriggerEnter(engine::Collider&) override {}

    static void Describe(engine::TypeBuilder<Obstacle>& t) {
        t.Field("isInteractable", &Obstacle::isInteractable);
        t.DumpOnly("IsInteractable", [](const Obstacle& o) { return o.IsInteractable(); });
    }

private:
    bool interactable_ = false;
};

}  // namespace Zanfor::PlatformSystem
