// Transform: position, rotation and scale relative to a parent, and the parent/child tree.
//
// Local values are the truth; world values (matrix, its inverse, rotation, scale) are cached
// and composed on first read after a change. A change marks the cache stale down the subtree,
// stopping at nodes already stale: a stale node's descendants are stale too, so the walk only
// ever visits nodes that were fresh. A read composes from the parent's cached value with the
// same arithmetic as composing from the root, so cached and uncached results are the same bits.
// Rotations are quaternions; Euler angles are degrees applied z, then x, then y, in the
// left-handed x-right, y-up, z-forward frame the game is written in.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Transform final : public Component {
public:
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Invalidate(kMoved);
    }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        Invalidate(kMoved | kStaleRotation);
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Invalidate(kMoved | kStaleScale);
    }
    glm::vec3 localEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

    // Read every frame by physics, tweens and rendering: a fresh cached value is returned in
    // line, a stale one is composed out of line.
    glm::vec3 position() const {
        return (stale_ & kStalePosition) ? ComposePosition() : worldPosition_;
    }
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const {
        return (stale_ & kStaleRotation) ? ComposeRotation() : worldRotation_;
    }
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
    // World scale as the product of the scales up the tree (exact without rotated shear).
    glm::vec3 lossyScale() const { return (stale_ & kStaleScale) ? ComposeScale() : worldScale_; }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const {
        return glm::inverse(rotation()) * d;
    }

    void Translate(const glm::vec3& d) { SetPosition(position() + d); }
    void Rotate(const glm::vec3& eulerDegrees) {
        SetLocalRotation(localRotation_ * FromEuler(eulerDegrees));
    }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    // Counts changes to the world pose (own or inherited) that followed a read of it: a reader
    // that saw the same count after reading position and rotation last time may keep what it
    // read. Wraps.
    uint32_t PoseChanges() const { return poseChanges_; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as re-parenting a carried object must not make it jump.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    const std::vector<Transform*>& children() const { return children_; }
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    // Path of names below this transform, "a/b/c"; nullptr when absent.
    Transform* Find(std::string_view path) const;

    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);  // each angle in [0, 360)

protected:
    bool CanBeDisabled() const override { return false; }

private:
    friend class GameObject;
    friend class Scene;

    // What a change makes stale: a move the matrices and the position, a turn or a resize also
    // the world rotation or scale.
    static constexpr uint8_t kStaleMatrix = 1;
    static constexpr uint8_t kStaleInverse = 2;
    static constexpr uint8_t kStaleRotation = 4;
    static constexpr uint8_t kStaleScale = 8;
    static constexpr uint8_t kStalePosition = 16;
    static constexpr uint8_t kMoved = kStaleMatrix | kStaleInverse | kStalePosition;
    static constexpr uint8_t kStaleAll = 31;
    void Invalidate(uint8_t what);
    glm::vec3 ComposePosition() const;
    glm::quat ComposeRotation() const;
    glm::vec3 ComposeScale() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable uint8_t stale_ = kStaleAll;
    uint32_t poseChanges_ = 0;
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
};

}  // namespace engine
