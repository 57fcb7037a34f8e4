// PhysicsWorld: the step (reading poses, substeps, writing bodies back).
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

// Bodies go first because BuildJoint refuses to connect bodies that are not in the world, and
// joints should see them as configured for this step.
void PhysicsWorld::Flush() {
    for (Rigidbody* b : bodies_) ConfigureBody(*b);
    for (CharacterJoint* j : joints_) SyncJoint(*j);
}

// True when the simulation decides the collider's pose. Otherwise the transform does, as with
// colliders that have no body or sit on a kinematic one.
bool PhysicsWorld::FollowsBody(const Collider& c) const {
    return c.body_ && c.body_->inWorld_ && !c.body_->builtKinematic_;
}

// Reads where everything should be at the end of this frame and returns how many substeps the
// frame needs: one per maxSubstep, and enough that no simulated body moves further than half
// its smallest extent in one. Shapes moved by their transforms that far are swept instead.
int PhysicsWorld::ReadPoses(float dt) {
    float need = 0.0f;
    fast_.clear();
    bool reshaped = false;
    const size_t count = colliders_.size();
    for (size_t i = 0; i < count; ++i) {
        Collider& c = *colliders_[i];
        const Transform& t = *c.tf_;
        // Edits since the last step: size, centre or scale, and the trigger flag.
        const glm::vec3 scale = t.lossyScale();
        if (!c.ShapeStands(scale)) RebuildShape(c, scale);
        if (c.isTrigger != c.builtTrigger_) {
            // Being a trigger affects how the collider is registered, so a changed flag takes it
            // out of its body and puts it back after the overlap world has been updated.
            Detach(c);
            PlaceInOverlapWorld(c);
            Attach(c);
        }
        reshaped = reshaped || (c.body_ && c.body_->compoundDirty_);
        if (FollowsBody(c)) {
            // This is the distance the body would cover in the frame. At a speed of 10 and a dt of
            // 0.02 it moves 0.2, so a sweepStep_ of 0.05 asks for 4 substeps.
            const float v = c.body_->body_->getLinearVelocity().length() * dt;
            if (c.sweepStep_ > 0.0f) need = std::max(need, v / c.sweepStep_);
            continue;
        }
        // Last frame's target becomes this frame's start. This comes before the early exit below,
        // so a shape at rest has equal poses and PlaceDriven skips it.
        c.prevPos_ = c.endPos_;
        c.prevRot_ = c.endRot_;
        // Most shapes do not move: their pose stands until their transform or centre changes.
        if (c.poseRead_ && c.poseChanges_ == t.PoseChanges() && c.poseCenter_ == c.center &&
            c.scale_ == c.poseScale_) {
            c.justAdded_ = false;
            continue;
        }
        const glm::quat r = t.rotation();
        c.endRot_ = r;
        // The centre is scaled first and then rotated into world space, because it is given in the
        // collider's local space.
        c.endPos_ = t.position() + r * (c.center * c.scale_);
        c.poseRead_ = true;
        c.poseChanges_ = t.PoseChanges();
        c.poseCenter_ = c.center;
        c.poseScale_ = c.scale_;
        // Placed at the target now; with several substeps PlaceDriven walks there instead.
        if (c.endPos_ != c.prevPos_ || c.endRot_ != c.prevRot_) {
            Place(*c.probe_, c.endPos_, c.endRot_);
            bt_->overlap.Moved(c.probe_.get());
            if (InWorld(c.solid_.get())) c.solid_->setWorldTransform(c.probe_->getWorldTransform());
        }
        // Moved further than half its size: sampling could miss a thin volume, so this one
        // is swept along its path as well (cheaper than splitting the step for everybody).
        if (c.sweepStep_ > 0.0f && !c.justAdded_ &&
            glm::length(c.endPos_ - c.prevPos_) > c.sweepStep_ && c.shape_->isConvex())
            fast_.push_back(&c);
        // Cleared only after the sweep test, since a collider just added has no real previous pose
        // and must not be swept from it.
        c.justAdded_ = false;
    }
    // Bodies with changed compounds are configured once, after the whole collider loop, however
    // many of their colliders changed.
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
            // A kinematic body keeps both its old and new pose, so that PlaceDriven can move it
            // gradually when the frame is split.
            b.startPos_ = b.endPos_;
            b.startRot_ = b.endRot_;
            b.endPos_ = p;
            b.endRot_ = r;
            b.body_->setWorldTransform(Pose(p, r));
            continue;
        }
        // Game code moved a simulated body: it jumps there, keeping its velocity.
        if (glm::length(p - b.writtenPos_) > 1e-4f ||
            std::fabs(glm::dot(r, b.writtenRot_)) < 1.0f - 1e-6f) {
            // The comparison uses small tolerances to ignore rounding, and the absolute value of
            // the dot product because q and -q are the same rotation.
            const btTransform pose = Pose(p, r);
            b.body_->setWorldTransform(pose);
            b.body_->setInterpolationWorldTransform(pose);
            b.body_->activate(true);
            // Remembering the new pose stops the next step from taking the same move for another
            // jump.
            b.writtenPos_ = p;
            b.writtenRot_ = r;
        }
        dynamic_.push_back(&b);
    }
    // Parents first, so that writing a child's world pose is not undone by its parent's.
    std::stable_sort(dynamic_.begin(), dynamic_.end(), [](Rigidbody* x, Rigidbody* y) {
        return Depth(x->transform()) < Depth(y->transform());
    });
    // One substep per maxSubstep, rounded up: a dt of 0.05 with a maxSubstep of 0.02 gives 2.5 and
    // so 3. The small subtraction keeps rounding noise just above a whole number from adding a
    // substep.
    int n = std::max(1, static_cast<int>(std::ceil(dt / std::max(maxSubstep, 1e-4f) - 1e-4f)));
    n = std::max(n, static_cast<int>(std::ceil(need)));
    // The cap wins over both demands. The result is at least 1, so overlaps are detected even when
    // dt is zero.
    return std::clamp(n, 1, std::max(1, maxSubsteps));
}

