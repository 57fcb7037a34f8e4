// PhysicsWorld: colliders joining and leaving, their shapes and where they sit.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_bullet;

void PhysicsWorld::Add(Collider& c) {
    if (c.world_ == this) return;
    c.world_ = this;
    colliders_.push_back(&c);
    c.tf_ = &c.transform();
    Transform& t = *c.tf_;
    const glm::vec3 scale = t.lossyScale();
    RebuildShape(c, scale);
    const glm::quat r = t.rotation();
    c.endRot_ = c.prevRot_ = r;
    c.endPos_ = c.prevPos_ = t.position() + r * (c.center * scale);
    c.poseRead_ = false;
    c.probe_->setWorldTransform(Pose(c.endPos_, c.endRot_));
    // Where a new shape first appears is a placement, not a move: it is not swept there.
    c.justAdded_ = true;
    PlaceInOverlapWorld(c);
    Attach(c);
}

void PhysicsWorld::Remove(Collider& c, bool raiseExits) {
    if (c.world_ != this) return;
    for (const Pair& p : pairs_)
        if ((p.a == &c || p.b == &c) && p.entered && raiseExits)
            pendingExits_.push_back({Ref<Collider>(p.a), Ref<Collider>(p.b)});
    std::erase_if(pairs_, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
    Detach(c);
    if (InWorld(c.probe_.get())) {
        bt_->overlap.Forget(c.probe_.get());
        bt_->overlap.removeCollisionObject(c.probe_.get());
    }
    std::erase(colliders_, &c);
    c.world_ = nullptr;
    if (raiseExits && !dispatching_) FlushExits();
}

void PhysicsWorld::RebuildShape(Collider& c, const glm::vec3& scale) {
    if (c.ShapeStands(scale)) return;
    const Collider::ShapeKey key = c.KeyFor(scale);
    if (c.shape_ && key == c.key_) {
        // Edited to the same shape (a size negated, say): nothing to build.
        c.NoteShapeFields();
        return;
    }
    const bool probeIn = InWorld(c.probe_.get());
    const bool solidIn = InWorld(c.solid_.get());
    if (probeIn) {
        bt_->overlap.Forget(c.probe_.get());
        bt_->overlap.removeCollisionObject(c.probe_.get());
    }
    if (solidIn) bt_->dynamics.removeCollisionObject(c.solid_.get());
    if (c.inCompound_ && c.body_ && c.shape_) LeaveBodyShape(c);
    c.shape_ = c.CreateShape(scale);
    c.key_ = key;
    c.NoteShapeFields();
    c.scale_ = scale;
    c.sweepStep_ = c.SweepStep(scale);
    if (!c.probe_) {
        c.probe_ = std::make_unique<btCollisionObject>();
        c.probe_->setUserPointer(&c);
        c.probe_->setCollisionFlags(c.probe_->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    c.probe_->setCollisionShape(c.shape_.get());
    if (c.solid_) c.solid_->setCollisionShape(c.shape_.get());
    // Back in as they were built: a trigger flag edited in the same frame is the step's to
    // apply, solid included (re-adding as a trigger here would leave the solid in the world).
    if (probeIn) AddProbe(c);
    if (solidIn)
        bt_->dynamics.addCollisionObject(
            c.solid_.get(), btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void PhysicsWorld::PlaceInOverlapWorld(Collider& c) {
    if (InWorld(c.probe_.get())) {
        bt_->overlap.Forget(c.probe_.get());
        bt_->overlap.removeCollisionObject(c.probe_.get());
    }
    c.builtTrigger_ = c.isTrigger;
    AddProbe(c);
}

void PhysicsWorld::AddProbe(Collider& c) {
    const bool trigger = c.builtTrigger_;
    const int group = trigger ? kTriggerGroup : kSolidGroup;
    const int mask =
        trigger ? (kTriggerGroup | kSolidGroup | kQueryGroup) : (kTriggerGroup | kQueryGroup);
    bt_->overlap.addCollisionObject(c.probe_.get(), group, mask);
}

void PhysicsWorld::PlaceSolid(Collider& c) {
    if (!c.solid_) {
        c.solid_ = std::make_unique<btCollisionObject>();
        c.solid_->setUserPointer(&c);
    }
    c.solid_->setCollisionShape(c.shape_.get());
    c.solid_->setWorldTransform(Pose(c.endPos_, c.endRot_));
    if (!InWorld(c.solid_.get()))
        bt_->dynamics.addCollisionObject(
            c.solid_.get(), btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void PhysicsWorld::Attach(Collider& c) {
    Rigidbody* rb = c.GetComponent<Rigidbody>();
    if (rb && rb->world_ != this) rb = nullptr;
    c.body_ = rb;
    const bool mesh = dynamic_cast<MeshCollider*>(&c) != nullptr;
    if (c.isTrigger) {
        // A collider made in code is solid until its flag is set: the solid it got then goes,
        // so that the step does not look at it for every move of the trigger.
        c.solid_.reset();
        return;
    }
    if (rb && !mesh) {
        c.inCompound_ = true;
        rb->compoundDirty_ = true;
    } else {
        PlaceSolid(c);
    }
}

void PhysicsWorld::LeaveBodyShape(Collider& c) {
    Rigidbody& b = *c.body_;
    b.compound_->removeChildShape(c.shape_.get());
    b.compoundDirty_ = true;
}

void PhysicsWorld::Detach(Collider& c) {
    if (c.inCompound_ && c.body_ && c.body_->compound_ && c.shape_) LeaveBodyShape(c);
    c.inCompound_ = false;
    if (InWorld(c.solid_.get())) bt_->dynamics.removeCollisionObject(c.solid_.get());
    c.body_ = nullptr;
}

}  // namespace engine
