// PhysicsWorld: character joints between bodies and their limits.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Debug.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_bullet;

// Registering only records the joint. The Bullet constraint is made later by SyncJoint, which
// Flush calls for the listed joints at the start of a step.
void PhysicsWorld::Add(CharacterJoint& j) {
    if (j.world_ == this) return;
    j.world_ = this;
    joints_.push_back(&j);
}

void PhysicsWorld::Remove(CharacterJoint& j) {
    if (j.world_ != this) return;
    DestroyJoint(j);
    std::erase(joints_, &j);
    j.world_ = nullptr;
}

// Bullet keeps a raw pointer to the constraint, so it has to leave the dynamics world before the
// unique_ptr frees it. Clearing builtSelf_ and builtOther_ keeps no stale body pointers behind.
void PhysicsWorld::DestroyJoint(CharacterJoint& j) {
    if (!j.constraint_) return;
    if (j.inWorld_) bt_->dynamics.removeConstraint(j.constraint_.get());
    j.inWorld_ = false;
    j.constraint_.reset();
    j.builtSelf_ = j.builtOther_ = nullptr;
}

// Puts back constraints that still exist but are out of the dynamics world. Both ends must be in
// the world again; a null builtOther_ means the joint hangs on the fixed world and needs no second
// check.
void PhysicsWorld::ReaddJoints(Rigidbody& b) {
    for (CharacterJoint* j : joints_) {
        if (!j->constraint_ || j->inWorld_) continue;
        if (j->builtSelf_ != &b && j->builtOther_ != &b) continue;
        if (!j->builtSelf_->inWorld_ || (j->builtOther_ && !j->builtOther_->inWorld_)) continue;
        // Bullet's second argument disables collisions between the linked bodies, hence the
        // negation.
        bt_->dynamics.addConstraint(j->constraint_.get(), !j->enableCollision);
        j->inWorld_ = true;
    }
}

void PhysicsWorld::BuildJoint(CharacterJoint& j) {
    Rigidbody* self = j.GetComponent<Rigidbody>();
    Rigidbody* other = j.connectedBody.Get();
    if (!self && !j.warned_) {
        j.warned_ = true;
        Debug::LogWarning(fmt::format(
            "physics: CharacterJoint on {} needs a Rigidbody on the same object; it does nothing",
            j.gameObject().Path()));
    }
    // Leaving without a constraint is not final: constraint_ stays null, so SyncJoint tries again
    // at the next Flush, once the bodies are in this world.
    if (!self || self->world_ != this || !self->inWorld_) return;
    if (other && (other->world_ != this || !other->inWorld_)) return;
    if (other == self) return;

    // An axis of nearly zero length cannot be normalized, so it falls back to X. The swing axis
    // then loses its part along the twist axis: twist (1,0,0) with swing (1,1,0) leaves (0,1,0).
    const glm::vec3 ax = glm::length(j.axis) > 1e-6f ? glm::normalize(j.axis) : glm::vec3(1, 0, 0);
    glm::vec3 sw = j.swingAxis - glm::dot(j.swingAxis, ax) * ax;
    if (glm::length(sw) < 1e-6f) {
        // The swing axis was zero or parallel to the twist axis. Y replaces it unless the twist
        // axis is itself close to vertical, where Z is used so that the projection cannot vanish
        // again.
        sw = std::fabs(ax.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        sw = sw - glm::dot(sw, ax) * ax;
    }
    sw = glm::normalize(sw);
    const glm::vec3 third = glm::cross(ax, sw);
    // The constructor takes rows, so the columns are twist, swing and their cross product. Twist
    // therefore lies on the frame's X axis, which is angular axis 3 in SyncJoint.
    btMatrix3x3 basis(ax.x, sw.x, third.x, ax.y, sw.y, third.y, ax.z, sw.z, third.z);
    const btTransform frameSelf(basis, Bt(j.anchor * self->transform().lossyScale()));
    const btTransform world = self->body_->getWorldTransform() * frameSelf;
    if (other) {
        // Expressing the same world frame in the other body makes the joint start with zero angles
        // at the current pose. A manual anchor replaces the origin but keeps this rotation.
        btTransform frameOther = other->body_->getWorldTransform().inverse() * world;
        if (!j.autoConfigureConnectedAnchor)
            frameOther.setOrigin(Bt(j.connectedAnchor * other->transform().lossyScale()));
        j.constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(
            *other->body_, *self->body_, frameOther, frameSelf, RO_XYZ);
    } else {
        j.constraint_ =
            std::make_unique<btGeneric6DofSpring2Constraint>(*self->body_, frameSelf, RO_XYZ);
    }
    j.constraint_->setLinearLowerLimit(btVector3(0, 0, 0));
    j.constraint_->setLinearUpperLimit(btVector3(0, 0, 0));
    // These must be set before SyncJoint runs, or it would see a changed pair of bodies and
    // destroy the constraint being built.
    j.builtSelf_ = self;
    j.builtOther_ = other;
    j.appliedLow_.limit = j.appliedHigh_.limit = 1e9f;  // forces SyncJoint to apply
    SyncJoint(j);
    bt_->dynamics.addConstraint(j.constraint_.get(), !j.enableCollision);
    j.inWorld_ = true;
}

void PhysicsWorld::SyncJoint(CharacterJoint& j) {
    if (!j.constraint_) {
        BuildJoint(j);
        return;
    }
    if (j.connectedBody.Get() != j.builtOther_ || j.GetComponent<Rigidbody>() != j.builtSelf_) {
        DestroyJoint(j);
        BuildJoint(j);
        return;
    }
    // The applied copies let an unchanged joint return here on each Flush without touching Bullet.
    if (j.appliedLow_ == j.lowTwistLimit && j.appliedHigh_ == j.highTwistLimit &&
        j.appliedSwing1_ == j.swing1Limit && j.appliedSwing2_ == j.swing2Limit)
        return;
    // The two twist limits may come in either order. Low -20 and high 70 give lo = -20 and hi = 70
    // degrees, which become a Bullet range of -70 to 20 below.
    const float lo = glm::radians(std::min(j.lowTwistLimit.limit, j.highTwistLimit.limit));
    const float hi = glm::radians(std::max(j.lowTwistLimit.limit, j.highTwistLimit.limit));
    const float s1 = glm::radians(std::fabs(j.swing1Limit.limit));
    const float s2 = glm::radians(std::fabs(j.swing2Limit.limit));
    // Bullet measures the connected frame against this one; the limits are about this body
    // turning against the connected one, hence the mirrored twist range.
    j.constraint_->setAngularLowerLimit(btVector3(-hi, -s1, -s2));
    j.constraint_->setAngularUpperLimit(btVector3(-lo, s1, s2));
    j.constraint_->setBounce(3, std::max(j.lowTwistLimit.bounciness, j.highTwistLimit.bounciness));
    j.constraint_->setBounce(4, j.swing1Limit.bounciness);
    j.constraint_->setBounce(5, j.swing2Limit.bounciness);
    j.appliedLow_ = j.lowTwistLimit;
    j.appliedHigh_ = j.highTwistLimit;
    j.appliedSwing1_ = j.swing1Limit;
    j.appliedSwing2_ = j.swing2Limit;
}

}  // namespace engine
