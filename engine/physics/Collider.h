// Collider: a shape on a scene object that physics tests for overlaps and contacts.
//
// The shape follows its object's world pose every physics step, lossy scale included (a box's
// size and centre scale per axis; a sphere's radius by the largest axis; a capsule's radius by
// the larger of the two cross axes and its height by its own axis). Switching the component off,
// deactivating its object or destroying it takes the shape out of the world and ends its
// overlaps (see PhysicsWorld for when the exits are raised).
//
// A trigger (`isTrigger`) only reports overlaps. A solid collider on an object without a
// Rigidbody is static geometry that bodies rest on; on an object with one it is part of that
// body's shape (only colliders on the body's own object count, not on its children).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    glm::vec3 center{0.0f};
    bool isTrigger = false;

    template <class T>
    static void Describe(TypeBuilder<T>& t) {
        t.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
    }

    Collider();
    ~Collider() override;

    void OnEnable() final;
    void OnDisable() final;

    // The body this collider moves with (a live Rigidbody on the same object), if any.
    Rigidbody* attachedRigidbody() const;
    // World-space bounds as of the last physics step (zero when not in the world).
    void GetBounds(glm::vec3& min, glm::vec3& max) const;

    // Shape parameters at a given world scale, and the shape built from them.
    using ShapeKey = std::array<float, 8>;
    virtual ShapeKey KeyFor(const glm::vec3& scale) const = 0;
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    // Half the smallest extent of the shape: the largest step that cannot skip a thin volume.
    virtual float SweepStep(const glm::vec3& scale) const = 0;

protected:
    // The fields of this object its shape is made from (one run of whole 4-byte fields, at
    // most 16 bytes): while they and the world scale hold their bytes, the shape stands,
    // which the step can tell without asking the class (a kind that names none is asked for
    // its key every step).
    void WatchShapeFields(const void* first, size_t bytes);

private:
    // Whether the shape stands as built for this world scale, from the watched fields alone;
    // false means "ask the key". Asked of every collider every step, so in line, a word at a
    // time (the watched runs are whole floats and ints).
    bool ShapeStands(const glm::vec3& scale) const {
        if (watchBytes_ == 0 || !shape_ || scale != scale_) return false;
        const unsigned char* now = reinterpret_cast<const unsigned char*>(this) + watchOffset_;
        for (unsigned at = 0; at < watchBytes_; at += 4) {
            uint32_t a, b;
            std::memcpy(&a, now + at, 4);
            std::memcpy(&b, watched_.data() + at, 4);
            if (a != b) return false;
        }
        return true;
    }
    void NoteShapeFields();

    friend class PhysicsWorld;
    friend class Rigidbody;

    // What the step reads of every collider, together and in the order it reads it. (Colliders
    // of a kind, and transforms, are cut side by side from the component arena much in the
    // order the step visits them: the processor streams them in unasked, and asking for their
    // lines ahead cost the step more than it saved.)
    Transform* tf_ = nullptr;
    Rigidbody* body_ = nullptr;  // set while part of a body's shape or following a body
    std::unique_ptr<btCollisionObject> probe_;  // in the overlap world
    std::unique_ptr<btCollisionObject> solid_;  // in the dynamics world, when static and solid
    std::unique_ptr<btCollisionShape> shape_;
    uint16_t watchOffset_ = 0, watchBytes_ = 0;
    bool builtTrigger_ = false;
    bool inCompound_ = false;
    bool justAdded_ = false;
    bool poseRead_ = false;
    std::array<unsigned char, 16> watched_{};
    glm::vec3 scale_{1.0f};
    float sweepStep_ = 0.0f;
    // What the end pose was worked out from; while they hold, the pose stands.
    uint32_t poseChanges_ = 0;
    glm::vec3 poseCenter_{0.0f}, poseScale_{1.0f};
    // Pose of the collider's centre: at the end of the last step, and the target of this one.
    glm::vec3 prevPos_{0.0f}, endPos_{0.0f};
    glm::quat prevRot_{1, 0, 0, 0}, endRot_{1, 0, 0, 0};

    PhysicsWorld* world_ = nullptr;
    ShapeKey key_{};
};

}  // namespace engine
