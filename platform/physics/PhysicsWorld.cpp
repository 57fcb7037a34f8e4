/*
 * Simulates rigid bodies and reports trigger overlaps, using two Bullet worlds side by side. Each
 * collider has a probe object in the overlap world, which serves trigger detection and queries;
 * solid geometry and bodies live in the dynamics world, which moves things. Step ties them
 * together: Flush applies changed settings, ReadPoses takes poses from the transforms, then each
 * substep simulates, writes results back and calls Detect, which sends enter and exit callbacks.
 * Component edits are noticed by comparing them with the values last built. Callbacks may add or
 * remove colliders, so pair lists are keyed by creation order and re-checked before use.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/app/Debug.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/time/FrameLoop.h"

namespace platform {

namespace {
// The one world, made on first use by Instance and dropped by Reset.
std::unique_ptr<PhysicsWorld> g_world;

// Overlap-world filter groups. Triggers pair with everything, solids only with triggers;
// queries may look at anything.
constexpr int kTriggerGroup = 1;
// Bullet pairs two objects when each one's mask contains the other's group. Solids leave their own
// group out of their mask, so two solids are not tested against each other here.
constexpr int kSolidGroup = 2;
constexpr int kQueryGroup = 4;

btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
// Bullet takes the quaternion as x, y, z, w, while glm's constructor takes w first, as the reverse
// conversion below shows.
btQuaternion Bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::vec3 Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
glm::quat Glm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
btTransform Pose(const glm::vec3& p, const glm::quat& r) {
    return btTransform(Bt(r), Bt(p));
}

bool InWorld(const btCollisionObject* o) {
    // Bullet gives an object a broadphase handle when it is added and clears it on removal, so the
    // handle doubles as the membership flag. A null object counts as being in no world.
    return o && o->getBroadphaseHandle() != nullptr;
}

int Depth(const Transform& t) {
    // Number of ancestors: 0 for a root, 1 for its child. ReadPoses sorts bodies by it.
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

Collider* ColliderOf(const btCollisionObject* o) {
    // Valid for probes and solids, whose user pointer is set to their Collider. Rigid bodies store
    // a Rigidbody there, so their objects must not be passed in. The temporary query objects set
    // no pointer and give null.
    return static_cast<Collider*>(o->getUserPointer());
}

bool Accepts(const Collider* c, bool hitTriggers, int layerMask) {
    if (!c) return false;
    if (!hitTriggers && c->isTrigger) return false;
    const int layer = c->gameObject().layer;
    // A mask of 4 accepts layer 2, since 1 << 2 is 4. Layers outside 0 to 31 have no bit and are
    // accepted under every mask; testing them first also avoids an invalid shift.
    return layer < 0 || layer > 31 || ((1u << layer) & static_cast<unsigned>(layerMask)) != 0;
}
}  // namespace

// Most triggers never move; only the shapes placed since the last detection get new bounds.
class OverlapWorld final : public btCollisionWorld {
public:
    using btCollisionWorld::btCollisionWorld;
    // To be called after a probe's transform is set, otherwise the broadphase keeps the old
    // bounds. Listing an object twice just updates it twice.
    void Moved(btCollisionObject* o) { moved_.push_back(o); }
    // Has to run before a probe leaves the world, because the update below would otherwise touch
    // an object that has no broadphase entry or no longer exists.
    void Forget(btCollisionObject* o) { std::erase(moved_, o); }
    // Bullet calls this at the start of collision detection; SyncTransforms calls it directly so
    // that queries see new bounds without a detection.
    void updateAabbs() override {
        for (btCollisionObject* o : moved_) updateSingleAabb(o);
        moved_.clear();
    }

private:
    std::vector<btCollisionObject*> moved_;
};

// Members are destroyed in reverse order, so each world goes before the dispatcher, broadphase,
// solver and configuration it points to. Keep the worlds last in their groups.
struct BulletWorlds {
    btDefaultCollisionConfiguration overlapConfig;
    btCollisionDispatcher overlapDispatcher{&overlapConfig};
    btDbvtBroadphase overlapBroadphase;
    OverlapWorld overlap{&overlapDispatcher, &overlapBroadphase, &overlapConfig};

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
};

// ---------------------------------------------------------------------------------------------
// Lifetime

PhysicsWorld& PhysicsWorld::Instance() {
    if (!g_world) {
        // Creating the world also ties it to the frame: Step runs in the Physics phase and Reset
        // runs with the engine's reset. The lambda looks up g_world when called instead of
        // capturing a pointer.
        Engine::AddResetHook(&PhysicsWorld::Reset);
        g_world = std::make_unique<PhysicsWorld>();
        g_world->hook_ = FrameLoop::Instance().AddHook(FramePhase::Physics, [](float dt) {
            if (g_world) g_world->Step(dt);
        });
    }
    return *g_world;
}

PhysicsWorld* PhysicsWorld::Current() {
    // Unlike Instance, this does not create a world; it returns null when there is none.
    return g_world.get();
}

void PhysicsWorld::Reset() {
    if (!g_world) return;
    // The frame hook is removed while the world that stores its id still exists.
    FrameLoop::Instance().RemoveHook(g_world->hook_);
    g_world.reset();
}

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<BulletWorlds>()) {
    bt_->dynamics.setGravity(Bt(gravity_));
    // Many shapes move a little every frame: finding their pairs tree against tree once per
    // step is cheaper than one tree query per moved shape.
    bt_->overlapBroadphase.m_deferedcollide = true;
}

PhysicsWorld::~PhysicsWorld() {
    Teardown();
}

// Bullet's worlds touch their objects when they go, so everything leaves them first; the
// components keep their Bullet objects and free them when they are destroyed.
void PhysicsWorld::Teardown() {
    // Joints go first because their constraints refer to bodies, then colliders, then bodies.
    // Clearing world_ makes a later Remove from the component return at once. No exit callbacks
    // are sent for pairs still touching.
    for (CharacterJoint* j : joints_) {
        DestroyJoint(*j);
        j->world_ = nullptr;
    }
    joints_.clear();
    for (Collider* c : colliders_) {
        Detach(*c);
        if (InWorld(c->probe_.get())) {
            bt_->overlap.Forget(c->probe_.get());
            bt_->overlap.removeCollisionObject(c->probe_.get());
        }
        c->world_ = nullptr;
    }
    colliders_.clear();
    for (Rigidbody* b : bodies_) {
        RemoveBodyFromWorld(*b);
        b->world_ = nullptr;
    }
    bodies_.clear();
    pairs_.clear();
    pendingExits_.clear();
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    gravity_ = g;
    // Bullet passes the new value on to bodies, skipping those flagged BT_DISABLE_WORLD_GRAVITY,
    // which ConfigureBody sets for kinematic bodies and bodies without gravity.
    bt_->dynamics.setGravity(Bt(g));
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::Add(Collider& c) {
    // Registers a collider: builds its shape, places the probe at its present pose, then attaches
    // it to a body or to the static geometry. Adding it twice does nothing.
    if (c.world_ == this) return;
    c.world_ = this;
    colliders_.push_back(&c);
    c.tf_ = &c.transform();
    Transform& t = *c.tf_;
    const glm::vec3 scale = t.lossyScale();
    // Comes first because it creates the probe used below and stores the scale.
    RebuildShape(c, scale);
    const glm::quat r = t.rotation();
    c.endRot_ = c.prevRot_ = r;
    // The centre is local, so it is scaled and then rotated: centre (0,1,0) on an unrotated object
    // of scale 2 lies 2 units above its position. Equal previous and end poses mean no movement
    // yet.
    c.endPos_ = c.prevPos_ = t.position() + r * (c.center * scale);
    // The pose is set before the probe enters the world, since Bullet computes the initial bounds
    // when an object is added.
    c.probe_->setWorldTransform(Pose(c.endPos_, c.endRot_));
    // Where a new shape first appears is a placement, not a move: it is not swept there.
    c.justAdded_ = true;
    PlaceInOverlapWorld(c);
    Attach(c);
}

void PhysicsWorld::Remove(Collider& c, bool raiseExits) {
    if (c.world_ != this) return;
    // Exits are queued as references to both colliders before the pairs are erased. Pairs whose
    // enter was not sent get no exit. Pairs have to go here, because they also hold raw pointers
    // to the collider.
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
    // During a dispatch the queue is left to the running loop, which flushes it after the current
    // callback returns; otherwise the exits are sent now.
    if (raiseExits && !dispatching_) FlushExits();
}

void PhysicsWorld::RebuildShape(Collider& c, const glm::vec3& scale) {
    // Rebuilds when the collider's key, taken from its settings and scale, differs from the one
    // last built. ReadPoses calls this for each collider on every step, so the unchanged case has
    // to stay cheap.
    const Collider::ShapeKey key = c.KeyFor(scale);
    if (c.shape_ && key == c.key_) return;
    // Remembers which worlds the objects were in. They leave before the old shape is replaced and
    // return afterwards, so that Bullet holds no pointer to a shape that is gone and computes
    // fresh bounds and pairs.
    const bool probeIn = InWorld(c.probe_.get());
    const bool solidIn = InWorld(c.solid_.get());
    if (probeIn) {
        bt_->overlap.Forget(c.probe_.get());
        bt_->overlap.removeCollisionObject(c.probe_.get());
    }
    if (solidIn) bt_->dynamics.removeCollisionObject(c.solid_.get());
    // The body's compound also points to the old shape. It is taken out here, and the dirty flag
    // makes ConfigureBody add the new one.
    if (c.inCompound_ && c.body_ && c.shape_) {
        c.body_->compound_->removeChildShape(c.shape_.get());
        c.body_->compoundDirty_ = true;
    }
    c.shape_ = c.CreateShape(scale);
    c.key_ = key;
    c.scale_ = scale;
    c.sweepStep_ = c.SweepStep(scale);
    if (!c.probe_) {
        // The probe is created once and then kept across shape changes. The flag marks it as
        // producing no contact response, since it exists for detection alone.
        c.probe_ = std::make_unique<btCollisionObject>();
        c.probe_->setUserPointer(&c);
        c.probe_->setCollisionFlags(c.probe_->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    c.probe_->setCollisionShape(c.shape_.get());
    if (c.solid_) c.solid_->setCollisionShape(c.shape_.get());
    // Returning through PlaceInOverlapWorld also picks up the current trigger flag.
    if (probeIn) PlaceInOverlapWorld(c);
    if (solidIn)
        bt_->dynamics.addCollisionObject(
            c.solid_.get(), btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void PhysicsWorld::PlaceInOverlapWorld(Collider& c) {
    // Group and mask are given to Bullet when an object is added, so changing the trigger flag
    // takes a removal and a new insertion. builtTrigger_ records the flag in use, for ReadPoses to
    // compare.
    if (InWorld(c.probe_.get())) {
        bt_->overlap.Forget(c.probe_.get());
        bt_->overlap.removeCollisionObject(c.probe_.get());
    }
    c.builtTrigger_ = c.isTrigger;
    const int group = c.isTrigger ? kTriggerGroup : kSolidGroup;
    const int mask =
        c.isTrigger ? (kTriggerGroup | kSolidGroup | kQueryGroup) : (kTriggerGroup | kQueryGroup);
    bt_->overlap.addCollisionObject(c.probe_.get(), group, mask);
}

void PhysicsWorld::PlaceSolid(Collider& c) {
    if (!c.solid_) {
        c.solid_ = std::make_unique<btCollisionObject>();
        c.solid_->setUserPointer(&c);
    }
    // Shape and pose are refreshed even when the object is already in the world. The static filter
    // used below leaves out other static objects, which do not move each other.
    c.solid_->setCollisionShape(c.shape_.get());
    c.solid_->setWorldTransform(Pose(c.endPos_, c.endRot_));
    if (!InWorld(c.solid_.get()))
        bt_->dynamics.addCollisionObject(
            c.solid_.get(), btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void PhysicsWorld::Attach(Collider& c) {
    // A Rigidbody counts only while it is registered with this world. Remove(Rigidbody) relies on
    // that: it clears the body's world_ first, so its colliders come out of Attach as bodiless.
    Rigidbody* rb = c.GetComponent<Rigidbody>();
    if (rb && rb->world_ != this) rb = nullptr;
    c.body_ = rb;
    const bool mesh = dynamic_cast<MeshCollider*>(&c) != nullptr;
    // A trigger remembers its body, so its probe can follow it, but adds nothing solid to the
    // dynamics world.
    if (c.isTrigger) return;
    // Non-mesh shapes become children of the body's compound, added at the next ConfigureBody.
    // Mesh colliders are placed as static solids even when the object has a body.
    if (rb && !mesh) {
        c.inCompound_ = true;
        rb->compoundDirty_ = true;
    } else {
        PlaceSolid(c);
    }
}

void PhysicsWorld::Detach(Collider& c) {
    // Undoes Attach in whichever form it took, and does nothing for a collider that has no body
    // and no solid. The probe stays in the overlap world, so touching pairs survive a
    // reattachment.
    if (c.inCompound_ && c.body_ && c.body_->compound_ && c.shape_) {
        c.body_->compound_->removeChildShape(c.shape_.get());
        c.body_->compoundDirty_ = true;
    }
    c.inCompound_ = false;
    if (InWorld(c.solid_.get())) bt_->dynamics.removeCollisionObject(c.solid_.get());
    c.body_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::Add(Rigidbody& b) {
    // Registers a body and makes its Bullet objects on first use. It does not enter the dynamics
    // world here; the next ConfigureBody puts it there, once its compound has been filled.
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
    // All remembered poses start at the transform, so the body neither seems to have moved nor to
    // have been moved by game code. Velocities are cleared too, as the Bullet body may be left
    // over from an earlier registration.
    b.endPos_ = b.startPos_ = b.writtenPos_ = t.position();
    b.endRot_ = b.startRot_ = b.writtenRot_ = t.rotation();
    const btTransform pose = Pose(b.endPos_, b.endRot_);
    b.body_->setWorldTransform(pose);
    b.body_->setInterpolationWorldTransform(pose);
    b.body_->setLinearVelocity(btVector3(0, 0, 0));
    b.body_->setAngularVelocity(btVector3(0, 0, 0));
    b.compoundDirty_ = true;
    b.builtMass_ = -1.0f;
    // Colliders registered before the body stand as static geometry or free triggers; attaching
    // them again hands them to this body.
    ReattachColliders(b);
}

void PhysicsWorld::Remove(Rigidbody& b, bool reattach) {
    if (b.world_ != this) return;
    // Constraints refer to the body, so those that use it are destroyed before it leaves.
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

void PhysicsWorld::ReattachColliders(Rigidbody& b) {
    for (Collider* c : colliders_)
        if (&c->gameObject() == &b.gameObject()) {
            // Detach has to come first: it removes the static solid or the compound child that the
            // old attachment left behind.
            Detach(*c);
            Attach(*c);
        }
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& b) {
    if (!b.inWorld_) return;
    // Takes out the constraints on this body but keeps them alive, so that ReaddJoints can put
    // them back when ConfigureBody takes a body out and in again.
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
    // A kinematic body is filtered like static geometry: it meets simulated bodies, but not static
    // objects or other kinematic bodies.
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
    // Joints return after the body does, as each needs both of its ends in the world.
    ReaddJoints(b);
}

void PhysicsWorld::ConfigureBody(Rigidbody& b) {
    const bool kin = b.isKinematic;
    // Three levels of change, from costly to cheap: a new shape, a kinematic switch or a missing
    // body means leaving and re-entering the world; a changed mass or gravity flag resets the
    // properties; otherwise just the damping is applied. With nothing changed the function
    // returns.
    const bool readd = b.compoundDirty_ || kin != b.builtKinematic_ || !b.inWorld_;
    const bool props = readd || b.mass != b.builtMass_ || b.useGravity != b.builtGravity_;
    if (!props && b.drag == b.builtDrag_ && b.angularDrag == b.builtAngularDrag_) return;
    btRigidBody& body = *b.body_;
    if (readd) RemoveBodyFromWorld(b);
    if (b.compoundDirty_) {
        // The compound is emptied and refilled from the colliders attached to this body. Their
        // shapes belong to the colliders; the compound only points to them.
        btCompoundShape& cs = *b.compound_;
        while (cs.getNumChildShapes() > 0) cs.removeChildShapeByIndex(cs.getNumChildShapes() - 1);
        b.hasSolid_ = false;
        b.sweepStep_ = 0.05f;
        bool first = true;
        for (Collider* c : colliders_)
            if (c->body_ == &b && c->inCompound_) {
                btTransform local;
                local.setIdentity();
                // Children sit at their scaled centre, because the Bullet body carries position
                // and rotation but no scale.
                local.setOrigin(Bt(c->center * c->scale_));
                cs.addChildShape(local, c->shape_.get());
                // Keeps the smallest step among the children, so the body's step is set by its
                // thinnest part: 0.5 and 0.1 give 0.1.
                b.sweepStep_ = first ? c->sweepStep_ : std::min(b.sweepStep_, c->sweepStep_);
                first = false;
                b.hasSolid_ = true;
            }
        if (!b.hasSolid_) {
            btTransform local;
            local.setIdentity();
            cs.addChildShape(local, b.placeholder_.get());
        }
        body.setCollisionShape(&cs);
        b.compoundDirty_ = false;
    }
    if (props) {
        int flags = body.getCollisionFlags();
        // Mass 0 and the kinematic flag tell Bullet that the body is moved from outside. It is
        // kept from falling asleep, so that its movement continues to act on others.
        if (kin) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0.0f, btVector3(0, 0, 0));
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet reads a mass of 0 as immovable, so a simulated body gets at least 0.0001.
            const float m = std::max(b.mass, 1e-4f);
            // Fallback inertia for a body without solid colliders; otherwise it is computed from
            // the compound.
            btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);
            if (b.hasSolid_) b.compound_->calculateLocalInertia(m, inertia);
            body.setMassProps(m, inertia);
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
        }
        body.updateInertiaTensor();
        // This has to follow setMassProps, because Bullet stores gravity as a force computed from
        // the current mass. The flag keeps the world from overwriting the body's own choice when
        // the body is added or the world's gravity changes.
        if (b.useGravity && !kin) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(Bt(gravity_));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        // After a switch between kinematic and simulated, movement is measured from the present
        // pose and not from one remembered under the other mode.
        if (kin != b.builtKinematic_) {
            b.startPos_ = b.endPos_ = b.transform().position();
            b.startRot_ = b.endRot_ = b.transform().rotation();
        }
        b.builtKinematic_ = kin;
        b.builtMass_ = b.mass;
        b.builtGravity_ = b.useGravity;
    }
    // Bullet's damping is the share of velocity lost per second, while drag is a decay rate. Drag
    // 1 gives 1 - exp(-1), about 0.63, leaving 37 percent after a second; negative drag counts as
    // 0.
    auto damping = [](float d) {
        return std::clamp(1.0f - std::exp(-std::max(d, 0.0f)), 0.0f, 1.0f);
    };
    body.setDamping(damping(b.drag), damping(b.angularDrag));
    b.builtDrag_ = b.drag;
    b.builtAngularDrag_ = b.angularDrag;
    if (readd) AddBodyToWorld(b);
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld::Add(CharacterJoint& j) {
    // Just registers the joint. The constraint is built by SyncJoint in a later Flush, when both
    // bodies are in the world.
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

void PhysicsWorld::DestroyJoint(CharacterJoint& j) {
    if (!j.constraint_) return;
    // The constraint leaves the world before it is freed. The joint itself stays registered, so
    // SyncJoint can build it anew.
    if (j.inWorld_) bt_->dynamics.removeConstraint(j.constraint_.get());
    j.inWorld_ = false;
    j.constraint_.reset();
    j.builtSelf_ = j.builtOther_ = nullptr;
}

void PhysicsWorld::ReaddJoints(Rigidbody& b) {
    for (CharacterJoint* j : joints_) {
        if (!j->constraint_ || j->inWorld_) continue;
        if (j->builtSelf_ != &b && j->builtOther_ != &b) continue;
        // Waits until both ends are back; when two joined bodies are re-added one after the other,
        // the second one brings the joint back. A joint without a second body is tied to the world
        // and needs only its own.
        if (!j->builtSelf_->inWorld_ || (j->builtOther_ && !j->builtOther_->inWorld_)) continue;
        bt_->dynamics.addConstraint(j->constraint_.get(), !j->enableCollision);
        j->inWorld_ = true;
    }
}

void PhysicsWorld::BuildJoint(CharacterJoint& j) {
    // Builds the constraint if both ends are ready and otherwise returns without one, in which
    // case SyncJoint tries again at the next step. The warning about a missing Rigidbody is given
    // once per joint.
    Rigidbody* self = j.GetComponent<Rigidbody>();
    Rigidbody* other = j.connectedBody.Get();
    if (!self && !j.warned_) {
        j.warned_ = true;
        Debug::LogWarning(fmt::format(
            "physics: CharacterJoint on {} needs a Rigidbody on the same object; it does nothing",
            j.gameObject().Path()));
    }
    if (!self || self->world_ != this || !self->inWorld_) return;
    if (other && (other->world_ != this || !other->inWorld_)) return;
    // A joint connecting a body to itself is not built.
    if (other == self) return;

    // Builds three perpendicular unit axes: twist along x, the first swing along y, the second
    // along z. With axis (1,0,0) and swingAxis (1,1,0), removing the part along the axis leaves
    // (0,1,0), and the third axis is (0,0,1). A zero axis falls back to x.
    const glm::vec3 ax = glm::length(j.axis) > 1e-6f ? glm::normalize(j.axis) : glm::vec3(1, 0, 0);
    glm::vec3 sw = j.swingAxis - glm::dot(j.swingAxis, ax) * ax;
    if (glm::length(sw) < 1e-6f) {
        // The swing axis was zero or parallel to the twist axis. Y replaces it, or z when the
        // twist axis is itself close to y, so that something perpendicular remains.
        sw = std::fabs(ax.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        sw = sw - glm::dot(sw, ax) * ax;
    }
    sw = glm::normalize(sw);
    const glm::vec3 third = glm::cross(ax, sw);
    // The constructor takes the matrix row by row, so the three axes stand in its columns.
    btMatrix3x3 basis(ax.x, sw.x, third.x, ax.y, sw.y, third.y, ax.z, sw.z, third.z);
    const btTransform frameSelf(basis, Bt(j.anchor * self->transform().lossyScale()));
    const btTransform world = self->body_->getWorldTransform() * frameSelf;
    if (other) {
        // Expresses the same joint frame relative to the other body, so the joint is relaxed in
        // the pose the bodies have at this moment. An explicit connected anchor replaces the
        // position but not the orientation.
        btTransform frameOther = other->body_->getWorldTransform().inverse() * world;
        if (!j.autoConfigureConnectedAnchor)
            frameOther.setOrigin(Bt(j.connectedAnchor * other->transform().lossyScale()));
        j.constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(
            *other->body_, *self->body_, frameOther, frameSelf, RO_XYZ);
    } else {
        j.constraint_ =
            std::make_unique<btGeneric6DofSpring2Constraint>(*self->body_, frameSelf, RO_XYZ);
    }
    // Equal lower and upper limits of 0 lock the three linear axes, leaving rotation as the only
    // freedom.
    j.constraint_->setLinearLowerLimit(btVector3(0, 0, 0));
    j.constraint_->setLinearUpperLimit(btVector3(0, 0, 0));
    // Set before SyncJoint is called, which would otherwise take the bodies for changed and
    // rebuild the joint.
    j.builtSelf_ = self;
    j.builtOther_ = other;
    j.appliedLow_.limit = j.appliedHigh_.limit = 1e9f;  // forces SyncJoint to apply
    SyncJoint(j);
    bt_->dynamics.addConstraint(j.constraint_.get(), !j.enableCollision);
    j.inWorld_ = true;
}

void PhysicsWorld::SyncJoint(CharacterJoint& j) {
    // Brings the constraint in line with the component: builds it when missing, rebuilds it when
    // either body has changed, and otherwise applies new limits.
    if (!j.constraint_) {
        BuildJoint(j);
        return;
    }
    if (j.connectedBody.Get() != j.builtOther_ || j.GetComponent<Rigidbody>() != j.builtSelf_) {
        DestroyJoint(j);
        BuildJoint(j);
        return;
    }
    if (j.appliedLow_ == j.lowTwistLimit && j.appliedHigh_ == j.highTwistLimit &&
        j.appliedSwing1_ == j.swing1Limit && j.appliedSwing2_ == j.swing2Limit)
        return;
    // Taking the smaller and the larger value accepts twist limits given in either order. With -20
    // and 70 degrees, the mirrored range handed to Bullet below is -70 to 20.
    const float lo = glm::radians(std::min(j.lowTwistLimit.limit, j.highTwistLimit.limit));
    const float hi = glm::radians(std::max(j.lowTwistLimit.limit, j.highTwistLimit.limit));
    const float s1 = glm::radians(std::fabs(j.swing1Limit.limit));
    const float s2 = glm::radians(std::fabs(j.swing2Limit.limit));
    // Bullet measures the connected frame against this one; the limits are about this body
    // turning against the connected one, hence the mirrored twist range.
    j.constraint_->setAngularLowerLimit(btVector3(-hi, -s1, -s2));
    j.constraint_->setAngularUpperLimit(btVector3(-lo, s1, s2));
    // Indices 0 to 2 are the linear axes, so the angular ones are 3 for twist and 4 and 5 for the
    // swings. Both twist limits share one axis, so the greater bounciness applies.
    j.constraint_->setBounce(3, std::max(j.lowTwistLimit.bounciness, j.highTwistLimit.bounciness));
    j.constraint_->setBounce(4, j.swing1Limit.bounciness);
    j.constraint_->setBounce(5, j.swing2Limit.bounciness);
    j.appliedLow_ = j.lowTwistLimit;
    j.appliedHigh_ = j.highTwistLimit;
    j.appliedSwing1_ = j.swing1Limit;
    j.appliedSwing2_ = j.swing2Limit;
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::Flush() {
    // Bodies come first, because BuildJoint needs them in the dynamics world.
    for (Rigidbody* b : bodies_) ConfigureBody(*b);
    for (CharacterJoint* j : joints_) SyncJoint(*j);
}

bool PhysicsWorld::FollowsBody(const Collider& c) const {
    // True when the simulation, not the transform, decides where the collider is. It uses the
    // kinematic flag last applied to Bullet, so an edit made since then does not count until
    // ConfigureBody has run.
    return c.body_ && c.body_->inWorld_ && !c.body_->builtKinematic_;
}

// Reads where everything should be at the end of this frame and returns how many substeps the
// frame needs: one per maxSubstep, and enough that no simulated body moves further than half
// its smallest extent in one. Shapes moved by their transforms that far are swept instead.
int PhysicsWorld::ReadPoses(float dt) {
    float need = 0.0f;
    fast_.clear();
    bool reshaped = false;
    for (Collider* cp : colliders_) {
        Collider& c = *cp;
        const Transform& t = *c.tf_;
        // Edits since the last step: size, centre or scale, and the trigger flag.
        RebuildShape(c, t.lossyScale());
        if (c.isTrigger != c.builtTrigger_) {
            // A changed trigger flag changes both worlds: the probe needs other filters, and the
            // solid part has to appear or vanish.
            Detach(c);
            PlaceInOverlapWorld(c);
            Attach(c);
        }
        reshaped = reshaped || (c.body_ && c.body_->compoundDirty_);
        if (FollowsBody(c)) {
            // Distance the body covers this frame at its current speed. At 12 units per second and
            // dt 0.02 that is 0.24; with a step size of 0.1 it asks for 2.4, rounded up to 3
            // substeps below.
            const float v = c.body_->body_->getLinearVelocity().length() * dt;
            if (c.sweepStep_ > 0.0f) need = std::max(need, v / c.sweepStep_);
            continue;
        }
        const glm::quat r = t.rotation();
        // The last end pose becomes the start of this frame's movement, for PlaceDriven and Sweep
        // to work from.
        c.prevPos_ = c.endPos_;
        c.prevRot_ = c.endRot_;
        c.endRot_ = r;
        c.endPos_ = t.position() + r * (c.center * c.scale_);
        // Placed at the target now; with several substeps PlaceDriven walks there instead.
        if (c.endPos_ != c.prevPos_ || c.endRot_ != c.prevRot_) {
            const btTransform pose = Pose(c.endPos_, c.endRot_);
            c.probe_->setWorldTransform(pose);
            bt_->overlap.Moved(c.probe_.get());
            if (InWorld(c.solid_.get())) c.solid_->setWorldTransform(pose);
        }
        // Moved further than half its size: sampling could miss a thin volume, so this one
        // is swept along its path as well (cheaper than splitting the step for everybody).
        if (c.sweepStep_ > 0.0f && !c.justAdded_ &&
            glm::length(c.endPos_ - c.prevPos_) > c.sweepStep_ && c.shape_->isConvex())
            fast_.push_back(&c);
        c.justAdded_ = false;
    }
    // Flush ran before the shapes were re-read, so bodies whose colliders changed in the loop
    // above are configured again before simulating.
    if (reshaped)
        for (Rigidbody* b : bodies_)
            if (b->compoundDirty_) ConfigureBody(*b);
    dynamic_.clear();
    for (Rigidbody* bp : bodies_) {
        Rigidbody& b = *bp;
        if (!b.inWorld_) continue;
        const Transform& t = b.transform();
        const glm::vec3 p = t.position();
        const glm::quat r = t.rotation();
        if (b.builtKinematic_) {
            b.startPos_ = b.endPos_;
            b.startRot_ = b.endRot_;
            b.endPos_ = p;
            b.endRot_ = r;
            // Sets the final pose for a frame of one substep; with more, PlaceDriven moves the
            // body through the stages between startPos_ and endPos_.
            b.body_->setWorldTransform(Pose(p, r));
            continue;
        }
        // Game code moved a simulated body: it jumps there, keeping its velocity.
        if (glm::length(p - b.writtenPos_) > 1e-4f ||
            std::fabs(glm::dot(r, b.writtenRot_)) < 1.0f - 1e-6f) {
            // The check above compares with the pose last written by the simulation. It uses the
            // absolute dot product because q and -q are the same rotation. Setting the
            // interpolation pose as well keeps Bullet from seeing the jump as movement.
            const btTransform pose = Pose(p, r);
            b.body_->setWorldTransform(pose);
            b.body_->setInterpolationWorldTransform(pose);
            b.body_->activate(true);
            b.writtenPos_ = p;
            b.writtenRot_ = r;
        }
        dynamic_.push_back(&b);
    }
    // Parents first, so that writing a child's world pose is not undone by its parent's.
    std::stable_sort(dynamic_.begin(), dynamic_.end(), [](Rigidbody* x, Rigidbody* y) {
        return Depth(x->transform()) < Depth(y->transform());
    });
    // The small subtraction keeps rounding from adding a substep: 0.04 / 0.02 computed as 2.00001
    // still gives 2. A dt of 0 gives 1.
    int n = std::max(1, static_cast<int>(std::ceil(dt / std::max(maxSubstep, 1e-4f) - 1e-4f)));
    n = std::max(n, static_cast<int>(std::ceil(need)));
    // maxSubsteps has the last word, so a very fast body may move further per substep than its
    // step size asks for.
    return std::clamp(n, 1, std::max(1, maxSubsteps));
}

void PhysicsWorld::PlaceDriven(float f, bool last) {
    // Moves transform-driven colliders and kinematic bodies to the fraction f of their path for
    // one substep. The last substep uses the end pose itself, so no interpolation error remains.
    for (Collider* cp : colliders_) {
        Collider& c = *cp;
        if (FollowsBody(c)) continue;
        if (c.endPos_ == c.prevPos_ && c.endRot_ == c.prevRot_) continue;
        const glm::vec3 p = last ? c.endPos_ : glm::mix(c.prevPos_, c.endPos_, f);
        const glm::quat r = last ? c.endRot_ : glm::slerp(c.prevRot_, c.endRot_, f);
        const btTransform pose = Pose(p, r);
        c.probe_->setWorldTransform(pose);
        bt_->overlap.Moved(c.probe_.get());
        if (InWorld(c.solid_.get())) c.solid_->setWorldTransform(pose);
    }
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || !b->builtKinematic_) continue;
        const glm::vec3 p = last ? b->endPos_ : glm::mix(b->startPos_, b->endPos_, f);
        const glm::quat r = last ? b->endRot_ : glm::slerp(b->startRot_, b->endRot_, f);
        b->body_->setWorldTransform(Pose(p, r));
    }
}

void PhysicsWorld::WriteBackBodies() {
    for (Rigidbody* b : dynamic_) {
        const btTransform& tr = b->body_->getWorldTransform();
        const glm::vec3 p = Glm(tr.getOrigin());
        const glm::quat r = glm::normalize(Glm(tr.getRotation()));
        Transform& t = b->transform();
        // dynamic_ is sorted with parents first, so a child's world pose is written after its
        // parent has moved.
        t.SetPosition(p);
        t.SetRotation(r);
        // Read back from the transform instead of keeping p and r: passing through the parent can
        // change the last digits, and ReadPoses would take a difference for a move by game code.
        b->writtenPos_ = t.position();
        b->writtenRot_ = t.rotation();
    }
    for (Collider* cp : colliders_) {
        Collider& c = *cp;
        if (!FollowsBody(c)) continue;
        const btTransform& tr = c.body_->body_->getWorldTransform();
        btTransform local;
        local.setIdentity();
        local.setOrigin(Bt(c.center * c.scale_));
        // Carries the body's pose over to the probes of its colliders, so that the next Detect
        // tests them where the simulation put them. Equal start and end poses mean these shapes
        // have no driven path of their own.
        const btTransform pose = tr * local;
        c.probe_->setWorldTransform(pose);
        bt_->overlap.Moved(c.probe_.get());
        c.endPos_ = c.prevPos_ = Glm(pose.getOrigin());
        c.endRot_ = c.prevRot_ = Glm(pose.getRotation());
    }
}

void PhysicsWorld::Step(float dt) {
    // A callback that leads back into Step is ignored; the running step finishes first.
    if (stepping_) return;
    stepping_ = true;
    Flush();
    // A negative dt counts as 0. There is still one pass then, so overlaps are detected, but
    // nothing is simulated.
    const int n = ReadPoses(std::max(dt, 0.0f));
    lastSubsteps_ = n;
    const float h = std::max(dt, 0.0f) / static_cast<float>(n);
    for (Rigidbody* b : dynamic_) {
        btRigidBody& body = *b->body_;
        // Velocity changes are applied once per step, in contrast to the forces below, which are
        // applied in each substep.
        if (b->deltaV_ != glm::vec3(0.0f) || b->deltaW_ != glm::vec3(0.0f)) {
            body.setLinearVelocity(body.getLinearVelocity() + Bt(b->deltaV_));
            body.setAngularVelocity(body.getAngularVelocity() + Bt(b->deltaW_));
            body.activate(true);
        }
    }
    startKeys_.clear();
    // Remembers the pairs that existed before the step, so RaiseSweptPairs does not report them as
    // brief contacts.
    for (const Pair& p : pairs_) startKeys_.push_back({p.ka, p.kb});
    stepEntered_.clear();
    swept_.clear();
    // Sweeps just collect hits here; their callbacks wait until the substeps are done and it is
    // known which pairs Detect has reported.
    for (Collider* c : fast_) Sweep(*c);
    for (int i = 1; i <= n; ++i) {
        if (n > 1) PlaceDriven(static_cast<float>(i) / static_cast<float>(n), i == n);
        if (!dynamic_.empty() && h > 0.0f) {
            for (Rigidbody* b : dynamic_) {
                // Bullet clears forces after each stepSimulation, so they are applied again to act
                // over the whole frame.
                if (b->force_ != glm::vec3(0.0f)) b->body_->applyCentralForce(Bt(b->force_));
                if (b->torque_ != glm::vec3(0.0f)) b->body_->applyTorque(Bt(b->torque_));
            }
            // One internal step of exactly h: the fixed step equals the time passed, so Bullet
            // leaves no remainder to interpolate.
            bt_->dynamics.stepSimulation(h, 1, h);
            WriteBackBodies();
        }
        Detect();
    }
    RaiseSweptPairs();
    for (Rigidbody* b : bodies_) b->force_ = b->torque_ = b->deltaV_ = b->deltaW_ = glm::vec3(0.0f);
    for (Rigidbody* b : bodies_) {
        b->startPos_ = b->endPos_;
        b->startRot_ = b->endRot_;
    }
    stepping_ = false;
}

// Lets queries between steps see transforms that have moved since. It sends no callbacks and
// leaves the remembered poses alone, so the next ReadPoses still notices the movement. The size is
// the one last built; bodies under simulation are left out.
void PhysicsWorld::SyncTransforms() {
    for (Collider* cp : colliders_) {
        Collider& c = *cp;
        if (FollowsBody(c)) continue;
        const Transform& t = c.transform();
        const glm::quat r = t.rotation();
        const btTransform pose = Pose(t.position() + r * (c.center * c.scale_), r);
        c.probe_->setWorldTransform(pose);
        bt_->overlap.Moved(c.probe_.get());
        if (InWorld(c.solid_.get())) c.solid_->setWorldTransform(pose);
    }
    bt_->overlap.updateAabbs();
}

// ---------------------------------------------------------------------------------------------
// Overlaps and their callbacks

void PhysicsWorld::Detect() {
    // Finds the trigger pairs touching now, compares them with the last result and sends exits,
    // then enters.
    btDispatcher& d = bt_->overlapDispatcher;
    // Contacts from earlier steps must not vouch for this one.
    for (int i = 0; i < d.getNumManifolds(); ++i) d.getManifoldByIndexInternal(i)->clearManifold();
    bt_->overlap.performDiscreteCollisionDetection();
    current_.clear();
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        bool touching = false;
        // Bullet also reports contacts that are close but still apart, with a positive distance.
        // Only real penetration, a negative distance, counts as touching.
        for (int k = 0; k < m->getNumContacts() && !touching; ++k)
            touching = m->getContactPoint(k).getDistance() < 0.0f;
        if (!touching) continue;
        Collider* a = ColliderOf(m->getBody0());
        Collider* b = ColliderOf(m->getBody1());
        // Pairs without a trigger raise no callbacks, and neither does a contact that lacks a
        // collider on one side.
        if (!a || !b || a == b || (!a->isTrigger && !b->isTrigger)) continue;
        // The older collider goes first, so a pair has one form whichever way Bullet reports it.
        // Sorting by creation order also makes the callback order independent of memory addresses.
        if (a->CreationOrder() > b->CreationOrder()) std::swap(a, b);
        current_.push_back({a->CreationOrder(), b->CreationOrder(), a, b, false, a, b});
    }
    auto less = [](const Pair& x, const Pair& y) {
        return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb;
    };
    std::sort(current_.begin(), current_.end(), less);
    current_.erase(
        std::unique(current_.begin(), current_.end(),
                    [](const Pair& x, const Pair& y) { return x.ka == y.ka && x.kb == y.kb; }),
        current_.end());
    scratchExits_.clear();
    scratchEnters_.clear();
    // Walks two sorted lists in step. With old pairs 1-2 and 3-4 and current pairs 1-2 and 5-6,
    // 3-4 becomes an exit, 5-6 an enter, and 1-2 keeps its entered flag.
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && less(pairs_[i], current_[j]))) {
            scratchExits_.push_back(pairs_[i++]);
        } else if (i == pairs_.size() || less(current_[j], pairs_[i])) {
            scratchEnters_.push_back(current_[j++]);
        } else {
            current_[j++].entered = pairs_[i++].entered;
        }
    }
    // The new list is in place before callbacks run, so a Remove inside a callback erases pairs
    // from the list that counts.
    pairs_.swap(current_);
    if (scratchExits_.empty() && scratchEnters_.empty()) return;

    dispatching_ = true;
    for (const Pair& p : scratchExits_) {
        // Callbacks may destroy colliders, so both sides are looked up through references, and the
        // exit is dropped if either is gone.
        Collider* a = p.ra.Get();
        Collider* b = p.rb.Get();
        if (!p.entered || !a || !b) continue;
        Send(*a, *b, false);
        Send(*b, *a, false);
        FlushExits();
    }
    for (const Pair& e : scratchEnters_) {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), e, less);
        // A callback earlier in this step may have taken one side out of the world.
        if (it == pairs_.end() || it->ka != e.ka || it->kb != e.kb || it->entered) continue;
        Collider* a = e.ra.Get();
        Collider* b = e.rb.Get();
        if (!a || !b) continue;
        // Set before the callbacks: if one of them removes a collider, Remove finds the pair
        // entered and queues the matching exit.
        it->entered = true;
        stepEntered_.push_back({e.ka, e.kb});
        Send(*a, *b, true);
        Send(*b, *a, true);
        FlushExits();
    }
    dispatching_ = false;
}

void PhysicsWorld::Send(Collider& self, Collider& other, bool enter) {
    // Works on a list of references, because a callback may add or destroy components of this
    // object. Those destroyed meanwhile are skipped, and those added meanwhile are not called.
    targets_.clear();
    for (const auto& c : self.gameObject().components()) targets_.emplace_back(c.get());
    for (size_t i = 0; i < targets_.size(); ++i) {
        Component* c = targets_[i].Get();
        if (!c) continue;
        // An exception is logged with the component's name and does not keep the remaining
        // components from being called.
        try {
            if (enter)
                c->OnTriggerEnter(other);
            else
                c->OnTriggerExit(other);
        } catch (const std::exception& e) {
            Debug::LogException(std::runtime_error(fmt::format(
                "{}.{} on {}: {}", c->TypeName(), enter ? "OnTriggerEnter" : "OnTriggerExit",
                c->gameObject().Path(), e.what())));
        }
    }
}

// Exits of colliders that left the world. Raised at once, or, inside a callback, as soon as the
// callback returns (the outer loop calls this again).
void PhysicsWorld::FlushExits() {
    // Remembers whether this call opened the dispatch, so that a nested call does not clear the
    // flag of the loop around it.
    const bool outer = !dispatching_;
    dispatching_ = true;
    for (size_t i = 0; i < pendingExits_.size(); ++i) {
        // Copied, and the loop goes by index, because callbacks may append further exits and make
        // the vector reallocate.
        const PendingExit e = pendingExits_[i];
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) continue;
        Send(*a, *b, false);
        Send(*b, *a, false);
    }
    pendingExits_.clear();
    if (outer) dispatching_ = false;
}

namespace {
// Collects the colliders along a sweep, leaving out the swept probe itself and pairs in which
// neither side is a trigger.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const btCollisionObject* s, bool t) : self(s), selfTrigger(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* c = ColliderOf(o);
        return o != self && c && (selfTrigger || c->isTrigger);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        if (Collider* c = ColliderOf(r.m_hitCollisionObject)) hits.push_back(c);
        return m_closestHitFraction;  // keep going: every hit along the path counts
    }
    const btCollisionObject* self;
    bool selfTrigger;
    std::vector<Collider*> hits;
};
}  // namespace

// What a fast shape passed through between its last pose and this one.
void PhysicsWorld::Sweep(Collider& c) {
    // The cast to a convex shape holds because ReadPoses puts only convex shapes into fast_.
    SweepCallback cb(c.probe_.get(), c.isTrigger);
    bt_->overlap.convexSweepTest(static_cast<const btConvexShape*>(c.shape_.get()),
                                 Pose(c.prevPos_, c.prevRot_), Pose(c.endPos_, c.endRot_), cb);
    for (Collider* o : cb.hits) {
        Collider* a = &c;
        Collider* b = o;
        if (a->CreationOrder() > b->CreationOrder()) std::swap(a, b);
        swept_.push_back({a->CreationOrder(), b->CreationOrder(), a, b, false, a, b});
    }
}

// Pairs touched only in passing during this step: enter and exit at once, in pair order.
void PhysicsWorld::RaiseSweptPairs() {
    // A pair qualifies if the sweep hit it but Detect did not report it: not touching before the
    // step, not entered during it, not touching now. A small shape that crosses a thin trigger
    // within one frame is the typical case.
    if (swept_.empty()) return;
    auto less = [](const Pair& x, const Pair& y) {
        return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb;
    };
    std::sort(swept_.begin(), swept_.end(), less);
    auto has = [](const std::vector<std::pair<uint64_t, uint64_t>>& v, const Pair& p) {
        return std::find(v.begin(), v.end(), std::make_pair(p.ka, p.kb)) != v.end();
    };
    dispatching_ = true;
    uint64_t lastA = 0, lastB = 0;
    for (const Pair& p : swept_) {
        // The same pair can be swept more than once, for instance from both sides; sorting puts
        // the copies next to each other, so comparing with the last one is enough.
        if (p.ka == lastA && p.kb == lastB) continue;
        lastA = p.ka;
        lastB = p.kb;
        Collider* a = p.ra.Get();
        Collider* b = p.rb.Get();
        // A callback for an earlier pair may have removed or destroyed one of these.
        if (!a || !b || a->world_ != this || b->world_ != this) continue;
        if (has(startKeys_, p) || has(stepEntered_, p)) continue;
        if (std::binary_search(pairs_.begin(), pairs_.end(), p, less)) continue;
        Send(*a, *b, true);
        Send(*b, *a, true);
        Send(*a, *b, false);
        Send(*b, *a, false);
        FlushExits();
    }
    dispatching_ = false;
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {
// Keeps the nearest hit among the colliders that pass the trigger and layer filter.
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

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* q, bool t, int m) : query(q), triggers(t), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != query && Accepts(ColliderOf(o), triggers, mask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A distance of exactly 0 counts as overlapping here, whereas Detect asks for penetration.
        if (cp.getDistance() > 0.0f) return 0;
        // The query may be on either side of the contact, so the other object is the one found.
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

// Gives queries a repeatable order and removes duplicates, since one collider can report several
// contact points. Sorting makes equal pointers neighbours, which unique needs.
std::vector<Collider*> Sorted(std::vector<Collider*> v) {
    std::sort(v.begin(), v.end(), [](const Collider* a, const Collider* b) {
        return a->CreationOrder() < b->CreationOrder();
    });
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}
}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, bool hitTriggers, int layerMask) const {
    // A direction without length or a distance that is zero, negative or NaN hits nothing. hit is
    // left untouched whenever the result is false.
    if (glm::length(direction) < 1e-12f || !(maxDistance > 0.0f)) return false;
    // The cap keeps the end point finite when the caller passes infinity.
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
    // The fraction is relative to the ray's actual length: 0.2 of a reach of 50 is a distance of
    // 10.
    hit.distance = cb.m_closestHitFraction * reach;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   bool hitTriggers, int layerMask) const {
    // A negative radius is taken as 0. Shape and query object live on the stack and are not added
    // to the world; contactTest only compares them with what is there.
    btSphereShape shape(std::max(radius, 0.0f));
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
    // Negative extents are mirrored to positive, and flat boxes get a minimal thickness.
    const glm::vec3 h = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape shape(Bt(h));
    // The collision margin is at most a quarter of the smallest half extent, so it cannot outgrow
    // a small box: 0.02 gives 0.005, and from 0.16 upwards it stays at 0.04.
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

}  // namespace platform
