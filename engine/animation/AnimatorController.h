// AnimatorController: an animation state machine as content (a data asset under
// content/config/animation/), with its clips inside it so one file is one character's whole set.
//
// A clip is keyframed bone rotations: per bone (by name under the animated object) a list of
// keys, each a time in seconds and Euler degrees, turned into the bone's local rotation and
// interpolated between keys (spherically). A state plays one clip, or blends several placed on a
// plane of two float parameters (`blendX`, `blendY`: walk and run by sideways and forward
// speed); its speed is multiplied by `speedParameter` and it starts at `cycleOffsetParameter` of
// its length when those name parameters. Transitions switch state when their trigger is set,
// from a named state or from any state ("Any"), at once.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/EnumNames.h"

namespace engine {

struct RotationKey {
    float time = 0.0f;
    glm::vec3 euler{0.0f};
    static void Describe(TypeBuilder<RotationKey>& t) {
        t.Field("time", &RotationKey::time).Field("euler", &RotationKey::euler);
    }
};

struct BoneTrack {
    std::string bone;
    std::vector<RotationKey> keys;
    static void Describe(TypeBuilder<BoneTrack>& t) {
        t.Field("bone", &BoneTrack::bone).Field("keys", &BoneTrack::keys);
    }
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<BoneTrack> tracks;
    static void Describe(TypeBuilder<AnimationClip>& t) {
        t.Field("name", &AnimationClip::name)
            .Field("length", &AnimationClip::length)
            .Field("loop", &AnimationClip::loop)
            .Field("tracks", &AnimationClip::tracks);
    }
};

enum class AnimatorParameterType { Float, Trigger };

}  // namespace engine

MAKIRUN_ENUM(engine::AnimatorParameterType, Float, Trigger)

namespace engine {

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType kind = AnimatorParameterType::Float;
    float defaultValue = 0.0f;
    static void Describe(TypeBuilder<AnimatorParameter>& t) {
        t.Field("name", &AnimatorParameter::name)
            .Field("kind", &AnimatorParameter::kind)
            .Field("defaultValue", &AnimatorParameter::defaultValue);
    }
};

struct BlendMotion {
    std::string clip;
    glm::vec2 position{0.0f};
    static void Describe(TypeBuilder<BlendMotion>& t) {
        t.Field("clip", &BlendMotion::clip).Field("position", &BlendMotion::position);
    }
};

struct AnimatorState {
    std::string name;
    std::string clip;                // a single clip, or
    std::vector<BlendMotion> blend;  // clips blended by (blendX, blendY)
    std::string blendX, blendY;
    std::string speedParameter;
    std::string cycleOffsetParameter;
    static void Describe(TypeBuilder<AnimatorState>& t) {
        t.Field("name", &AnimatorState::name)
            .Field("clip", &AnimatorState::clip)
            .Field("blend", &AnimatorState::blend)
            .Field("blendX", &AnimatorState::blendX)
            .Field("blendY", &AnimatorState::blendY)
            .Field("speedParameter", &AnimatorState::speedParameter)
            .Field("cycleOffsetParameter", &AnimatorState::cycleOffsetParameter);
    }
};

struct AnimatorTransition {
    std::string from = "Any";
    std::string trigger;
    std::string to;
    static void Describe(TypeBuilder<AnimatorTransition>& t) {
        t.Field("from", &AnimatorTransition::from)
            .Field("trigger", &AnimatorTransition::trigger)
            .Field("to", &AnimatorTransition::to);
    }
};

class AnimatorController : public DataAsset {
public:
    std::vector<AnimationClip> clips;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    // Index by name, or -1.
    int FindClip(std::string_view name) const;
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    // Every name a state, transition or motion uses that does not exist, as fault lines.
    std::vector<std::string> Problems() const;

    static void Describe(TypeBuilder<AnimatorController>& t) {
        t.Field("clips", &AnimatorController::clips)
            .Field("parameters", &AnimatorController::parameters)
            .Field("states", &AnimatorController::states)
            .Field("transitions", &AnimatorController::transitions)
            .Field("defaultState", &AnimatorController::defaultState);
    }
};

}  // namespace engine
