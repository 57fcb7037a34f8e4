/*
 * Keeps the joint registered with the PhysicsWorld while it is enabled; `world_` guards each
 * removal, and the world's teardown clears it so a joint may outlive the world.
 */
#include "platform/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

MAKIRUN_COMPONENT(platform::CharacterJoint, "CharacterJoint")

namespace platform {

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
    if (world_) world_->Remove(*this);
}

void CharacterJoint::OnEnable() {
    PhysicsWorld::Instance().Add(*this);
}

void CharacterJoint::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace platform
