// Ragdoll: turns a humanoid figure of named bones ("mixamorig:" + the bone's name) into eleven
// rigid bodies held together by character joints, and hands the figure to physics when it is
// knocked over.
//
// Build() gives each bone its collider and body and each bone but the hips a joint to its parent
// bone's body, with fixed axes and limits, sized and weighed by a preset (`Realistic`, `Casual`;
// masses are shares of `Weight`). A rig missing any of the eleven bones gets nothing, and the
// log names the first bone it lacks. Until Activate() the bodies follow the animation
// (kinematic, colliders off, after Toggle()); Activate() removes the animation for good and
// lets physics move them; Hit() pushes each bone away from a point, the nearest hardest.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace Zanfor {

class Ragdoll : public engine::Component {
public:
    enum class Preset { Realistic = 0, Casual = 1 };
    static constexpr int kBoneCount = 11;
    static const std::array<const char*, kBoneCount> kBoneNames;

    std::vector<std::string> bone_names;
    std::vector<engine::Ref<engine::Rigidbody>> bone_Rbs;
    std::vector<engine::Ref<engine::Transform>> bone_Transforms;
    std::vector<engine::Ref<engine::Collider>> bone_Cls;
    bool isActive = false;
    float Weight = 25.0f;
    Preset preset = Preset::Realistic;
    bool showInspector = true;

    Ragdoll();
    void Awake() override { Refill(); }

    // False (and nothing built) when a bone is missing.
    bool Build();
    bool Create();
    void BuildRealistic();
    void BuildCasual();
    void Clear();
    static void SetLimits(engine::CharacterJoint& joint, float low, float high, float swing1,
                          float swing2);
    static std::string NameToBone(const std::string& name) { return "mixamorig:" + name; }
    void Activate();
    void Toggle();
    void Hit(const glm::vec3& position, float force, bool reaction);
    std::pair<std::vector<int>, std::vector<glm::vec3>> ClosestBones(
        const glm::vec3& position) const;
    bool HasRagdoll() const { return !bone_Rbs.empty() && bone_Rbs[0].Get() != nullptr; }
    void ShowInspector() { showInspector = true; }
    // Takes the bodies, transforms and colliders the bones already carry into the slots.
    void Refill();

    static void Describe(engine::TypeBuilder<Ragdoll>& t);

private:
    engine::Transform* FindBone(const std::string& name) const;
    void ApplySizes(bool realistic);
};

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::Ragdoll::Preset, Realistic, Casual)
