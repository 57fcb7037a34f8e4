/*
 * Maps bone names onto fixed slots and keeps what belongs to a bone under one slot number: shape,
 * joint layout, mass share, sizes and the three reference lists. Create fills the slots with new
 * components and ApplySizes writes dimensions and masses through them, while Refill recovers the
 * slots from components already on the bones. Toggle switches the bodies between kinematic and
 * simulated according to isActive. Hit ranks the bones with ClosestBones and pushes the bodies in
 * the matching slots.
 */
#include "template_kit/Ragdoll.h"

#include <fmt/format.h>
#include <algorithm>
#include <deque>

#include "engine/animation/Animator.h"
#include "engine/app/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "template_kit/AnimationController.h"

MAKIRUN_COMPONENT(Zanfor::Ragdoll, "Ragdoll")

namespace Zanfor {

// The position in this list is the bone's slot. The shape, joint, mass and size tables are all
// read by it, so a bone moved here must move in each of them, and the parent numbers in kJoints
// must follow.
const std::array<const char*, Ragdoll::kBoneCount> Ragdoll::kBoneNames = {
    "Hips",     "Spine",   "Head",        "LeftUpLeg", "LeftLeg",     "RightUpLeg",
    "RightLeg", "LeftArm", "LeftForeArm", "RightArm",  "RightForeArm"};

namespace {
enum class Shape { Box, Sphere, Capsule };
struct JointLayout {
    int parent;  // -1: no joint
    glm::vec3 axis, swingAxis;
    float low, high, swing1, swing2;
};
struct SizeSpec {
    glm::vec3 centre;
    glm::vec3 size;  // box size; x: radius, y: height for the others
};
constexpr glm::vec3 kRight{1, 0, 0}, kLeft{-1, 0, 0}, kForward{0, 0, 1}, kBack{0, 0, -1};
const Shape kShapes[Ragdoll::kBoneCount] = {
    Shape::Box,     Shape::Box,     Shape::Sphere,  Shape::Capsule, Shape::Capsule, Shape::Capsule,
    Shape::Capsule, Shape::Capsule, Shape::Capsule, Shape::Capsule, Shape::Capsule};
// Each parent stands in an earlier row than its child: LeftLeg is row 4 and names row 3,
// LeftUpLeg, which names row 0, Hips.
const JointLayout kJoints[Ragdoll::kBoneCount] = {
    {-1, {}, {}, 0, 0, 0, 0},
    {0, kRight, kForward, -20, 20, 10, 0},
    {1, kRight, kForward, -40, 25, 25, 0},
    {0, kLeft, kForward, -20, 70, 30, 0},
    {3, kLeft, kForward, -80, 0, 0, 0},
    {0, kLeft, kForward, -20, 70, 30, 0},
    {5, kLeft, kForward, -80, 0, 0, 0},
    {1, kBack, kRight, -70, 10, 50, 0},
    {7, kRight, kBack, -90, 0, 0, 0},
    {1, kBack, kLeft, -70, 10, 50, 0},
    {9, kLeft, kBack, -90, 0, 0, 0},
};
// The shares add up to 1 (two of 0.156, four of 0.094, five of 0.0624), so the eleven masses
// together come to Weight; at 25 the hips weigh 3.9.
const float kMassShare[Ragdoll::kBoneCount] = {0.156f, 0.156f,  0.0624f, 0.094f,  0.094f, 0.094f,
                                               0.094f, 0.0624f, 0.0624f, 0.0624f, 0.0624f};
const SizeSpec kRealistic[Ragdoll::kBoneCount] = {
    {{0, 0.02f, -0.02f}, {0.3f, 0.12f, 0.2f}}, {{0, 0.15f, 0}, {0.3f, 0.3f, 0.2f}},
    {{0, 0.1f, 0.026f}, {0.123f, 0, 0}},       {{0, 0.22f, 0}, {0.13f, 0.45f, 0}},
    {{0, 0.26f, 0}, {0.13f, 0.52f, 0}},        {{0, 0.22f, 0}, {0.13f, 0.45f, 0}},
    {{0, 0.26f, 0}, {0.13f, 0.52f, 0}},        {{0, 0.116f, 0}, {0.058f, 0.23f, 0}},
    {{0, 0.2f, 0}, {0.08f, 0.4f, 0}},          {{0, 0.116f, 0}, {0.058f, 0.23f, 0}},
    {{0, 0.2f, 0}, {0.08f, 0.4f, 0}},
};
const SizeSpec kCasual[Ragdoll::kBoneCount] = {
    {{0, 0.01f, 0}, {0.22f, 0.07f, 0.1f}},  {{0, 0.07f, 0}, {0.22f, 0.14f, 0.1f}},
    {{0, 0.17f, 0.014f}, {0.197f, 0, 0}},   {{0, 0.09f, 0}, {0.056f, 0.186f, 0}},
    {{0, 0.109f, 0}, {0.0546f, 0.218f, 0}}, {{0, 0.09f, 0}, {0.056f, 0.186f, 0}},
    {{0, 0.109f, 0}, {0.0546f, 0.218f, 0}}, {{0, 0.052f, 0}, {0.0261f, 0.104f, 0}},
    {{0, 0.13f, 0}, {0.052f, 0.263f, 0}},   {{0, 0.0521f, 0}, {0.0261f, 0.104f, 0}},
    {{0, 0.13f, 0}, {0.052f, 0.263f, 0}},
};

// Answers -1 for a name outside the fixed list; callers must test for it before the cast to
// size_t, which would turn it into a huge index.
int BoneIndex(const std::string& name) {
    for (int i = 0; i < Ragdoll::kBoneCount; ++i)
        if (name == Ragdoll::kBoneNames[static_cast<size_t>(i)]) return i;
    return -1;
}
}  // namespace

Ragdoll::Ragdoll()
    : bone_names(kBoneNames.begin(), kBoneNames.end()),
      bone_Rbs(kBoneCount),
      bone_Transforms(kBoneCount),
      bone_Cls(kBoneCount) {}

void Ragdoll::Describe(engine::TypeBuilder<Ragdoll>& t) {
    t.Field("bone_names", &Ragdoll::bone_names)
        .Field("bone_Rbs", &Ragdoll::bone_Rbs)
        .Field("bone_Transforms", &Ragdoll::bone_Transforms)
        .Field("bone_Cls", &Ragdoll::bone_Cls)
        .Field("isActive", &Ragdoll::isActive)
        .Field("Weight", &Ragdoll::Weight)
        .Field("preset", &Ragdoll::preset)
        .Field("showInspector", &Ragdoll::showInspector);
    t.DumpOnly("HasRagdoll", [](const Ragdoll& r) { return r.HasRagdoll(); });
    t.Method("Activate", &Ragdoll::Activate);
}

// Walks breadth-first from the children, so the shallowest match wins and the component's own
// transform is never the answer. The prefix is added here; callers pass the bare name.
engine::Transform* Ragdoll::FindBone(const std::string& name) const {
    const std::string wanted = NameToBone(name);
    std::deque<engine::Transform*> queue(transform().children().begin(),
                                         transform().children().end());
    while (!queue.empty()) {
        engine::Transform* t = queue.front();
        queue.pop_front();
        if (t->gameObject().name == wanted) return t;
        for (engine::Transform* c : t->children()) queue.push_back(c);
    }
    return nullptr;
}

bool Ragdoll::Build() {
    if (!Create()) return false;
    ApplySizes(preset == Preset::Realistic);
    return true;
}

// Looks up the bones before adding a single component, so a missing one leaves the figure as it
// was. Names outside the fixed list are passed over without an error.
bool Ragdoll::Create() {
    std::vector<std::pair<int, engine::Transform*>> found;
    for (const std::string& name : bone_names) {
        const int i = BoneIndex(name);
        if (i < 0) continue;
        engine::Transform* bone = FindBone(name);
        if (!bone) {
            engine::Debug::LogError(
                fmt::format("ragdoll: {} has no bone \"{}\"; no ragdoll is built",
                            gameObject().Path(), NameToBone(name)));
            return false;
        }
        found.emplace_back(i, bone);
    }
    // Bones are built in the order of bone_names, and a joint takes its parent's body from
    // bone_Rbs as it is at that moment. The parent must therefore come earlier in the list, as
    // Hips does before Spine.
    for (auto [i, bone] : found) {
        engine::GameObject& go = bone->gameObject();
        engine::Collider* collider = nullptr;
        switch (kShapes[i]) {
            case Shape::Box:
                collider = &go.AddComponent<engine::BoxCollider>();
                break;
            case Shape::Sphere:
                collider = &go.AddComponent<engine::SphereCollider>();
                break;
            case Shape::Capsule:
                collider = &go.AddComponent<engine::CapsuleCollider>();
                break;
        }
        bone_Cls[static_cast<size_t>(i)] = collider;
        bone_Rbs[static_cast<size_t>(i)] = &go.AddComponent<engine::Rigidbody>();
        bone_Transforms[static_cast<size_t>(i)] = bone;
        const JointLayout& layout = kJoints[i];
        if (layout.parent < 0) continue;
        auto& joint = go.AddComponent<engine::CharacterJoint>();
        joint.axis = layout.axis;
        joint.swingAxis = layout.swingAxis;
        joint.connectedBody = bone_Rbs[static_cast<size_t>(layout.parent)];
        joint.autoConfigureConnectedAnchor = true;
        joint.enablePreprocessing = false;
        SetLimits(joint, layout.low, layout.high, layout.swing1, layout.swing2);
    }
    return true;
}

// Empty slots are skipped, and the collider's run-time type decides how size is read. The
// realistic LeftLeg gets radius 0.13 and height 0.52, and with Weight 25 its body weighs 25 *
// 0.094 = 2.35.
void Ragdoll::ApplySizes(bool realistic) {
    const SizeSpec* sizes = realistic ? kRealistic : kCasual;
    for (int i = 0; i < kBoneCount; ++i) {
        const SizeSpec& s = sizes[i];
        if (engine::Collider* c = bone_Cls[static_cast<size_t>(i)].Get()) {
            c->center = s.centre;
            if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) box->size = s.size;
            if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) sphere->radius = s.size.x;
            if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(c)) {
                capsule->radius = s.size.x;
                capsule->height = s.size.y;
            }
        }
        if (engine::Rigidbody* rb = bone_Rbs[static_cast<size_t>(i)].Get()) {
            rb->mass = Weight * kMassShare[i];
            rb->drag = 0.0f;
            rb->angularDrag = 0.05f;
        }
    }
}

