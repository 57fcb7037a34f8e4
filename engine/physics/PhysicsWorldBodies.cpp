// PhysicsWorld: rigid bodies, the compound of their colliders and their settings.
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

// The Bullet objects are built once and reused when the body is added again. The body does not
// enter the dynamics world here: compoundDirty_ makes the next ConfigureBody build its shape and
// add it.
void PhysicsWorld::Add(Rigidbody& b) {
    if (b.world_ == this) return;
    b.world_ = this;
    bodies_.push_back(&b);
    if (!b.body_) {
        b.compound_ = std::make_unique<btCompoundShape>();
        b.placeholder_ = std::make_unique<btSphereShape>(0.05f);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound_.get());
        b.body_ = std::make_unique<btRigidBody>(info);
        b.body_->setUserPointer(&b);
    }
    Transform& t = b.transform();
    b.endPos_ = b.startPos_ = b.writtenPos_ = t.position();
    b.endRot_ = b.startRot_ = b.writtenRot_ = t.rotation();
    const btTransform pose = Pose(b.endPos_, b.endRot_);
    b.body_->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between this pose and the world
    // transform, so a stale one would read as a sudden move.
    b.body_->setInterpolationWorldTransform(pose);
    b.body_->setLinearVelocity(btVector3(0, 0, 0));
    b.body_->setAngularVelocity(btVector3(0, 0, 0));
    b.compoundDirty_ = true;
    b.builtMass_ = -1.0f;
    // Colliders registered before the body stand as static solids until now. Attach accepts the
    // body only if its world_ is set, so this comes after that assignment.
    ReattachColliders(b);
}

// Joints go first, because their constraints refer to the body. world_ is cleared before Attach
// runs, so Attach no longer accepts this body and places solid colliders as static ones.
void PhysicsWorld::Remove(Rigidbody& b, bool reattach) {
    if (b.world_ != this) return;
    for (CharacterJoint* j : joints_)
        if (j->builtSelf_ == &b || j->builtOther_ == &b) DestroyJoint(*j);
    RemoveBodyFromWorld(b);
    std::erase(bodies_, &b);
    b.world_ = nullptr;
    // Its colliders stay where they are, as static geometry or plain triggers. While the scene
    // itself is being torn down the object's component list is not safe to walk: just let go.
    for (Collider* c : colliders_)
        if (c->body_ == &b) {
            Detach(*c);
            if (reattach) Attach(*c);
        }
}

// Matches by game object rather than by body_, which is still null for colliders that joined
// before the body.
void PhysicsWorld::ReattachColliders(Rigidbody& b) {
    for (Collider* c : colliders_)
        if (&c->gameObject() == &b.gameObject()) {
            Detach(*c);
            Attach(*c);
        }
}

// Constraints leave before the body they refer to. They are only taken out, not destroyed, so the
// body can be re-added with its joints.
void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& b) {
    if (!b.inWorld_) return;
    for (CharacterJoint* j : joints_)
        if (j->inWorld_ && (j->builtSelf_ == &b || j->builtOther_ == &b)) {
            bt_->dynamics.removeConstraint(j->constraint_.get());
            j->inWorld_ = false;
        }
    bt_->dynamics.removeRigidBody(b.body_.get());
    b.inWorld_ = false;
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& b) {
    if (b.inWorld_) return;
    int group, mask;
    // Static solids use this same group and mask, so kinematic bodies pair neither with them nor
    // with each other: group 2 against mask ~2 gives 0. Dynamic bodies, in group 1, meet both.
    if (b.isKinematic) {
        group = btBroadphaseProxy::StaticFilter;
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    } else {
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
    }
    if (!b.hasSolid_) mask = 0;  // falls, but touches nothing
    bt_->dynamics.addRigidBody(b.body_.get(), group, mask);
    b.inWorld_ = true;
    ReaddJoints(b);
}

