/*
 * Joins the physics world on enable and leaves it on disable or destruction, where a null world_
 * means there is nothing to leave.
 */
#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

MAKIRUN_COMPONENT(engine::CharacterJoint, "CharacterJoint")

namespace engine {

// Defined here because the constraint's unique_ptr needs its complete type, which the header only
// forward-declares.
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

}  // namespace engine
