/*
 * Translates animation values into the names an Animator knows and fires triggers with them.
 * NameOf and CamelHump produce the name that Play uses as both state and trigger, and that
 * AnimationTime looks for among the clips. Delayed plays are routines that wait and then go
 * through Play, so its checks apply at the moment of playing, not of asking. Locomotion is entered
 * and left by its own triggers, with the `Locomotive` flag deciding whether movement input is
 * passed on.
 */
#include "template_kit/AnimationController.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/app/Debug.h"
#include "engine/app/Random.h"
#include "engine/time/Scheduler.h"

MAKIRUN_COMPONENT(Zanfor::AnimationController, "AnimationController")

namespace Zanfor {

void AnimationController::Describe(engine::TypeBuilder<AnimationController>& t) {
    t.Field("Locomotive", &AnimationController::Locomotive)
        .Field("animator", &AnimationController::animator)
        .Field("Debug", &AnimationController::Debug)
        .Field("animationClips", &AnimationController::animationClips);
    t.DumpOnly("currentClip",
               [](const AnimationController& c) { return c.CurrentAnimation().first; });
    t.Method("SetVariance", &AnimationController::SetVariance);
}

void AnimationController::Awake() {
    // A figure authored with its Animator beside it needs no wiring.
    if (!animator) SetAnimator(false);
    // Clip names already filled in are kept; only an empty list is taken from the animator's
    // controller.
    if (engine::Animator* a = animator.Get())
        if (animationClips.empty() && a->controller) SetRunTimeAnimator(a->controller);
}

std::string AnimationController::NameOf(Animations animation) {
    for (const auto& [value, name] : engine::EnumNames<Animations>::List())
        if (value == static_cast<long long>(animation)) return name;
    return std::to_string(static_cast<int>(animation));
}

// Drops the leading lowercase word: idleChill gives "Chill" and danceHipHop gives "HipHop". Every
// later occurrence of that word is removed as well, and a name without an upper-case letter after
// its first character comes out empty.
std::string AnimationController::CamelHump(const std::string& camel) {
    // The leading word ends before the first upper-case letter after the first character.
    size_t end = 1;
    while (end < camel.size() && !std::isupper(static_cast<unsigned char>(camel[end]))) ++end;
    const std::string head = camel.substr(0, std::min(end, camel.size()));
    if (head.empty()) return camel;
    std::string out;
    for (size_t i = 0; i < camel.size();) {
        if (camel.compare(i, head.size(), head) == 0) {
            i += head.size();
        } else {
            out += camel[i];
            ++i;
        }
    }
    return out;
}

void AnimationController::SetVariance() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    a->SetFloat("Offset", engine::Random::Range(0.0f, 1.0f));
    a->SetFloat("AnimationSpeed", engine::Random::Range(0.8f, 1.2f));
}

void AnimationController::SetLocomotive(bool b) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    // Asks the animator's base layer, not the `Locomotive` flag, so a trigger is sent only when
    // the state really has to change.
    const bool inLocomotive = a->GetCurrentAnimatorStateInfo(0).IsName("Locomotive");
    if (inLocomotive == b) return;
    // Root motion is switched off for locomotion and on again when leaving it.
    a->applyRootMotion = !b;
    Locomotive = b;
    a->SetTrigger(b ? "LocomotiveEnter" : "LocomotiveExit");
}

void AnimationController::MovementDirection(const glm::vec3& direction) {
    engine::Animator* a = animator.Get();
    // Input is dropped until SetLocomotive(true) has set the flag. The vertical part of the
    // direction is never used.
    if (!Locomotive || !a) return;
    a->SetFloat("Forward", direction.z);
    a->SetFloat("Sideways", direction.x);
}

void AnimationController::Play(Animations animation, bool rootMotion) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    const std::string n = CamelHump(NameOf(animation));
    // An animation that is already playing is not restarted, and in that case root motion and the
    // `Locomotive` flag stay as they were.
    if (a->GetCurrentAnimatorStateInfo(0).IsName(n)) return;
    if (Locomotive) Locomotive = false;
    a->applyRootMotion = rootMotion;
    a->SetTrigger(n);
}

engine::Routine AnimationController::PlayLater(Animations animation, float seconds,
                                               bool rootMotion) {
    co_await engine::Wait{seconds};
    Play(animation, rootMotion);
}

