// CharacterJoint: a ball joint with twist and swing limits between this object's Rigidbody and
// `connectedBody` (or a fixed point in the world when empty), as for ragdoll bones.
//
// `axis` is the twist axis and `swingAxis` the first swing axis, both in this object's local
// space; the second swing axis is their cross product. This body may turn against the connected
// one about `axis` from lowTwistLimit.limit to highTwistLimit.limit degrees (positive as for
// glm::angleAxis and Transform rotations), and by ±swing1Limit.limit about the swing axis and
// ±swing2Limit.limit about the second one. The anchor is in local space; with
// autoConfigureConnectedAnchor the connected body's anchor is placed where the anchor is when the
// joint is created, so that pose is the joint's rest pose. Bounciness is passed to the limit;
// contact distance is kept for content and the inspector. The joint is built on a 6-DOF constraint
// when both bodies are in the world and taken down when either leaves it.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class btGeneric6DofSpring2Constraint;

namespace engine {

class Rigidbody;
class PhysicsWorld;

struct SoftJointLimit {
    float limit = 0.0f;  // degrees
    float bounciness = 0.0f;
    float contactDistance = 0.0f;

    static void Describe(TypeBuilder<SoftJointLimit>& t) {
        t.Field("limit", &SoftJointLimit::limit)
            .Field("bounciness", &SoftJointLimit::bounciness)
            .Field("contactDistance", &SoftJointLimit::contactDistance);
    }
    bool operator==(const SoftJointLimit&) const = default;
};

class CharacterJoint final : public Component {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
    glm::vec3 connectedAnchor{0.0f};
    bool autoConfigureConnectedAnchor = true;
    SoftJointLimit lowTwistLimit{-20.0f};
    SoftJointLimit highTwistLimit{70.0f};
    SoftJointLimit swing1Limit{40.0f};
    SoftJointLimit swing2Limit{40.0f};
    bool enableCollision = false;
    bool enablePreprocessing = true;

    static void Describe(TypeBuilder<CharacterJoint>& t) {
        t.Field("connectedBody", &CharacterJoint::connectedBody)
            .Field("anchor", &CharacterJoint::anchor)
            .Field("axis", &CharacterJoint::axis)
            .Field("swingAxis", &CharacterJoint::swingAxis)
            .Field("connectedAnchor", &CharacterJoint::connectedAnchor)
            .Field("autoConfigureConnectedAnchor", &CharacterJoint::autoConfigureConnectedAnchor)
            .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
            .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
            .Field("swing1Limit", &CharacterJoint::swing1Limit)
            .Field("swing2Limit", &CharacterJoint::swing2Limit)
            .Field("enableCollision", &CharacterJoint::enableCollision)
            .Field("enablePreprocessing", &CharacterJoint::enablePreprocessing);
    }

    CharacterJoint();
    ~CharacterJoint() override;

    void OnEnable() override;
    void OnDisable() override;

    bool IsBuilt() const { return constraint_ != nullptr; }

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    Rigidbody* builtSelf_ = nullptr;
    Rigidbody* builtOther_ = nullptr;
    bool inWorld_ = false;
    bool warned_ = false;
    SoftJointLimit appliedLow_, appliedHigh_, appliedSwing1_, appliedSwing2_;
};

}  // namespace engine
