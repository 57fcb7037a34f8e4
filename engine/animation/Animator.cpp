/*
 * Compiles an AnimatorController into index tables and uses them to pose bones each frame. Bind
 * looks up names once and fills the tables; Step then takes at most one transition, advances the
 * clock and calls Pose, which blends the state's clips into bone rotations. The tables are
 * parallel to the controller's own lists, so a different controller has to come in through
 * SetController, which binds again. With no controller or no states, current_ stays -1 and Step
 * does nothing.
 */
#include "engine/animation/Animator.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/app/Debug.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

MAKIRUN_COMPONENT(engine::Animator, "Animator")

namespace engine {

namespace {
// CurrentStateName returns a reference, so the "no state" answer needs a string that outlives the
// call.
const std::string kNoAnimatorState;

// Searches depth first and leaves out `root` itself. If two descendants share a name, the first
// one met wins, and a whole branch is searched before the next sibling.
Transform* FindBoneBelow(Transform& root, std::string_view name) {
    for (Transform* c : root.children()) {
        if (c->gameObject().name == name) return c;
        if (Transform* deeper = FindBoneBelow(*c, name)) return deeper;
    }
    return nullptr;
}

// Needs at least one key, with keys in rising time order; Pose skips empty tracks. Times outside
// the keys hold the first or last rotation. With keys at 0 and 0.5 seconds, t = 0.2 gives f = 0.4.
glm::quat SampleTrack(const BoneTrack& track, float t) {
    const auto& keys = track.keys;
    if (keys.size() == 1 || t <= keys.front().time) return Transform::FromEuler(keys.front().euler);
    if (t >= keys.back().time) return Transform::FromEuler(keys.back().euler);
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const RotationKey& a = keys[i - 1];
    const RotationKey& b = keys[i];
    const float span = b.time - a.time;
    // Keys that nearly coincide would divide by almost nothing, so the later key is taken whole.
    const float f = span > 1e-6f ? (t - a.time) / span : 1.0f;
    return glm::slerp(Transform::FromEuler(a.euler), Transform::FromEuler(b.euler), f);
}

void CheckAnimators(GameObject& root, const std::string& file, std::vector<std::string>& faults) {
    std::vector<Animator*> all;
    root.GetComponentsInChildren<Animator>(all, true);
    for (Animator* a : all)
        if (a->controller)
            for (const std::string& p : a->controller->Problems())
                faults.push_back(ContentError(file, a->gameObject().Path(), "Animator.controller",
                                              a->controller->name + ": " + p)
                                     .what());
}
}  // namespace

MAKIRUN_LINT_CHECK(&CheckAnimators)

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("speed", &Animator::speed);
    t.DumpOnly("state", [](const Animator& a) { return a.CurrentStateName(); });
    t.DumpOnly("normalizedTime",
               [](const Animator& a) { return a.GetCurrentAnimatorStateInfo().normalizedTime; });
    t.DumpOnly("clip", [](const Animator& a) {
        // Names the first motion in the state's order, which in a blend need not be the heaviest.
        // It is empty until Pose has run.
        const auto& info = a.GetCurrentAnimatorClipInfo();
        return info.empty() || !info.front().clip ? std::string() : info.front().clip->name;
    });
}

float Animator::deltaTime() {
    return Time::deltaTime;
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller = std::move(c);
    Bind();
}

