// Rigidbody: puts its object under the physics simulation.
//
// A dynamic body is moved by gravity, forces and contacts; after every step its pose is written
// back to its object's transform. A kinematic body follows its transform (code or tweens move
// it) and pushes dynamic bodies aside. The body's shape is the solid colliders on its own
// object; with none it still falls but touches nothing. Its origin is the object's origin.
//
// Forces added with ForceMode::Force or Acceleration act over the next physics frame (all of its
// substeps), so Δv = F/m × deltaTime as with a fixed step; Impulse and VelocityChange change the
// velocity at once. `drag` and `angularDrag` are the usual per-second damping coefficients.
// Bodies can be added at run time: AddComponent<Rigidbody>() and the next step simulates it.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Collider;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

}  // namespace engine

MAKIRUN_ENUM(engine::ForceMode, Force, Impulse, VelocityChange, Acceleration)

namespace engine {

class Rigidbody final : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    static void Describe(TypeBuilder<Rigidbody>& t) {
        t.Field("mass", &Rigidbody::mass)
            .Field("drag", &Rigidbody::drag)
            .Field("angularDrag", &Rigidbody::angularDrag)
            .Field("useGravity", &Rigidbody::useGravity)
            .Field("isKinematic", &Rigidbody::isKinematic);
        t.DumpOnly("velocity", [](const Rigidbody& r) { return r.velocity(); });
        t.DumpOnly("angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); });
    }

    Rigidbody();
    ~Rigidbody() override;

    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A force acting at a world point: besides the push, a point off the body's origin turns it
    // (torque = (point - origin) x force), in the same mode.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`, full strength at the centre and falling off linearly
    // to nothing at `explosionRadius` (radius 0: full strength at any distance). The direction is
    // taken from a centre lowered by `upwardsModifier`, which lifts what it throws. It acts at
    // the point of the body's collider bounds nearest the blast, so a body hit off its middle
    // spins as it flies.
    void AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition,
                           float explosionRadius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

protected:
    bool CanBeDisabled() const override { return false; }

private:
    friend class PhysicsWorld;
    friend class CharacterJoint;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> placeholder_;
    bool compoundDirty_ = true;
    bool hasSolid_ = false;
    bool inWorld_ = false;
    // What the Bullet body was last configured with.
    bool builtKinematic_ = false;
    float builtMass_ = -1.0f, builtDrag_ = -1.0f, builtAngularDrag_ = -1.0f;
    bool builtGravity_ = true;
    float sweepStep_ = 0.0f;
    // Forces for the coming frame, and velocity changes to apply at its start.
    glm::vec3 force_{0.0f}, torque_{0.0f}, deltaV_{0.0f}, deltaW_{0.0f};
    // The pose written back last; a transform that differs was moved by game code (teleport).
    glm::vec3 writtenPos_{0.0f}, startPos_{0.0f}, endPos_{0.0f};
    glm::quat writtenRot_{1, 0, 0, 0}, startRot_{1, 0, 0, 0}, endRot_{1, 0, 0, 0};
};

}  // namespace engine
