// PlayerController: the runner. It rides the level's spline follower, which does all the moving
// along the track; the runner sets the follow speed, steers through offset key 1's x, lifts
// itself through key 0's y, grows and shrinks the roll it carries, and ends the level.
//
// Steering is direct: the offset follows the finger (a full-screen drag is 10 units; in a
// landscape window, a drag across the portrait frame at its middle), clamped to the authored
// band. The input step runs after every Update and measures the pointer; the
// steering step in the next frame's Update applies that measurement. A press always starts from
// a fresh reference point, so an old drag is never replayed.
//
// On the desktop the steering keys and a pad's stick (Input::HorizontalAxis) steer through the
// same measurement: while they are held they drag a pointer of their own sideways at
// keySteerSpeed screen widths a second (the stick in proportion), which is measured as a finger
// would be, so keys steer exactly as a drag at that speed does. A real pointer held meanwhile
// takes precedence; letting go of the keys ends their drag as lifting a finger does.
//
// The run's three stretches (first phase with the long roll, slicing, second phase with the
// hand and the chain) and the high-score climb at the end are driven from here through tweens,
// delayed calls by name and timed routines, each started by the one before.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "core/PlayerStats.h"
#include "engine/content/Prefab.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class SplineFollower;
class Camera;
class CanvasGroup;
class Text;
class Collider;
}  // namespace engine

namespace Zanfor {

class SushiController;

class PlayerController : public engine::Component {
public:
    static inline engine::Ref<PlayerController> Instance;
    engine::Ref<engine::SplineFollower> follower;
    int32_t _playerSpeed = 0;
    bool isRunning = false;
    float startermaxOffset = 3.0f;
    bool shouldMove = false;
    engine::Ref<engine::Camera> _mainCamera;
    float maxOffsetPlus = 0.0f;
    float maxOffsetMinus = 0.0f;
    float xOffset = 0.0f;
    glm::vec3 previousPosition{0.0f};
    bool isClick = false;
    glm::vec3 move{0.0f};
    static inline float PlayerStartSize = 1.0f;
    float _playerSize = 1.0f;
    engine::Ref<engine::Transform> rice;
    engine::Ref<engine::GameObject> slicer;
    engine::Ref<engine::GameObject> hand;
    std::vector<engine::Ref<engine::GameObject>> hands;
    engine::Ref<engine::CanvasGroup> priceTag;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> playerScoreCollider;
    engine::Ref<SushiController> sushiController;
    bool firstPhase = true;
    std::shared_ptr<engine::Prefab> explosionTemplate;
    bool recentlyDamaged = false;
    engine::Ref<engine::GameObject> follow;
    bool cheat = false;
    float keySteerSpeed = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void StartMoving();
    void StartMoving(float speed);
    void StopMoving();
    void StopMovingFail();
    void Win();
    void Lose();
    void StatsLoaded(std::shared_ptr<PlayerStats> stats);
    void SetPlayerSize();
    void IncreasePlayerSize();
    void DecreasePlayerSize();
    void ActivateHand();
    void UpdatePriceText(int32_t amount);
    void ResetPlayerPositionToMiddle();
    void RecentlyDamaged();
    void MoveActivate();
    static float ClampAngle(float angle, float from, float to);

    void StartSlicePhase();
    engine::Routine SliceIntoPieces();
    engine::Routine StartSecondPhase();

    void LevelEndHighScore();
    void HighScoreCam();
    // Climbs to the finish cube's top less one, but never below the running height: the bottom
    // cube's top less one lies under the road.
    void HighScoreMovement();
    static constexpr float kRunningHeight = 0.1f;
    engine::Routine CheckForHighScore();

    // The roll's z scale follows the length over a quarter second; the length changes at once.
    void TweenRollTo(float size);
    void FaceDownTheTrack();
    // Offset keys the runner is controlled through (key 0: height, key 1: steering).
    float Height() const;
    void SetHeight(float y);
    float Steering() const;
    void SetSteering(float x);
    // Whether a drag steers now: the runner is on its way and steering is on (off through the
    // slicing, and from the bistro to the end).
    bool CanSteer() const { return isRunning && shouldMove; }

    static void Describe(engine::TypeBuilder<PlayerController>& t);

private:
    glm::vec3 PointerViewport() const;
    // A drag's reference point, and one frame's measurement from it (pointer and keys alike).
    void BeginDrag(glm::vec3 viewport);
    void MeasureDrag(glm::vec3 viewport);
    void SteerByAxis(float axis);
    glm::vec3 axisPointer_{0.5f, 0.5f, 0.0f};
    bool axisDragging_ = false;
    void SetFollowSpeed(float speed);
    bool warnedOffsets_ = false;
    // The price tag's size as authored, which it shrinks away from and grows back to.
    glm::vec3 priceTagScale_{1.0f};
};

}  // namespace Zanfor
