// PhysicsWorld: the physics step of the frame (step 3) on Bullet.
//
// Two Bullet worlds. The overlap world holds one collision object per enabled collider and
// only ever runs collision detection: it is the truth for trigger enters and exits. The dynamics
// world holds the rigid bodies (their shape is the compound of their object's solid colliders)
// and the static solid colliders they rest on, and runs the simulation. Keeping them apart lets
// the solver ignore the many triggers and lets triggers pair with anything, static or not.
//
// One step, straight through:
//   1. pick up edits: shapes whose size or scale changed, trigger flags, body settings, joints;
//   2. read the target pose of every collider and kinematic body from its transform;
//   3. split the frame into substeps: at least one per `maxSubstep` seconds, and more while a
//      simulated body would move further than half its own smallest extent in one (capped at
//      `maxSubsteps`); a shape moved by its transform further than that in one frame is swept
//      along its path instead, so a fast object cannot pass a thin trigger unseen;
//   4. per substep: place transform-driven shapes on the way to their target, advance the
//      bodies (stepSimulation(h, 1, h)) and write their poses back, then find overlaps: clear
//      the overlap manifolds, run discrete collision detection, keep pairs with a contact at a
//      distance below zero, and diff against the previous set;
//   5. raise exits, then enters, each in the creation order of the pair (the older collider of
//      the pair first, then the newer), on every component of the object of each side.
//   6. pairs the sweeps found that overlap neither before nor after the step, nor were entered
//      during it, get their enter and exit at once, in pair order.
// A pair needs at least one trigger; two solid colliders touching raise nothing. A transform
// that jumps (a teleport) is swept like any fast move, except on the first step of a collider,
// when it is being put in place.
//
// Enter is raised once per overlap. When a collider leaves the world (switched off, its object
// deactivated or destroyed) its overlaps end at that moment: the exits are raised from within
// SetEnabled / SetActive, or at the end of the frame for Destroy (the objects still exist then).
// Inside a trigger callback they wait until that callback returns and are raised in the same
// physics step. A collider switched on inside a trigger raises enter at the next step.
// Callbacks go to all components of the object, switched on or not.
//
// One class, its implementation split by concern: the pieces share the pair lists, the
// dispatch flags and the two Bullet worlds so tightly (a collider leaving raises exits, a body
// joining re-parents colliders and re-adds joints) that separate classes would only pass the
// same state around. PhysicsWorld.cpp holds the lifetime; PhysicsWorldColliders, ...Bodies,
// ...Joints, ...Step, ...Overlaps and ...Queries one concern each; PhysicsWorldBullet.h the
// Bullet types and conversions they all use.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/Ray.h"
#include "engine/scene/Ref.h"

class btCollisionWorld;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;
class CharacterJoint;
class Component;

class PhysicsWorld {
public:
    // The world of the running engine, created (with its frame hook) on first use.
    static PhysicsWorld& Instance();
    static PhysicsWorld* Current();
    static void Reset();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);
    // Places every shape at its transform now, without simulating or raising anything.
    void SyncTransforms();

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g);
    float maxSubstep = 1.0f / 60.0f;
    int maxSubsteps = 64;

    // Queries against the overlap world, as of the last step or SyncTransforms.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit& hit, bool hitTriggers, int layerMask) const;
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, bool hitTriggers,
                                         int layerMask) const;
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& rotation, bool hitTriggers,
                                      int layerMask) const;

    // For tests and the profile.
    int overlapCount() const { return static_cast<int>(pairs_.size()); }
    int lastSubsteps() const { return lastSubsteps_; }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

    // Registration, called by the components themselves.
    void Add(Collider& c);
    void Remove(Collider& c, bool raiseExits = true);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b, bool reattach = true);
    void Add(CharacterJoint& j);
    void Remove(CharacterJoint& j);

private:
    struct Pair {
        uint64_t ka, kb;
        Collider* a;
        Collider* b;
        bool entered;
        // A callback may tear a scene down outright; lists kept past a callback check these.
        Ref<Collider> ra, rb;
    };
    struct PendingExit {
        Ref<Collider> a, b;
    };

    void Teardown();
    void Flush();
    void RebuildShape(Collider& c, const glm::vec3& scale);
    void PlaceInOverlapWorld(Collider& c);
    // Adds the collider's probe to the overlap world in the group of the trigger flag it was
    // built with.
    void AddProbe(Collider& c);
    void PlaceSolid(Collider& c);
    void Attach(Collider& c);
    void Detach(Collider& c);
    // Takes a collider's shape out of its body's (before the shape is replaced or let go).
    void LeaveBodyShape(Collider& c);
    void ReattachColliders(Rigidbody& b);
    void ConfigureBody(Rigidbody& b);
    void AddBodyToWorld(Rigidbody& b);
    void RemoveBodyFromWorld(Rigidbody& b);
    void BuildJoint(CharacterJoint& j);
    void DestroyJoint(CharacterJoint& j);
    void SyncJoint(CharacterJoint& j);
    void ReaddJoints(Rigidbody& b);
    bool FollowsBody(const Collider& c) const;
    int ReadPoses(float dt);
    void PlaceDriven(float f, bool last);
    void WriteBackBodies();
    void Detect();
    void Sweep(Collider& c);
    void RaiseSweptPairs();
    void Send(Collider& self, Collider& other, bool enter);
    void FlushExits();

    std::unique_ptr<struct BulletWorlds> bt_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody*> dynamic_;
    std::vector<CharacterJoint*> joints_;
    std::vector<Pair> pairs_;
    std::vector<Collider*> fast_;
    std::vector<Pair> swept_;
    std::vector<std::pair<uint64_t, uint64_t>> startKeys_, stepEntered_;
    std::vector<Pair> current_;
    std::vector<Pair> scratchExits_, scratchEnters_;
    std::vector<PendingExit> pendingExits_;
    std::vector<Ref<Component>> targets_;
    bool dispatching_ = false;
    bool stepping_ = false;
    int lastSubsteps_ = 0;
    int hook_ = 0;
};

}  // namespace engine