void Ragdoll::BuildRealistic() {
    ApplySizes(true);
}

void Ragdoll::BuildCasual() {
    ApplySizes(false);
}

// Finds the components through the bone names and not through the slots, so it also removes ones
// the slots do not refer to.
void Ragdoll::Clear() {
    engine::Scene& scene = engine::Scene::Current();
    for (const std::string& name : bone_names) {
        engine::Transform* bone = FindBone(name);
        if (!bone) continue;
        engine::GameObject& go = bone->gameObject();
        if (auto* j = go.GetComponent<engine::CharacterJoint>()) scene.DestroyImmediate(j);
        if (auto* rb = go.GetComponent<engine::Rigidbody>()) scene.DestroyImmediate(rb);
        if (auto* c = go.GetComponent<engine::Collider>()) scene.DestroyImmediate(c);
    }
    bone_Rbs.assign(kBoneCount, {});
    bone_Cls.assign(kBoneCount, {});
    showInspector = true;
}

// The lists are described fields and may arrive with another length, so they are resized before
// being indexed. A bone without a body or collider leaves that slot as it was.
void Ragdoll::Refill() {
    bone_Rbs.resize(kBoneCount);
    bone_Transforms.resize(kBoneCount);
    bone_Cls.resize(kBoneCount);
    for (const std::string& name : bone_names) {
        const int i = BoneIndex(name);
        engine::Transform* bone = i < 0 ? nullptr : FindBone(name);
        if (!bone) continue;
        if (auto* rb = bone->gameObject().GetComponent<engine::Rigidbody>()) {
            bone_Rbs[static_cast<size_t>(i)] = rb;
            bone_Transforms[static_cast<size_t>(i)] = bone;
        }
        if (auto* c = bone->gameObject().GetComponent<engine::Collider>())
            bone_Cls[static_cast<size_t>(i)] = c;
    }
}

