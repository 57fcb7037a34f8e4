// AnimationController: drives a character's Animator by name. Each of `Animations` names its
// state, trigger and clip by its value's name without the leading lowercase category word
// (idleChill: Chill); locomotion is a state of its own ("Locomotive") that blends walking and
// running from "Forward" and "Sideways". Plays can start at once, after a delay, or shortly
// before the current clip ends, and SetVariance keeps several characters out of step.
//
// Delayed plays wait in game time on routines of this component: none is tracked or cancelled
// by a later play, and they end with the component.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace Zanfor {

class AnimationController : public engine::Component {
public:
    enum class Animations : int32_t {
        idleChill = 0,
        idleSad = 1,
        idleOrc = 2,
        idleYawn = 3,
        idleVictory = 4,
        idleTexting = 5,
        idleBreathing = 6,
        idleLookingBehind = 7,
        idleLookingDown = 8,
        idleShoulderRub = 9,
        defeatLegStomp = 10,
        defeatHandStomp = 11,
        defeatCrying = 12,
        defeatRetort = 13,
        danceMacarena = 14,
        danceHipHop = 15,
    };

    bool Locomotive = false;
    engine::Ref<engine::Animator> animator;
    bool Debug = false;
    std::vector<std::string> animationClips;  // clip names, in the controller's order

    void Awake() override;

    void SetVariance();
    void SetLocomotive(bool b);
    void MovementDirection(const glm::vec3& direction);
    void Play(Animations animation, bool rootMotion);
    void PlayAfter(Animations animation, float inset, bool rootMotion);
    void PlayWithDelay(Animations animation, float delay, bool rootMotion);
    float AnimationTime(Animations animation) const;
    static std::string CamelHump(const std::string& camel);
    std::pair<std::string, float> CurrentAnimation() const;
    bool SetAnimator(bool clear);
    void SetRunTimeAnimator(std::shared_ptr<engine::AnimatorController> controller);
    glm::vec2 GetLocomotiveDirection() const;
    bool HasAnimator() const { return animator.Get() != nullptr; }

    static std::string NameOf(Animations animation);

    static void Describe(engine::TypeBuilder<AnimationController>& t);

private:
    engine::Routine PlayLater(Animations animation, float seconds, bool rootMotion);
    engine::Routine PlayBeforeEnd(Animations animation, float inset, bool rootMotion);
};

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::AnimationController::Animations, idleChill, idleSad, idleOrc, idleYawn,
             idleVictory, idleTexting, idleBreathing, idleLookingBehind, idleLookingDown,
             idleShoulderRub, defeatLegStomp, defeatHandStomp, defeatCrying, defeatRetort,
             danceMacarena, danceHipHop)