void Animator::Bind() {
    // A bone bound before keeps the rest pose it had then, not the pose it was left in.
    std::vector<Ref<Transform>> oldBones = std::move(bones_);
    std::vector<glm::quat> oldRest = std::move(rest_);
    // Pose writes rest times clip rotation into the bone. Reading the bone again on a rebind in
    // mid-swing would therefore make that swing part of the rest pose, and each rebind could add
    // more.
    auto restOf = [&](Transform* bone) {
        for (size_t i = 0; i < oldBones.size(); ++i)
            if (oldBones[i].Get() == bone) return oldRest[i];
        return bone->localRotation();
    };
    values_.clear();
    triggers_.clear();
    states_.clear();
    transitions_.clear();
    bones_.clear();
    rest_.clear();
    trackBone_.clear();
    clipInfo_.clear();
    current_ = -1;
    time_ = 0.0f;
    const AnimatorController* c = controller.get();
    if (!c) return;
    for (const std::string& p : c->Problems())
        Debug::LogError(fmt::format("animation: {}: {}: {}", gameObject().Path(), c->name, p));

    // values_ and triggers_ both follow the order of the controller's parameters, so one index
    // from FindParameter serves either.
    for (const AnimatorParameter& p : c->parameters) {
        values_.push_back(p.defaultValue);
        triggers_.push_back(0);
    }
    for (const AnimationClip& clip : c->clips) {
        std::vector<int> map;
        for (const BoneTrack& track : clip.tracks) {
            int index = -1;
            // A bone used by several clips is bound once. If two clips both turn "Arm", both of
            // their maps hold the same index, and Pose can add their rotations into one slot.
            for (size_t i = 0; i < bones_.size(); ++i)
                if (bones_[i] && bones_[i]->gameObject().name == track.bone)
                    index = static_cast<int>(i);
            if (index < 0 && !track.keys.empty())
                if (Transform* bone = FindBoneBelow(transform(), track.bone)) {
                    index = static_cast<int>(bones_.size());
                    bones_.emplace_back(bone);
                    rest_.push_back(restOf(bone));
                }
            // An entry is pushed even for a track without a bone, as -1, so that map positions
            // keep matching track positions.
            map.push_back(index);
        }
        trackBone_.push_back(std::move(map));
    }
    accum_.assign(bones_.size(), glm::vec4(0.0f));
    size_t widest = 1;
    for (const AnimatorState& s : c->states) {
        StateRun run;
        // A state's single clip comes before its blend motions. The first motion matters beyond
        // its weight: its length sets the cycle offset, the reported length and the pace of the
        // blend.
        if (!s.clip.empty()) {
            run.motions.push_back(c->FindClip(s.clip));
            run.positions.push_back({0, 0});
        }
        for (const BlendMotion& m : s.blend) {
            run.motions.push_back(c->FindClip(m.clip));
            run.positions.push_back(m.position);
        }
        run.blendX = s.blendX.empty() ? -1 : c->FindParameter(s.blendX);
        run.blendY = s.blendY.empty() ? -1 : c->FindParameter(s.blendY);
        run.speedParam = s.speedParameter.empty() ? -1 : c->FindParameter(s.speedParameter);
        run.offsetParam =
            s.cycleOffsetParameter.empty() ? -1 : c->FindParameter(s.cycleOffsetParameter);
        widest = std::max(widest, run.motions.size());
        states_.push_back(std::move(run));
    }
    for (const AnimatorTransition& t : c->transitions)
        transitions_.push_back({t.from == "Any" ? -1 : c->FindState(t.from),
                                c->FindParameter(t.trigger), c->FindState(t.to)});
    // Room for the state with the most motions, so that filling clipInfo_ in Pose does not
    // reallocate.
    clipInfo_.reserve(widest);
    // An unknown default state gives -1, which the clamp below turns into the first state.
    const int first = c->defaultState.empty() ? 0 : c->FindState(c->defaultState);
    if (!states_.empty()) Enter(std::max(first, 0));
}

// Returns the parameter's index, or -1 after warning once for that name. Without a controller
// every name counts as unknown.
int Animator::Param(std::string_view name, const char* caller) const {
    const int i = controller ? controller->FindParameter(name) : -1;
    if (i < 0 && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Debug::LogWarning(fmt::format("animation: {}: {}: no parameter \"{}\"", gameObject().Path(),
                                      caller, name));
    }
    return i;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int i = Param(name, "SetFloat");
    if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Param(name, "GetFloat");
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

// The trigger stays set until a transition consumes it, ResetTrigger clears it or the controller
// is bound again. It can thus be set before the state that reacts to it is reached.
void Animator::SetTrigger(std::string_view name) {
    const int i = Param(name, "SetTrigger");
    if (i >= 0) triggers_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = Param(name, "ResetTrigger");
    if (i >= 0) triggers_[static_cast<size_t>(i)] = 0;
}

// Restarts the clock, or starts it partway through the first clip when the state has an offset
// parameter. `state` must be a valid index.
void Animator::Enter(int state) {
    current_ = state;
    time_ = 0.0f;
    const StateRun& run = states_[static_cast<size_t>(state)];
    if (run.offsetParam >= 0 && !run.motions.empty() && run.motions.front() >= 0) {
        const float offset = values_[static_cast<size_t>(run.offsetParam)];
        // Keeps the fractional part, also for negative offsets: 1.25 gives 0.25 and -0.25 gives
        // 0.75. On a 2 second clip those start at 0.5 and 1.5 seconds.
        time_ = (offset - std::floor(offset)) *
                controller->clips[static_cast<size_t>(run.motions.front())].length;
    }
}

const std::string& Animator::CurrentStateName() const {
    if (!controller || current_ < 0) return kNoAnimatorState;
    return controller->states[static_cast<size_t>(current_)].name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!controller || current_ < 0) return info;
    // Points into the controller's state list, so the result must not be used after that
    // controller is released.
    info.name = &controller->states[static_cast<size_t>(current_)].name;
    const StateRun& run = states_[static_cast<size_t>(current_)];
    if (!run.motions.empty() && run.motions.front() >= 0) {
        info.length = controller->clips[static_cast<size_t>(run.motions.front())].length;
        // time_ is not wrapped or clamped, so 3 seconds into a 2 second clip reads 1.5, for clips
        // that do not loop as well.
        info.normalizedTime = info.length > 0.0f ? time_ / info.length : 0.0f;
    }
    return info;
}

const std::vector<AnimatorClipInfo>& Animator::GetCurrentAnimatorClipInfo(int) const {
    return clipInfo_;
}

int Animator::boundBoneCount() const {
    return static_cast<int>(bones_.size());
}

