// PhysicsWorld: raycasts and overlap queries against the overlap world.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_bullet;

namespace {
// Keeps the closest accepted hit. Filtering happens in needsCollision, before the narrow test, so
// a rejected collider cannot hide one behind it.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, bool t, int m)
        : ClosestRayResultCallback(from, to), triggers(t), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return Accepts(ColliderOf(o), triggers, mask);
    }
    bool triggers;
    int mask;
};

// Gathers the colliders that touch a temporary query object. A collider can be added once per
// contact point, which Sorted cleans up afterwards.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* q, bool t, int m) : query(q), triggers(t), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != query && Accepts(ColliderOf(o), triggers, mask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance means the shapes are still apart. Exact touching counts as an
        // overlap here, while Detect asks for a distance below zero.
        if (cp.getDistance() > 0.0f) return 0;
        // Bullet may pass the query as either of the two objects, so the collider is whichever one
        // is not the query.
        const btCollisionObject* o =
            w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
        if (Collider* c = ColliderOf(o)) found.push_back(c);
        return 0;
    }
    const btCollisionObject* query;
    bool triggers;
    int mask;
    std::vector<Collider*> found;
};

// Orders by creation so that results do not depend on Bullet's traversal order. Equal pointers end
// up adjacent, which is what unique needs to remove them.
std::vector<Collider*> Sorted(std::vector<Collider*> v) {
    std::sort(v.begin(), v.end(), [](const Collider* a, const Collider* b) {
        return a->CreationOrder() < b->CreationOrder();
    });
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}
}  // namespace

// Returns the nearest hit along the ray. The output is left untouched when the function returns
// false.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, bool hitTriggers, int layerMask) const {
    // The negated comparison also turns away a NaN distance, which a plain test for zero or less
    // would let through.
    if (glm::length(direction) < 1e-12f || !(maxDistance > 0.0f)) return false;
    // The cap keeps the end point finite when the caller passes infinity as the distance.
    const float reach = std::min(maxDistance, 1e6f);
    const glm::vec3 dir = glm::normalize(direction);
    const btVector3 from = Bt(origin), to = Bt(origin + dir * reach);
    RayCallback cb(from, to, hitTriggers, layerMask);
    cb.m_collisionFilterGroup = kQueryGroup;
    cb.m_collisionFilterMask = kTriggerGroup | kSolidGroup;
    bt_->overlap.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = ColliderOf(cb.m_collisionObject);
    hit.point = Glm(cb.m_hitPointWorld);
    hit.normal = Glm(cb.m_hitNormalWorld.normalized());
    // The fraction runs along the whole segment, so it is scaled by the capped reach: 0.25 of a
    // reach of 40 is a distance of 10. The length of the direction passed in plays no part.
    hit.distance = cb.m_closestHitFraction * reach;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   bool hitTriggers, int layerMask) const {
    btSphereShape shape(std::max(radius, 0.0f));
    // The query object lives on the stack and is never added to the overlap world, so nothing has
    // to be removed afterwards.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(Pose(center, glm::quat(1, 0, 0, 0)));
    OverlapCallback cb(&query, hitTriggers, layerMask);
    cb.m_collisionFilterGroup = kQueryGroup;
    cb.m_collisionFilterMask = kTriggerGroup | kSolidGroup;
    bt_->overlap.contactTest(&query, cb);
    return Sorted(std::move(cb.found));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center,
                                                const glm::vec3& halfExtents,
                                                const glm::quat& rotation, bool hitTriggers,
                                                int layerMask) const {
    // Negative extents are mirrored and zero ones get a small thickness, so a flat box can still
    // be used as a query.
    const glm::vec3 h = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape shape(Bt(h));
    // The margin must stay well below the thinnest half extent. Half extents of (1, 1, 0.1) give
    // 0.025, while a unit cube of half extent 1 stays at the 0.04 ceiling.
    shape.setMargin(std::min(0.04f, 0.25f * std::min(h.x, std::min(h.y, h.z))));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(Pose(center, rotation));
    OverlapCallback cb(&query, hitTriggers, layerMask);
    cb.m_collisionFilterGroup = kQueryGroup;
    cb.m_collisionFilterMask = kTriggerGroup | kSolidGroup;
    bt_->overlap.contactTest(&query, cb);
    return Sorted(std::move(cb.found));
}

}  // namespace engine
