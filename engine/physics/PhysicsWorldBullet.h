// The Bullet side of PhysicsWorld, shared by the files its implementation is split into:
// conversions between glm and Bullet, the overlap-world filter groups, and the two worlds.
// Private to engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace physics_bullet {

// Overlap-world filter groups. Triggers pair with everything, solids only with triggers;
// queries may look at anything.
inline constexpr int kTriggerGroup = 1;
inline constexpr int kSolidGroup = 2;
inline constexpr int kQueryGroup = 4;

inline btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion Bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat Glm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform Pose(const glm::vec3& p, const glm::quat& r) {
    return btTransform(Bt(r), Bt(p));
}
// The same pose written into an object's own transform, built where it stays: a btTransform
// made on the stack a float at a time and copied in whole stalls on reading back what was
// just written, once per moved shape.
inline void Place(btCollisionObject& o, const glm::vec3& p, const glm::quat& r) {
    btTransform& w = o.getWorldTransform();
    w.setRotation(Bt(r));
    w.setOrigin(Bt(p));
}

inline bool InWorld(const btCollisionObject* o) {
    return o && o->getBroadphaseHandle() != nullptr;
}

inline int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

inline Collider* ColliderOf(const btCollisionObject* o) {
    return static_cast<Collider*>(o->getUserPointer());
}

inline bool Accepts(const Collider* c, bool hitTriggers, int layerMask) {
    if (!c) return false;
    if (!hitTriggers && c->isTrigger) return false;
    const int layer = c->gameObject().layer;
    return layer < 0 || layer > 31 || ((1u << layer) & static_cast<unsigned>(layerMask)) != 0;
}

}  // namespace physics_bullet

// Pairs of shapes of which neither moved since the last detection touch as they touched then:
// their narrow phase is skipped and last time's contacts stand (a level's triggers rest against
// each other in hundreds of pairs). A pair with a moved shape is measured afresh, from an empty
// manifold, so that contacts from earlier steps do not vouch for this one.
class OverlapDispatcher final : public btCollisionDispatcher {
public:
    explicit OverlapDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        setNearCallback(&NearCallback);
    }
    // Raised at every detection; a shape moved for it carries the number as its user index 2.
    int detection = 0;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                             const btDispatcherInfo& info) {
        auto& self = static_cast<OverlapDispatcher&>(d);
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (pair.m_algorithm) {
            if (a->getUserIndex2() != self.detection && b->getUserIndex2() != self.detection)
                return;
            self.scratch_.resize(0);
            pair.m_algorithm->getAllContactManifolds(self.scratch_);
            for (int i = 0; i < self.scratch_.size(); ++i) self.scratch_[i]->clearManifold();
        }
        // The broadphase pairs the boxes it keeps, grown by a margin around their shapes;
        // shapes whose own bounds do not meet cannot overlap, so their pair is not measured.
        if (!BoundsMeet(*a, *b)) return;
        defaultNearCallback(pair, d, info);
    }
    static bool BoundsMeet(const btCollisionObject& a, const btCollisionObject& b) {
        btVector3 amin, amax, bmin, bmax;
        a.getCollisionShape()->getAabb(a.getWorldTransform(), amin, amax);
        b.getCollisionShape()->getAabb(b.getWorldTransform(), bmin, bmax);
        const btScalar slack = gContactBreakingThreshold;
        return amin.x() <= bmax.x() + slack && bmin.x() <= amax.x() + slack &&
               amin.y() <= bmax.y() + slack && bmin.y() <= amax.y() + slack &&
               amin.z() <= bmax.z() + slack && bmin.z() <= amax.z() + slack;
    }
    btManifoldArray scratch_;
};

// Most triggers never move; only the shapes placed since the last detection get new bounds.
class OverlapWorld final : public btCollisionWorld {
public:
    using btCollisionWorld::btCollisionWorld;
    void Moved(btCollisionObject* o) { moved_.push_back(o); }
    void Forget(btCollisionObject* o) { std::erase(moved_, o); }
    void updateAabbs() override {
        auto* d = static_cast<OverlapDispatcher*>(getDispatcher());
        ++d->detection;
        for (btCollisionObject* o : moved_) {
            updateSingleAabb(o);
            o->setUserIndex2(d->detection);
        }
        moved_.clear();
    }

private:
    std::vector<btCollisionObject*> moved_;
};

struct BulletWorlds {
    btDefaultCollisionConfiguration overlapConfig;
    OverlapDispatcher overlapDispatcher{&overlapConfig};
    btDbvtBroadphase overlapBroadphase;
    OverlapWorld overlap{&overlapDispatcher, &overlapBroadphase, &overlapConfig};

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
};

}  // namespace engine