// Compares the settings with those last applied and does the least needed: nothing, damping alone,
// mass and gravity too, or a full removal and re-adding.
void PhysicsWorld::ConfigureBody(Rigidbody& b) {
    const bool kin = b.isKinematic;
    const bool readd = b.compoundDirty_ || kin != b.builtKinematic_ || !b.inWorld_;
    const bool props = readd || b.mass != b.builtMass_ || b.useGravity != b.builtGravity_;
    if (!props && b.drag == b.builtDrag_ && b.angularDrag == b.builtAngularDrag_) return;
    btRigidBody& body = *b.body_;
    // Bullet fixes the filter group and mask when a body is added, so a change of kinematic state
    // or solids needs the body out first and back in at the end.
    if (readd) RemoveBodyFromWorld(b);
    if (b.compoundDirty_) {
        btCompoundShape& cs = *b.compound_;
        while (cs.getNumChildShapes() > 0) cs.removeChildShapeByIndex(cs.getNumChildShapes() - 1);
        b.hasSolid_ = false;
        b.sweepStep_ = 0.05f;
        bool first = true;
        // Triggers and mesh colliders also have body_ set, but inCompound_ keeps them out.
        for (Collider* c : colliders_)
            if (c->body_ == &b && c->inCompound_) {
                btTransform local;
                local.setIdentity();
                // The shape is already built at scale, so the offset must be scaled too: center
                // (0, 1, 0) at scale 2 sits at (0, 2, 0).
                local.setOrigin(Bt(c->center * c->scale_));
                cs.addChildShape(local, c->shape_.get());
                // The smallest step wins: 0.5 and 0.1 give 0.1.
                b.sweepStep_ = first ? c->sweepStep_ : std::min(b.sweepStep_, c->sweepStep_);
                first = false;
                b.hasSolid_ = true;
            }
        if (!b.hasSolid_) {
            btTransform local;
            local.setIdentity();
            cs.addChildShape(local, b.placeholder_.get());
        }
        // Always the compound, even around a single shape on the body's origin: holding that
        // shape straight made bursts cheaper but changed how the bodies bounce (Bullet's contacts
        // through a compound differ), and recorded runs must replay exactly.
        body.setCollisionShape(&cs);
        b.compoundDirty_ = false;
    }
    if (props) {
        int flags = body.getCollisionFlags();
        if (kin) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0.0f, btVector3(0, 0, 0));
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet treats mass 0 as static, so a mass of 0 becomes 0.0001 and the body still
            // falls.
            const float m = std::max(b.mass, 1e-4f);
            btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);
            if (b.hasSolid_) b.compound_->calculateLocalInertia(m, inertia);
            body.setMassProps(m, inertia);
            // Forced, because setActivationState does not leave DISABLE_DEACTIVATION, which a
            // kinematic spell sets.
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
        }
        body.updateInertiaTensor();
        if (b.useGravity && !kin) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(Bt(gravity_));
        } else {
            // Without the flag, adding the body or changing the world's gravity would give it
            // gravity again.
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        if (kin != b.builtKinematic_) {
            b.startPos_ = b.endPos_ = b.transform().position();
            b.startRot_ = b.endRot_ = b.transform().rotation();
        }
        b.builtKinematic_ = kin;
        // Keeps the mass as set, not the clamped one; otherwise a mass of 0 would look changed at
        // every call.
        b.builtMass_ = b.mass;
        b.builtGravity_ = b.useGravity;
    }
    // Bullet scales velocity by (1 - damping)^dt, so this form yields exp(-drag * dt). Drag 1
    // gives damping 0.632 and leaves 0.368 of the speed after one second; negative drag counts as
    // 0.
    auto damping = [](float d) {
        return std::clamp(1.0f - std::exp(-std::max(d, 0.0f)), 0.0f, 1.0f);
    };
    body.setDamping(damping(b.drag), damping(b.angularDrag));
    b.builtDrag_ = b.drag;
    b.builtAngularDrag_ = b.angularDrag;
    if (readd) AddBodyToWorld(b);
}

}  // namespace engine