engine::Routine AnimationController::PlayBeforeEnd(Animations animation, float inset,
                                                   bool rootMotion) {
    // Long enough for a state change asked for just before to have been taken.
    co_await engine::Wait{0.25f};
    // Stays zero without an animator; Play then looks for one again after the wait.
    float remaining = 0.0f;
    if (engine::Animator* a = animator.Get()) {
        const auto& clips = a->GetCurrentAnimatorClipInfo(0);
        const float length =
            clips.empty() || !clips.front().clip ? 0.0f : clips.front().clip->length;
        // Counts in clip lengths, not seconds. For a 2 second clip at 0.25 with an inset of 0.5,
        // the wait is 2 - 0.5 - 0.5 = 1 second; at 1.5 it would be -1.5 and becomes 0.
        const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
        // Past the end of a looping clip the wait would be negative: play at once.
        remaining = std::max(0.0f, length - std::clamp(inset, 0.0f, length) - length * t);
    }
    // Whole milliseconds, as the wait always counted them.
    co_await engine::Wait{std::trunc(remaining * 1000.0f) / 1000.0f};
    Play(animation, rootMotion);
}

void AnimationController::PlayWithDelay(Animations animation, float delay, bool rootMotion) {
    // Cuts the delay down to whole milliseconds: 1.2345 seconds waits 1.234.
    engine::StartRoutine(this,
                         PlayLater(animation, std::trunc(delay * 1000.0f) / 1000.0f, rootMotion));
}

void AnimationController::PlayAfter(Animations animation, float inset, bool rootMotion) {
    engine::StartRoutine(this, PlayBeforeEnd(animation, inset, rootMotion));
}

// Returns milliseconds, while the delays in this class are in seconds: a 2.5 second clip gives
// 2500. An absent animator, controller or clip ends in the log line and 0.
float AnimationController::AnimationTime(Animations animation) const {
    const std::string n = CamelHump(NameOf(animation));
    if (const engine::Animator* a = animator.Get())
        if (a->controller)
            for (const std::string& clip : animationClips)
                if (clip == n) {
                    const int i = a->controller->FindClip(clip);
                    if (i >= 0)
                        return a->controller->clips[static_cast<size_t>(i)].length * 1000.0f;
                }
    engine::Debug::Log("Name Mismatch: " + NameOf(animation));
    return 0.0f;
}

std::pair<std::string, float> AnimationController::CurrentAnimation() const {
    const engine::Animator* a = animator.Get();
    if (!a) return {"", 0.0f};
    const auto& clips = a->GetCurrentAnimatorClipInfo(0);
    const std::string name = clips.empty() || !clips.front().clip ? "" : clips.front().clip->name;
    const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Keeps only the fraction, the progress within the current loop: 2.25 becomes 0.25.
    return {name, t - std::floor(t)};
}

// The result tells which branch ran, not whether an Animator was found; HasAnimator answers that.
bool AnimationController::SetAnimator(bool clear) {
    if (clear) {
        Debug = false;
        animator = nullptr;
        return false;
    }
    animator = gameObject().GetComponent<engine::Animator>();
    return true;
}

void AnimationController::SetRunTimeAnimator(
    std::shared_ptr<engine::AnimatorController> controller) {
    // Cleared before the animator check, so without an animator the list ends up empty instead of
    // naming an earlier controller's clips.
    animationClips.clear();
    engine::Animator* a = animator.Get();
    if (!a) return;
    // Awake passes in the animator's own controller just to fill the names; it is not set a second
    // time.
    if (a->controller != controller) a->SetController(controller);
    if (controller)
        for (const auto& clip : controller->clips) animationClips.push_back(clip.name);
}

// Reads back what MovementDirection wrote: x is the sideways part, y the forward part that came
// from the direction's z.
glm::vec2 AnimationController::GetLocomotiveDirection() const {
    const engine::Animator* a = animator.Get();
    const glm::vec2 v =
        a ? glm::vec2(a->GetFloat("Sideways"), a->GetFloat("Forward")) : glm::vec2(0.0f);
    engine::Debug::Log(fmt::format("({:.2f}, {:.2f})", v.x, v.y));
    return v;
}

}  // namespace Zanfor
