/*
 * Syncs the shapes, casts one ray and calls the click handlers of the object it hits, logging a
 * std::exception from one handler and going on to the next.
 */
#include "engine/physics/PhysicsClick.h"

#include <exception>
#include <vector>

#include "engine/app/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider* PhysicsClick::ClickAt(const Ray& ray, float maxDistance) {
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.SyncTransforms();
    RaycastHit hit;
    if (!world.Raycast(ray.origin, ray.direction, maxDistance, hit, true, Physics::kAllLayers))
        return nullptr;
    Collider* c = hit.collider.Get();
    if (!c) return nullptr;
    // Listed before any handler runs, because a handler may add or destroy components. A Ref whose
    // component is gone gives null, which the dynamic_cast passes on and the loop skips.
    std::vector<Ref<Component>> targets;
    for (const auto& comp : c->gameObject().components()) targets.emplace_back(comp.get());
    for (auto& r : targets) {
        Component* comp = r.Get();
        auto* handler = dynamic_cast<PointerClickHandler*>(comp);
        if (!handler) continue;
        try {
            handler->OnPointerClick();
        } catch (const std::exception& e) {
            Debug::LogException(
                std::runtime_error(fmt::format("{}.OnPointerClick on {}: {}", comp->TypeName(),
                                               comp->gameObject().Path(), e.what())));
        }
    }
    // Read again through the Ref, since a handler may have destroyed the collider.
    return hit.collider.Get();
}

}  // namespace engine
