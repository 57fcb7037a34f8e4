/*
 * Composes world poses from local values and the parent chain, and edits the tree that chain runs
 * through. World setters convert their argument to the parent's space and store it through the
 * local setters, which call Invalidate; the next read of a stale value recomputes it and clears
 * that value's bit. Tree edits must keep parent_ and the parent's children_ in agreement, since
 * reads climb by the first and Invalidate descends by the second.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

glm::quat Transform::FromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // z first, then x, then y.
    return qy * qx * qz;
}

// Several angle triples can describe one turn, so the result need not be the triple that went into
// FromEuler: (100, 0, 0) comes back as (80, 180, 180), because asin keeps x within 90 degrees of
// level.
glm::vec3 Transform::ToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row]. For R = Ry * Rx * Rz, row 1 col 2 is -sin(x).
    const float m12 = m[2][1];
    float x, y, z;
    // Rounding can push the entry slightly past 1, where asin would give NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    x = std::asin(sx);
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold all of the remaining turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // At x = 90 only the difference of y and z still shows in the matrix: (90, 30, 10) comes
        // back as (90, 20, 0).
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float deg = glm::degrees(rad);
        deg = std::fmod(deg, 360.0f);
        if (deg < 0.0f) deg += 360.0f;
        // A tiny negative angle plus 360 can round to 360 itself, which has to read as 0.
        if (deg >= 360.0f - 1e-4f) deg = 0.0f;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

void Transform::Invalidate(uint8_t what) {
    // Stops only when every requested bit is already stale. If just rotation() was read since the
    // last change, SetLocalPosition ends here without counting, while SetLocalRotation goes on
    // because the rotation bit is fresh.
    if ((stale_ & what) == what) return;
    stale_ |= what;
    ++poseChanges_;
    for (Transform* c : children_) c->Invalidate(what);
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (stale_ & kStaleMatrix) {
        // Translation times rotation times scale, written out: each product with a diagonal or
        // translation-only factor is exact, so this is what the two full products would give.
        const glm::mat3 r = glm::mat3_cast(localRotation_);
        glm::mat4 local;
        local[0] = glm::vec4(r[0] * localScale_.x, 0.0f);
        local[1] = glm::vec4(r[1] * localScale_.y, 0.0f);
        local[2] = glm::vec4(r[2] * localScale_.z, 0.0f);
        local[3] = glm::vec4(localPosition_, 1.0f);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        stale_ &= static_cast<uint8_t>(~kStaleMatrix);
    }
    return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    if (stale_ & kStaleInverse) {
        worldInverse_ = glm::inverse(localToWorldMatrix());
        stale_ &= static_cast<uint8_t>(~kStaleInverse);
    }
    return worldInverse_;
}

glm::vec3 Transform::ComposePosition() const {
    // Not read off the own matrix: a matrix times a vector sums in another order than a
    // product of matrices, and positions must come out as they always have.
    worldPosition_ =
        parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f))
                : localPosition_;
    stale_ &= static_cast<uint8_t>(~kStalePosition);
    return worldPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::ComposeRotation() const {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    stale_ &= static_cast<uint8_t>(~kStaleRotation);
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    // Undoes the parent's turn so that composing gives q again: under a parent at y = 90, a world
    // y of 120 is stored as a local 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::ComposeScale() const {
    worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
    stale_ &= static_cast<uint8_t>(~kStaleScale);
    return worldScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 f = target - position();
    if (glm::dot(f, f) < 1e-12f) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(worldUp, f);
    // Looking along worldUp leaves no sideways direction, so world z steps in: a target straight
    // above gives right (-1, 0, 0) and up (0, 0, 1). If z is parallel as well, x is taken.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read while parent_ is still the old one, since composing afterwards would use the new
    // parent. The reads also freshen this node, so the Invalidate below cannot stop at once.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    Invalidate(kStaleAll);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. On an axis where the
        // parent's scale is 0 the world value is stored as it is, which avoids a division by zero.
        SetLocalScale(glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    // A child moves into its new parent's scene, and may have become (in)active.
    GameObject& go = gameObject();
    if (parent_) go.sceneHandle_ = parent_->gameObject().sceneHandle_;
    Scene::Current().Sync(go);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // Clamped after the erase, when the list is one shorter: SetAsLastSibling among three children
    // passes 3, which becomes 2, the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Takes the first matching child at each level and never backtracks, so a later sibling of the
// same name is not searched. Children marked for destruction are passed over, inactive ones are
// not. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name == part && !c->gameObject().IsDestroyRequested()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

}  // namespace engine