// Moves transform-driven shapes and kinematic bodies to fraction f of their path. With 4 substeps
// f is 0.25, 0.5, 0.75 and 1, and the last one uses the exact end pose to avoid interpolation
// error.
void PhysicsWorld::PlaceDriven(float f, bool last) {
    for (Collider* cp : colliders_) {
        Collider& c = *cp;
        if (FollowsBody(c)) continue;
        if (c.endPos_ == c.prevPos_ && c.endRot_ == c.prevRot_) continue;
        const glm::vec3 p = last ? c.endPos_ : glm::mix(c.prevPos_, c.endPos_, f);
        const glm::quat r = last ? c.endRot_ : glm::slerp(c.prevRot_, c.endRot_, f);
        Place(*c.probe_, p, r);
        bt_->overlap.Moved(c.probe_.get());
        if (InWorld(c.solid_.get())) c.solid_->setWorldTransform(c.probe_->getWorldTransform());
    }
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || !b->builtKinematic_) continue;
        const glm::vec3 p = last ? b->endPos_ : glm::mix(b->startPos_, b->endPos_, f);
        const glm::quat r = last ? b->endRot_ : glm::slerp(b->startRot_, b->endRot_, f);
        b->body_->setWorldTransform(Pose(p, r));
    }
}

// Copies simulated poses to the transforms, then moves the probes of the colliders on those
// bodies, so that the Detect that follows measures the new positions.
void PhysicsWorld::WriteBackBodies() {
    for (Rigidbody* b : dynamic_) {
        const btTransform& tr = b->body_->getWorldTransform();
        const glm::vec3 p = Glm(tr.getOrigin());
        const glm::quat r = glm::normalize(Glm(tr.getRotation()));
        Transform& t = b->transform();
        t.SetPosition(p);
        t.SetRotation(r);
        // Read back from the transform rather than taken from p and r, because a round trip
        // through a parent can change the last digits and ReadPoses compares against what the
        // transform returns.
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
        const btTransform pose = tr * local;
        c.probe_->setWorldTransform(pose);
        bt_->overlap.Moved(c.probe_.get());
        // Equal start and end poses leave no path to sweep or interpolate, should the collider
        // stop following its body.
        c.endPos_ = c.prevPos_ = Glm(pose.getOrigin());
        c.endRot_ = c.prevRot_ = Glm(pose.getRotation());
        // The cached pose no longer matches the transform, so ReadPoses has to read it afresh once
        // the collider is driven by its transform again.
        c.poseRead_ = false;
    }
}

void PhysicsWorld::Step(float dt) {
    // A callback that calls Step from within a step is ignored.
    if (stepping_) return;
    stepping_ = true;
    Flush();
    const int n = ReadPoses(std::max(dt, 0.0f));
    lastSubsteps_ = n;
    const float h = std::max(dt, 0.0f) / static_cast<float>(n);
    // Pending velocity changes are added once, before the substeps, so their effect does not
    // depend on how many there are.
    for (Rigidbody* b : dynamic_) {
        btRigidBody& body = *b->body_;
        if (b->deltaV_ != glm::vec3(0.0f) || b->deltaW_ != glm::vec3(0.0f)) {
            body.setLinearVelocity(body.getLinearVelocity() + Bt(b->deltaV_));
            body.setAngularVelocity(body.getAngularVelocity() + Bt(b->deltaW_));
            body.activate(true);
        }
    }
    // RaiseSweptPairs needs to know what touched before the step, and Detect is about to replace
    // pairs_.
    startKeys_.clear();
    for (const Pair& p : pairs_) startKeys_.push_back({p.ka, p.kb});
    stepEntered_.clear();
    swept_.clear();
    for (Collider* c : fast_) Sweep(*c);
    for (int i = 1; i <= n; ++i) {
        // With a single substep ReadPoses has already put everything at its target.
        if (n > 1) PlaceDriven(static_cast<float>(i) / static_cast<float>(n), i == n);
        if (!dynamic_.empty() && h > 0.0f) {
            // Bullet clears applied forces at the end of stepSimulation, so they are applied again
            // for each substep to act over the whole frame.
            for (Rigidbody* b : dynamic_) {
                if (b->force_ != glm::vec3(0.0f)) b->body_->applyCentralForce(Bt(b->force_));
                if (b->torque_ != glm::vec3(0.0f)) b->body_->applyTorque(Bt(b->torque_));
            }
            // The fixed step equals the time passed in, so Bullet does one step of h and does no
            // subdividing of its own.
            bt_->dynamics.stepSimulation(h, 1, h);
            WriteBackBodies();
        }
        Detect();
    }
    RaiseSweptPairs();
    // Forces last for one Step; game code has to add a continuous force again each time.
    for (Rigidbody* b : bodies_) b->force_ = b->torque_ = b->deltaV_ = b->deltaW_ = glm::vec3(0.0f);
    for (Rigidbody* b : bodies_) {
        b->startPos_ = b->endPos_;
        b->startRot_ = b->endRot_;
    }
    stepping_ = false;
}

// Brings transform-driven shapes up to date between steps, for queries. It leaves prevPos_ and
// endPos_ alone, so the next Step still sees the movement and can sweep it.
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
    // Queries find candidates by their bounds, so moved shapes would be missed without this.
    bt_->overlap.updateAabbs();
}

}  // namespace engine
