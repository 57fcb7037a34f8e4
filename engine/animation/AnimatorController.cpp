/*
 * Resolves names inside an animation controller to list indices and checks that its
 * cross-references hold. States name clips and parameters, and transitions name states and a
 * trigger, all by string, so Problems() runs those names through the three lookups. Nothing is
 * cached: an index is good only until its list is edited.
 */
#include "engine/animation/AnimatorController.h"

#include <fmt/format.h>

MAKIRUN_DATA_ASSET(engine::AnimatorController, "AnimatorController")

namespace engine {

// Linear search; when two clips share a name, the lower index wins. The other two lookups work the
// same way.
int AnimatorController::FindClip(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Collects every fault instead of stopping at the first; an empty result means the checks passed.
std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> out;
    // An empty default state is allowed and not reported.
    if (!defaultState.empty() && FindState(defaultState) < 0)
        out.push_back(fmt::format("defaultState: no state \"{}\"", defaultState));
    for (const AnimationClip& c : clips)
        if (c.length <= 0.0f)
            out.push_back(
                fmt::format("clips: \"{}\" has a length that is not more than 0", c.name));
    for (const AnimatorState& s : states) {
        if (s.clip.empty() && s.blend.empty())
            out.push_back(fmt::format("states: \"{}\" plays no clip", s.name));
        if (!s.clip.empty() && FindClip(s.clip) < 0)
            out.push_back(
                fmt::format("states: \"{}\" plays an unknown clip \"{}\"", s.name, s.clip));
        for (const BlendMotion& m : s.blend)
            if (FindClip(m.clip) < 0)
                out.push_back(
                    fmt::format("states: \"{}\" blends an unknown clip \"{}\"", s.name, m.clip));
        // These four names are optional, so empty ones are skipped. Only existence is checked
        // here, not the parameter's kind.
        for (const std::string* p :
             {&s.blendX, &s.blendY, &s.speedParameter, &s.cycleOffsetParameter})
            if (!p->empty() && FindParameter(*p) < 0)
                out.push_back(
                    fmt::format("states: \"{}\" names an unknown parameter \"{}\"", s.name, *p));
    }
    for (const AnimatorTransition& t : transitions) {
        // "Any" is special only as a source; as a target it must be a real state's name.
        if (t.from != "Any" && FindState(t.from) < 0)
            out.push_back(fmt::format("transitions: from an unknown state \"{}\"", t.from));
        if (FindState(t.to) < 0)
            out.push_back(fmt::format("transitions: to an unknown state \"{}\"", t.to));
        const int p = FindParameter(t.trigger);
        // The p < 0 test must come first, since -1 cast to size_t would index far outside the
        // list.
        if (p < 0 || parameters[static_cast<size_t>(p)].kind != AnimatorParameterType::Trigger)
            out.push_back(fmt::format("transitions: \"{}\" is not a trigger", t.trigger));
    }
    return out;
}

}  // namespace engine
