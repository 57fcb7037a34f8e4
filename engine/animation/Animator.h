// Animator: plays an AnimatorController on the bones under its object.
//
// Bones are found by name among the object's descendants when the controller is set (or on
// Awake), once, and their local rotations then are their rest pose: a clip's rotations turn a
// bone from its rest pose, so a rig may hold its bones any way it likes (a limb's bone pointing
// down the limb) and the clips still read as swings. Every frame then only advances time, takes the
// first transition whose trigger is set, and writes each bone's local rotation from the current
// state's clip, or from the weighted blend of its motions (weights by inverse squared distance of
// the blend parameters to each motion's position; on a motion's position that motion alone).
// Nothing is allocated per frame. One layer: the layer argument of the queries is kept for callers
// that name it.
//
// A parameter or trigger name the controller lacks is the content's fault: it is logged (once
// per name) and ignored, so a character missing one animation still plays the others.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

struct AnimatorStateInfo {
    const std::string* name = nullptr;
    float normalizedTime = 0.0f;  // 0 at the start, 1 at the end of one pass, growing as it loops
    float length = 0.0f;          // seconds
    bool IsName(std::string_view n) const { return name && *name == n; }
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0.0f;
};

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    bool applyRootMotion = false;
    float speed = 1.0f;

    void Awake() override { Bind(); }
    void Update() override { Step(deltaTime()); }

    // Replaces the controller (or clears it with nullptr) and binds the bones again.
    void SetController(std::shared_ptr<AnimatorController> c);
    bool HasController() const { return controller != nullptr; }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The clips of the current state, with their weights this frame (first the heaviest motion
    // of a blend is not guaranteed: they are in the state's order).
    const std::vector<AnimatorClipInfo>& GetCurrentAnimatorClipInfo(int layer = 0) const;
    const std::string& CurrentStateName() const;

    // Advances by `dt` seconds and poses the bones (Update calls it with the frame's time).
    void Step(float dt);
    // Bones found for the controller's clips (for tests and the dump).
    int boundBoneCount() const;

    static void Describe(TypeBuilder<Animator>& t);

private:
    struct StateRun {
        std::vector<int> motions;  // clip indices
        std::vector<glm::vec2> positions;
        int blendX = -1, blendY = -1, speedParam = -1, offsetParam = -1;
    };
    struct TransitionRun {
        int from = -1;  // -1: any state
        int trigger = -1;
        int to = -1;
    };

    static float deltaTime();
    void Bind();
    void Enter(int state);
    int Param(std::string_view name, const char* caller) const;
    void Pose();

    std::vector<float> values_;
    std::vector<char> triggers_;
    std::vector<StateRun> states_;
    std::vector<TransitionRun> transitions_;
    std::vector<Ref<Transform>> bones_;
    std::vector<glm::quat> rest_;
    std::vector<std::vector<int>> trackBone_;  // per clip, per track: index into bones_
    std::vector<glm::vec4> accum_;
    std::vector<AnimatorClipInfo> clipInfo_;
    mutable std::vector<std::string> warned_;
    int current_ = -1;
    float time_ = 0.0f;
};

}  // namespace engine
