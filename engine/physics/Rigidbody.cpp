/*
 * Lets game code push and steer a body whose simulation belongs to PhysicsWorld. Enabling the
 * component registers it there, and disabling or destroying it takes it out. Forces and velocity
 * changes are collected in force_, torque_, deltaV_ and deltaW_, which PhysicsWorld::Step applies
 * and then clears. The setters write straight to the Bullet body when there is one, and the
 * getters add the pending change so that callers see it before the step.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

MAKIRUN_COMPONENT(engine::Rigidbody, "Rigidbody")

namespace engine {

namespace {
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this, false);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Instance().Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? ToGlm(body_->getLinearVelocity()) + deltaV_ : deltaV_;
}

// Setting a velocity discards changes still pending, which would otherwise be added on top in the
// next step. Without a Bullet body the value waits in deltaV_.
void Rigidbody::SetVelocity(const glm::vec3& v) {
    deltaV_ = glm::vec3(0.0f);
    if (body_) {
        body_->setLinearVelocity(btVector3(v.x, v.y, v.z));
        body_->activate(true);
    } else {
        deltaV_ = v;
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) + deltaW_ : deltaW_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    deltaW_ = glm::vec3(0.0f);
    if (body_) {
        body_->setAngularVelocity(btVector3(w.x, w.y, w.z));
        body_->activate(true);
    } else {
        deltaW_ = w;
    }
}

// Force and Acceleration build up a force that acts over the step, while Impulse and
// VelocityChange alter the velocity once. With a mass of 2, an impulse of 10 adds 5 to the
// velocity and an acceleration of 3 becomes a force of 6.
void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
    if (isKinematic) return;
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            force_ += f * m;
            break;
        case ForceMode::Impulse:
            deltaV_ += f / m;
            break;
        case ForceMode::VelocityChange:
            deltaV_ += f;
            break;
    }
    // Applying a force does not wake a sleeping Bullet body, so it is woken here.
    if (body_) body_->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
    if (isKinematic) return;
    // Torque modes scale by the inertia the way forces scale by the mass.
    glm::vec3 inv(1.0f);
    // Until a Bullet body exists the inverse inertia counts as 1 on each axis.
    if (body_) {
        const btVector3 i = body_->getInvInertiaDiagLocal();
        inv = {i.x(), i.y(), i.z()};
    }
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse multiplies by the inertia: an inverse of 0.5 doubles the
            // torque. The floor avoids dividing by zero on an axis whose inverse inertia is zero.
            torque_ += t / glm::max(inv, glm::vec3(1e-6f));
            break;
        case ForceMode::Impulse:
            deltaW_ += t * inv;
            break;
        case ForceMode::VelocityChange:
            deltaW_ += t;
            break;
    }
    if (body_) body_->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    const glm::vec3 p = transform().position();
    const float distance = glm::length(p - explosionPosition);
    if (explosionRadius > 0.0f && distance >= explosionRadius) return;
    // The push fades linearly: at a distance of 2.5 with a radius of 10 it keeps 0.75 of its
    // strength. A radius of zero or less means no limit and no fading.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Lowering the centre tilts the push upwards. This affects the direction alone; the falloff
    // uses the real centre.
    glm::vec3 dir = p - (explosionPosition - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float l = glm::length(dir);
    dir = l > 1e-6f ? dir / l : glm::vec3(0.0f, 1.0f, 0.0f);
    // The nearest point of the bounds the body's solid colliders had at the last step; a body
    // not yet stepped (or with no collider) is pushed at its origin.
    glm::vec3 lo(0.0f), hi(0.0f);
    bool any = false;
    std::vector<Collider*> colliders;
    gameObject().GetComponents<Collider>(colliders);
    for (Collider* c : colliders) {
        if (c->isTrigger) continue;
        glm::vec3 cmin, cmax;
        c->GetBounds(cmin, cmax);
        if (cmin == cmax) continue;
        lo = any ? glm::min(lo, cmin) : cmin;
        hi = any ? glm::max(hi, cmax) : cmax;
        any = true;
    }
    // Clamping gives the point of the bounds nearest to the explosion, or the explosion's own
    // position if it lies inside.
    const glm::vec3 at = any ? glm::clamp(explosionPosition, lo, hi) : p;
    AddForceAtPosition(dir * (explosionForce * falloff), at, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                                   ForceMode mode) {
    AddForce(force, mode);
    // The lever arm is measured from the transform's position. A force applied almost exactly
    // there adds no torque.
    const glm::vec3 arm = position - transform().position();
    if (glm::dot(arm, arm) > 1e-12f) AddTorque(glm::cross(arm, force), mode);
}

// Without a Bullet body the answer is false.
bool Rigidbody::IsSleeping() const {
    return body_ && !body_->isActive();
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

}  // namespace engine
