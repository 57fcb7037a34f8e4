/*
 * Passes queries, gravity and transform syncs straight on to the single PhysicsWorld and keeps no
 * state of its own, so the first call made here, even a plain read of gravity(), creates that
 * world if nothing else has.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, int layerMask, bool hitTriggers) {
    // The world takes hitTriggers before layerMask, the reverse of this signature, and int and
    // bool convert silently. Swapped, kAllLayers would turn into true and true into mask 1, which
    // of layers 0 to 31 accepts only layer 0.
    return PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, hit, hitTriggers,
                                            layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, hit, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              bool hitTriggers) {
    return PhysicsWorld::Instance().OverlapSphere(center, radius, hitTriggers, layerMask);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, int layerMask,
                                           bool hitTriggers) {
    return PhysicsWorld::Instance().OverlapBox(center, halfExtents, orientation, hitTriggers,
                                               layerMask);
}

glm::vec3 Physics::gravity() {
    return PhysicsWorld::Instance().gravity();
}

void Physics::SetGravity(const glm::vec3& g) {
    PhysicsWorld::Instance().SetGravity(g);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Instance().SyncTransforms();
}

}  // namespace engine
