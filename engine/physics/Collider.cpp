/*
 * Enters and leaves the physics world with the component's life, and keeps the byte snapshot that
 * lets ShapeStands spot a changed shape cheaply.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <cstring>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::Collider() = default;

void Collider::WatchShapeFields(const void* first, size_t bytes) {
    // Measured from the Collider part of the object, so a subclass's own fields can be found again
    // from this.
    const auto offset =
        static_cast<const unsigned char*>(first) - reinterpret_cast<const unsigned char*>(this);
    // A refused run records nothing; with watchBytes_ still 0, ShapeStands answers false and the
    // key is asked for instead.
    if (offset < 0 || offset > 0xffff || bytes == 0 || bytes % 4 != 0 || bytes > watched_.size())
        return;
    watchOffset_ = static_cast<uint16_t>(offset);
    watchBytes_ = static_cast<uint16_t>(bytes);
}

// Must be taken when the shape matches the fields, since ShapeStands compares the live bytes
// against this copy.
void Collider::NoteShapeFields() {
    if (watchBytes_ != 0)
        std::memcpy(watched_.data(), reinterpret_cast<const unsigned char*>(this) + watchOffset_,
                    watchBytes_);
}

Collider::~Collider() {
    // Normally OnDisable has already left the world; this covers a scene freed wholesale.
    if (world_) world_->Remove(*this, false);
}

void Collider::OnEnable() {
    PhysicsWorld::Instance().Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return body_;
}

void Collider::GetBounds(glm::vec3& min, glm::vec3& max) const {
    min = max = glm::vec3(0.0f);
    if (!world_ || !probe_ || !shape_) return;
    btVector3 a, b;
    shape_->getAabb(probe_->getWorldTransform(), a, b);
    min = {a.x(), a.y(), a.z()};
    max = {b.x(), b.y(), b.z()};
}

// Null both when the collider reference is empty and when the collider follows no body.
Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace engine
