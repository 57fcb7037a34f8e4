// PhysicsWorld: the world of the running engine, its Bullet worlds, and their teardown.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"

namespace engine {

using namespace physics_bullet;

namespace {
std::unique_ptr<PhysicsWorld> g_world;
}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    if (!g_world) {
        Engine::AddResetHook(&PhysicsWorld::Reset);
        g_world = std::make_unique<PhysicsWorld>();
        g_world->hook_ = FrameLoop::Instance().AddHook(FramePhase::Physics, [](float dt) {
            if (g_world) g_world->Step(dt);
        });
    }
    return *g_world;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_world.get();
}

void PhysicsWorld::Reset() {
    if (!g_world) return;
    FrameLoop::Instance().RemoveHook(g_world->hook_);
    g_world.reset();
}

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<BulletWorlds>()) {
    bt_->dynamics.setGravity(Bt(gravity_));
    // Many shapes move a little every frame: finding their pairs tree against tree once per
    // step is cheaper than one tree query per moved shape.
    bt_->overlapBroadphase.m_deferedcollide = true;
    // A moved shape that leaves its box in the tree is put back starting from where it was
    // taken out rather than from the root: the shapes of a level move together, and a shape's
    // new place is next to its old one. (Boxes grown ahead of a shape's way, Bullet's
    // m_prediction, put a lone moving shape back less often but make a chain's pieces pair
    // with their neighbours' boxes and cost it more than they save.)
    bt_->overlapBroadphase.m_sets[0].m_lkhd = 0;
}

PhysicsWorld::~PhysicsWorld() {
    Teardown();
}

// Bullet's worlds touch their objects when they go, so everything leaves them first; the
// components keep their Bullet objects and free them when they are destroyed.
void PhysicsWorld::Teardown() {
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
    bt_->dynamics.setGravity(Bt(g));
}

}  // namespace engine