void Ragdoll::SetLimits(engine::CharacterJoint& joint, float low, float high, float swing1,
                        float swing2) {
    joint.lowTwistLimit.limit = low;
    joint.highTwistLimit.limit = high;
    joint.swing1Limit.limit = swing1;
    joint.swing2Limit.limit = swing2;
}

// isActive has to be set before Toggle, which reads it. A figure without an Animator gets a
// warning and still goes over to physics.
void Ragdoll::Activate() {
    if (auto* c = gameObject().GetComponent<AnimationController>()) engine::Destroy(c);
    if (auto* a = gameObject().GetComponent<engine::Animator>())
        engine::Destroy(a);
    else
        engine::Debug::LogWarning("Couldnt Find Animator");
    isActive = true;
    Toggle();
}

// Changing isActive alone alters nothing on the bones; this call carries it over to the colliders
// and bodies that the slots hold.
void Ragdoll::Toggle() {
    for (int i = 0; i < kBoneCount; ++i) {
        if (engine::Collider* c = bone_Cls[static_cast<size_t>(i)].Get()) c->SetEnabled(isActive);
        if (engine::Rigidbody* rb = bone_Rbs[static_cast<size_t>(i)].Get())
            rb->isKinematic = !isActive;
    }
}

// Returns two parallel lists, nearest bone first: slot numbers, and unit vectors from position
// towards each bone. Empty transform slots are left out, so a rank in these lists is not a slot
// number.
std::pair<std::vector<int>, std::vector<glm::vec3>> Ragdoll::ClosestBones(
    const glm::vec3& position) const {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(bone_Transforms.size()); ++i)
        if (bone_Transforms[static_cast<size_t>(i)]) order.push_back(i);
    auto distance = [&](int i) {
        return glm::distance(bone_Transforms[static_cast<size_t>(i)]->position(), position);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return distance(a) < distance(b); });
    std::vector<glm::vec3> directions;
    for (int i : order) {
        const glm::vec3 d = bone_Transforms[static_cast<size_t>(i)]->position() - position;
        const float l = glm::length(d);
        // A bone practically on the point has no usable direction, and dividing by a zero length
        // would give NaN, so it is pushed straight up.
        directions.push_back(l > 1e-6f ? d / l : glm::vec3(0, 1, 0));
    }
    return {order, directions};
}

void Ragdoll::Hit(const glm::vec3& position, float force, bool reaction) {
    const auto [order, directions] = ClosestBones(position);
    for (size_t k = 0; k < order.size(); ++k) {
        // Rank, not distance, sets the strength: a falls from 1 at k = 0 by 0.1 per bone to 0 at k
        // = 10. Without reaction and with force 100, the fourth bone gets 70 and the eleventh
        // nothing.
        const float a = (10.0f - static_cast<float>(k)) / 10.0f;
        // With reaction the curve is nearly flat: 1.239 at a = 1, about 1.241 at its top near a =
        // 0.85 and 1.19 at a = 0, so even the farthest bone is pushed.
        const float factor = reaction ? -0.07f * a * a + 0.119f * a + 1.19f : a;
        if (engine::Rigidbody* rb = bone_Rbs[static_cast<size_t>(order[k])].Get())
            rb->AddForce(directions[k] * factor * force, engine::ForceMode::Force);
    }
}

}  // namespace Zanfor