// Transitions are tried in the controller's order and the first match ends the search, so other
// set triggers wait for a later step. The new state is advanced and posed in this same call.
void Animator::Step(float dt) {
    if (!controller || current_ < 0) return;
    for (const TransitionRun& t : transitions_) {
        if (t.trigger < 0 || t.to < 0 || !triggers_[static_cast<size_t>(t.trigger)]) continue;
        // A trigger for a transition out of another state is passed over without being cleared.
        if (t.from >= 0 && t.from != current_) continue;
        triggers_[static_cast<size_t>(t.trigger)] = 0;
        Enter(t.to);
        break;
    }
    const StateRun& run = states_[static_cast<size_t>(current_)];
    const float rate = run.speedParam >= 0 ? values_[static_cast<size_t>(run.speedParam)] : 1.0f;
    // The two factors multiply: with dt 0.02, speed 1 and a parameter value of 0.5, the clock
    // moves 0.01 seconds.
    time_ += dt * speed * rate;
    Pose();
}

void Animator::Pose() {
    const StateRun& run = states_[static_cast<size_t>(current_)];
    clipInfo_.clear();
    const size_t n = run.motions.size();
    // A state without motions writes no rotations, so the bones stay as they were.
    if (n == 0) return;
    // Blend weights: inverse squared distance, exact on a motion's own position.
    const glm::vec2 at(run.blendX >= 0 ? values_[static_cast<size_t>(run.blendX)] : 0.0f,
                       run.blendY >= 0 ? values_[static_cast<size_t>(run.blendY)] : 0.0f);
    float total = 0.0f;
    int exact = -1;
    for (size_t i = 0; i < n && exact < 0; ++i) {
        const glm::vec2 d = run.positions[i] - at;
        const float d2 = glm::dot(d, d);
        // A lone motion gets full weight wherever the parameters are. For blends this also keeps
        // the division below away from a distance of zero.
        if (n == 1 || d2 < 1e-8f) exact = static_cast<int>(i);
    }
    for (size_t i = 0; i < n; ++i) {
        float w;
        if (exact >= 0) {
            w = static_cast<int>(i) == exact ? 1.0f : 0.0f;
        } else {
            const glm::vec2 d = run.positions[i] - at;
            // Motions at distances 1 and 2 get 1 and 0.25; divided by the total of 1.25 they
            // become 0.8 and 0.2.
            w = 1.0f / glm::dot(d, d);
        }
        // A motion whose clip was not found still takes its place with a null clip, so that
        // clipInfo_ and run.motions share indices.
        clipInfo_.push_back({run.motions[i] >= 0
                                 ? &controller->clips[static_cast<size_t>(run.motions[i])]
                                 : nullptr,
                             w});
        total += w;
    }
    for (auto& c : clipInfo_) c.weight /= total;

    std::fill(accum_.begin(), accum_.end(), glm::vec4(0.0f));
    // Motions play in step: each at the same fraction of its own length.
    const float baseLength = clipInfo_.front().clip ? clipInfo_.front().clip->length : 1.0f;
    // With 1.5 seconds on the clock and a 1 second first clip, phase is 1.5. A looping 2 second
    // clip is then sampled at 3 wrapped to 1 second, so both are halfway through a pass.
    const float phase = baseLength > 0.0f ? time_ / baseLength : 0.0f;
    for (size_t m = 0; m < n; ++m) {
        const AnimatorClipInfo& ci = clipInfo_[m];
        if (!ci.clip || ci.weight <= 0.0f) continue;
        const AnimationClip& clip = *ci.clip;
        float t = phase * clip.length;
        if (clip.loop)
            t = clip.length > 0.0f ? std::fmod(t, clip.length) : 0.0f;
        else
            t = std::min(t, clip.length);
        const auto& map = trackBone_[static_cast<size_t>(run.motions[m])];
        for (size_t k = 0; k < clip.tracks.size(); ++k) {
            if (map[k] < 0 || clip.tracks[k].keys.empty()) continue;
            const glm::quat q = SampleTrack(clip.tracks[k], t);
            glm::vec4 v(q.x, q.y, q.z, q.w);
            glm::vec4& acc = accum_[static_cast<size_t>(map[k])];
            // A quaternion and its negative are the same rotation. Without the flip, two similar
            // poses of opposite sign would cancel out in the sum.
            if (glm::dot(acc, v) < 0.0f) v = -v;
            acc += v * ci.weight;
        }
    }
    for (size_t b = 0; b < bones_.size(); ++b) {
        const glm::vec4& a = accum_[b];
        // No clip contributed to this bone in this frame, so it keeps the rotation it has.
        if (glm::dot(a, a) < 1e-12f) continue;
        // The bone may have been destroyed since Bind, hence the test. The rest pose stands on the
        // left so that the clip's rotation acts in the bone's own resting axes.
        if (Transform* bone = bones_[b].Get())
            bone->SetLocalRotation(rest_[b] * glm::quat(a.w, a.x, a.y, a.z));
    }
}

}  // namespace engine
