/*
 * Carries the runner through a level by turning input, triggers and timers into orders for a
 * spline follower. While isRunning is set, LateUpdate measures a pointer or key drag into move,
 * and the next Update adds that to xOffset and writes it to the follower. Triggers start the
 * slicing, where a routine shortens the roll cut by cut until its length falls below zero and the
 * second phase takes over. The finish climb is a similar relay of tweens and delayed calls that
 * ends with the level's result. isRunning, shouldMove and isClick are shared by these stages and
 * decide whether input counts.
 */
#include "run/PlayerController.h"

#include <fmt/format.h>
#include <algorithm>

#include "core/BaseLevel.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "economy/GameData.h"
#include "engine/app/Debug.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/TagRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Engine.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "run/LevelEndController.h"
#include "run/LevelEndCube.h"
#include "run/RunContext.h"
#include "run/SushiController.h"
#include "run/TrackFrame.h"

MAKIRUN_COMPONENT(Zanfor::PlayerController, "PlayerController")
MAKIRUN_TAGS("SliceStart", "Slice", "Spike")
[[maybe_unused]] static const bool g_playerControllerReset =
    (engine::Engine::AddResetHook(+[] { Zanfor::PlayerController::PlayerStartSize = 1.0f; }), true);
// The size is static and so outlives any one runner; the hook above puts it back to 1 when the
// engine resets.
MAKIRUN_STATIC_FIELD("PlayerController.PlayerStartSize", Zanfor::PlayerController::PlayerStartSize)

namespace Zanfor {

using engine::Ease;

void PlayerController::Describe(engine::TypeBuilder<PlayerController>& t) {
    using P = PlayerController;
    t.Field("follower", &P::follower).Field("_playerSpeed", &P::_playerSpeed);
    t.Field("isRunning", &P::isRunning).Field("startermaxOffset", &P::startermaxOffset);
    t.Field("shouldMove", &P::shouldMove).Field("_mainCamera", &P::_mainCamera);
    t.Field("maxOffsetPlus", &P::maxOffsetPlus).Field("maxOffsetMinus", &P::maxOffsetMinus);
    t.Field("xOffset", &P::xOffset).Field("previousPosition", &P::previousPosition);
    t.Field("isClick", &P::isClick).Field("move", &P::move);
    t.Field("_playerSize", &P::_playerSize).Field("rice", &P::rice);
    t.Field("slicer", &P::slicer).Field("hand", &P::hand).Field("hands", &P::hands);
    t.Field("priceTag", &P::priceTag).Field("priceText", &P::priceText);
    t.Field("playerScoreCollider", &P::playerScoreCollider);
    t.Field("sushiController", &P::sushiController).Field("firstPhase", &P::firstPhase);
    t.Field("explosionTemplate", &P::explosionTemplate)
        .Field("recentlyDamaged", &P::recentlyDamaged);
    t.Field("follow", &P::follow).Field("cheat", &P::cheat);
    t.Field("keySteerSpeed", &P::keySteerSpeed);
    // What the follower is told, for reading a run from its dump.
    t.DumpOnly("height", [](const P& p) { return p.Height(); });
    t.DumpOnly("steering", [](const P& p) { return p.Steering(); });
    t.DumpOnly("followSpeed", [](const P& p) {
        const engine::SplineFollower* f = p.follower.Get();
        return f ? f->followSpeed : 0.0f;
    });
    // Invoke finds these methods by their strings, so a renamed method needs its string here and
    // in the matching Invoke call changed together.
    t.Method("Lose", &P::Lose);
    t.Method("RecentlyDamaged", &P::RecentlyDamaged);
    t.Method("MoveActivate", &P::MoveActivate);
    t.Method("HighScoreCam", &P::HighScoreCam);
    t.Method("HighScoreMovement", &P::HighScoreMovement);
}

void PlayerController::Awake() {
    Instance = this;
    // The authored scale has to be read now, because StartSecondPhase later shrinks the tag to
    // zero before growing it back.
    if (engine::CanvasGroup* tag = priceTag.Get()) priceTagScale_ = tag->transform().localScale();
    if (GameManager* gm = GameManager::instance.Get()) {
        // Stats may arrive before or after this runner wakes: stats already present are applied at
        // once, otherwise the event delivers them later.
        if (gm->Stats)
            StatsLoaded(gm->Stats);
        else
            gm->StatsLoaded.Add(this, &PlayerController::StatsLoaded);
    }
}

void PlayerController::Start() {
    shouldMove = true;
    // Without a GameManager the speed authored on the component stays in force.
    if (GameManager::instance.Get()) _playerSpeed = RunContext::Tuning().playerSpeed;
    // The band is symmetric: a startermaxOffset of 3 lets the runner steer from -3 to 3. It must
    // not be negative, since the clamp in Update needs its lower bound no higher than its upper
    // one.
    maxOffsetPlus = startermaxOffset;
    maxOffsetMinus = -startermaxOffset;
    _mainCamera = engine::Camera::main();
    if (auto* h = hand.Get()) h->SetActive(false);
    if (BaseLevel* level = RunContext::CurrentLevel()) {
        sushiController = level->sushiController;
        level->GainedBalanceChanged.Add(this, &PlayerController::UpdatePriceText);
    }
    cheat = false;
}

// A missing follower or an empty key list reads as height 0, and SetHeight then does nothing, so
// height tweens can run without a follower.
float PlayerController::Height() const {
    const engine::SplineFollower* f = follower.Get();
    return f && !f->offsets.empty() ? f->offsets[0].offset.y : 0.0f;
}

void PlayerController::SetHeight(float y) {
    if (auto* f = follower.Get(); f && !f->offsets.empty()) f->offsets[0].offset.y = y;
}

// Steering lives in the second key, so it needs a list of at least two; anything shorter reads as
// centred.
float PlayerController::Steering() const {
    const engine::SplineFollower* f = follower.Get();
    return f && f->offsets.size() > 1 ? f->offsets[1].offset.x : 0.0f;
}

void PlayerController::SetSteering(float x) {
    auto* f = follower.Get();
    if (f && f->offsets.size() > 1) {
        f->offsets[1].offset.x = x;
    } else if (!warnedOffsets_) {
        // The loader refuses such a runner; one line if one is built by hand all the same.
        warnedOffsets_ = true;
        engine::Debug::LogError(
            fmt::format("run: {}: PlayerController.follower: the runner needs a spline follower "
                        "with two offset keys",
                        gameObject().Path()));
    }
}

void PlayerController::SetFollowSpeed(float speed) {
    if (auto* f = follower.Get()) f->followSpeed = speed;
}

glm::vec3 PlayerController::PointerViewport() const {
    const glm::vec2 px = engine::Input::mousePosition();
    glm::vec3 v;
    if (const engine::Camera* cam = _mainCamera.Get())
        v = cam->ScreenToViewportPoint(glm::vec3(px, 0.0f));
    else
        v = {px.x / static_cast<float>(engine::Screen::width),
             px.y / static_cast<float>(engine::Screen::height), 0.0f};
    // A landscape window shows the portrait view in a frame at its middle, the road as wide as
    // on a phone: across, a drag counts in widths of that frame, so the runner keeps up with the
    // finger as it does on a phone.
    const engine::Rect frame = engine::Canvas::ScreenFrame();
    const float width = static_cast<float>(engine::Screen::width);
    // The distance from the screen's centre is stretched by the ratio of the widths. With a window
    // 1600 wide and a frame 400 wide, a pointer at 0.6 becomes 0.5 + 0.1 * 4 = 0.9. A pointer
    // outside the frame gives values beyond 0 to 1, which does no harm because drags use
    // differences.
    if (frame.width > 0.0f && frame.width < width) v.x = 0.5f + (v.x - 0.5f) * width / frame.width;
    return v;
}

void PlayerController::Update() {
    if (!isRunning) return;
    // The last measurement stays in move after a release, so isClick is what keeps it from being
    // applied again.
    if (!isClick || !shouldMove) return;
    // Clamping the running total, not just the value sent, drops any excess: at 2.5 with a move of
    // 1 the total stops at 3, and a drag back takes effect at once instead of first undoing the
    // overshoot.
    xOffset = std::clamp(xOffset + move.x, maxOffsetMinus, maxOffsetPlus);
    SetSteering(xOffset);
}

void PlayerController::BeginDrag(glm::vec3 viewport) {
    previousPosition = viewport;
    isClick = true;
}

void PlayerController::MeasureDrag(glm::vec3 viewport) {
    // A drag of a tenth of the view gives a move of 1 unit. Frame time plays no part, since this
    // is already the distance covered since the last measurement.
    move = (viewport - previousPosition) * 10.0f;
    // Moving the reference point along makes the next result a step from here; otherwise the whole
    // drag would be added again in each frame.
    previousPosition = viewport;
}

void PlayerController::SteerByAxis(float axis) {
    // A centred axis ends the key drag, which also stops Update from applying the last step again.
    if (axis == 0.0f) {
        isClick = false;
        axisDragging_ = false;
        return;
    }
    if (!isClick) {
        // The starting point is arbitrary because only differences are measured. In this first
        // frame the measurement below gives zero, which also overwrites whatever an earlier drag
        // left in move.
        axisPointer_ = glm::vec3(0.5f, 0.5f, 0.0f);
        BeginDrag(axisPointer_);
        axisDragging_ = true;
    } else {
        // With the axis at 1, a keySteerSpeed of 1 and a frame of 0.02 seconds, the pointer
        // advances 0.02 and MeasureDrag turns that into a move of 0.2.
        axisPointer_.x += axis * keySteerSpeed * engine::Time::deltaTime;
    }
    MeasureDrag(axisPointer_);
}

void PlayerController::LateUpdate() {
    // Facing comes before the isRunning test because the follower still carries the runner during
    // the approach to slicing, when isRunning is false.
    FaceDownTheTrack();
    if (!isRunning) return;
    // The release frame counts as pointer input too, so it reaches the code below that ends the
    // drag instead of going to the keys.
    const bool pointer = engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0);
    if (!pointer) {
        const float axis = engine::Input::HorizontalAxis();
        // axisDragging_ lets one more call through after the keys are released, with an axis of
        // zero, so that SteerByAxis can close its drag.
        if (axis != 0.0f || axisDragging_) {
            SteerByAxis(axis);
            return;
        }
    } else if (axisDragging_) {
        // A finger takes over from the keys with a drag of its own.
        isClick = false;
        axisDragging_ = false;
    }
    // The test is for a held button without a drag, not for the moment of pressing, so a finger
    // already down when running starts also gets its own reference point.
    if (engine::Input::GetMouseButton(0) && !isClick) BeginDrag(PointerViewport());
    if (engine::Input::GetMouseButtonUp(0)) {
        isClick = false;
    } else if (isClick) {
        MeasureDrag(PointerViewport());
    }
}

void PlayerController::FaceDownTheTrack() {
    // The follower only carries the runner (it would turn it +z first, and the runner looks down
    // its -z): the runner, its cameras, its price tag and its chain turn here, once every update
    // has run, to look down the track where the follower left it.
    const engine::SplineFollower* f = follower.Get();
    const engine::SplinePath* track = f ? f->spline.Get() : nullptr;
    // A follower authored to turn the runner itself keeps that say.
    if (!track || f->applyRotation) return;
    // The rotation is rebuilt from the track at the follower's current result, so no turning error
    // builds up from frame to frame. Position is left to the follower.
    transform().SetRotation(TrackFrame::At(*track, f->result()).rotation());
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (o.CompareTag("SliceStart")) StartSlicePhase();
    if (o.CompareTag("Slice")) {
        // The roll is cut once; a second slicing point finds nothing left to cut.
        if (!firstPhase) return;
        engine::StartRoutine(this, SliceIntoPieces());
        // The runner stands still while the knife works; StartSecondPhase gives the speed back.
        SetFollowSpeed(0.0f);
        // Clearing this also ends spike damage, which is tested against the same flag.
        firstPhase = false;
        return;
    }
    // The size test is strict, so a roll of 1 with no other change takes three hits, to 0.75, 0.5
    // and 0.25, and the next spike has no effect. Spikes alone therefore never use up the roll.
    if (firstPhase && o.CompareTag("Spike") && _playerSize > 0.25f && !recentlyDamaged) {
        if (explosionTemplate) {
            engine::Transform* level = RunContext::LevelTransform();
            engine::Instantiate(*explosionTemplate, transform().position(), glm::quat(1, 0, 0, 0),
                                level);
        }
        _playerSize -= 0.25f;
        TweenRollTo(_playerSize);
        RunContext::Haptic(HapticType::Failure);
        RunContext::Sound(AudioItemType::SushiLost);
        recentlyDamaged = true;
        // Until this call clears the flag a second later, further spikes are ignored, so one
        // cluster costs a single quarter.
        engine::Invoke(this, "RecentlyDamaged", 1.0f);
    }
}

// This changes the model alone; callers update _playerSize first, and that value may go below zero
// while the model stops at nothing.
void PlayerController::TweenRollTo(float size) {
    // A roll cut past its end has nothing left to show: the model stops at zero length.
    if (auto* r = rice.Get()) engine::tween::ScaleZ(*r, std::max(size, 0.0f), 0.25f);
}

void PlayerController::StartMoving() {
    StartMoving(static_cast<float>(_playerSpeed));
}

void PlayerController::StartMoving(float speed) {
    SetFollowSpeed(speed);
    // shouldMove is left as it was, so a runner restarted after StopMoving travels without
    // steering until MoveActivate turns it back on.
    isRunning = true;
    // Input was not watched while stopped: a press that began then starts a fresh drag.
    isClick = false;
}

void PlayerController::StopMoving() {
    isRunning = false;
    shouldMove = false;
    // Input is not measured while stopped, so the last step is cleared here instead of waiting for
    // a new measurement.
    move = glm::vec3(0.0f);
    SetFollowSpeed(0.0f);
}

void PlayerController::StopMovingFail() {
    StopMoving();
    // Upright and looking down the track, as it stood when it set off.
    transform().SetRotation(TrackFrame::Beside(transform().position()).rotation());
    // The half second leaves the halted runner in view before the level is told of the failure.
    engine::Invoke(this, "Lose", 0.5f);
}

namespace {
// A LevelController found in the scene takes precedence over the level RunContext holds. Either
// may be absent, so callers test the result.
BaseLevel* SceneLevelController() {
    if (auto* lc = engine::FindObjectOfType<LevelController>()) return lc;
    return RunContext::CurrentLevel();
}
}  // namespace

void PlayerController::Win() {
    RunContext::Haptic(HapticType::Success);
    if (BaseLevel* level = SceneLevelController()) level->LevelEnd(LevelEndStatus::Complete);
}

void PlayerController::Lose() {
    RunContext::Haptic(HapticType::Failure);
    if (BaseLevel* level = SceneLevelController()) level->LevelEnd(LevelEndStatus::Fail);
}

void PlayerController::StatsLoaded(std::shared_ptr<PlayerStats> stats) {
    // Missing stats leave the current sizes untouched.
    if (!stats) return;
    PlayerStartSize = stats->PlayerStartSize;
    // The start size decides how many pieces the knife cuts at the end (two a unit, one every
    // tenth of a second). A save beyond the bound never loads; a record changed in memory is
    // held to it all the same, since a size of 1e30 would cut for ever (1e30 - 0.5 is 1e30).
    if (!(PlayerStartSize <= kMaxPlayerStartSize)) {
        // The condition is a negated comparison so that a NaN, which compares false with
        // everything, also lands here and takes the bound.
        engine::Debug::LogError(
            fmt::format("run: the start size {} is beyond {}; this run starts at {}",
                        PlayerStartSize, kMaxPlayerStartSize, kMaxPlayerStartSize));
        PlayerStartSize = kMaxPlayerStartSize;
    }
    _playerSize = PlayerStartSize;
    SetPlayerSize();
}

// Sets the model's length at once, with no tween, and keeps its width and height. The length is
// recorded even when there is no model.
void PlayerController::SetPlayerSize() {
    if (auto* r = rice.Get()) {
        glm::vec3 s = r->localScale();
        s.z = PlayerStartSize;
        r->SetLocalScale(s);
    }
    _playerSize = PlayerStartSize;
}

// A cut takes 0.5, so two of these quarter steps add one piece at the slicing.
void PlayerController::IncreasePlayerSize() {
    _playerSize += 0.25f;
    TweenRollTo(_playerSize);
}

// There is no lower limit here, unlike the spike test. A length below zero makes SliceIntoPieces
// skip cutting and go straight to the second phase.
void PlayerController::DecreasePlayerSize() {
    _playerSize -= 0.25f;
    TweenRollTo(_playerSize);
}

void PlayerController::ActivateHand() {
    if (auto* h = hand.Get()) h->SetActive(true);
    GameData* data = GameData::instance.Get();
    // Without game data the first hand model is used; an index outside the list activates the hand
    // object but no model.
    const int selected = data ? data->selectedHand : 0;
    if (selected >= 0 && selected < static_cast<int>(hands.size()))
        if (auto* model = hands[static_cast<size_t>(selected)].Get()) model->SetActive(true);
}

// The event's number is ignored: the text is rebuilt from the level's own GainedBalance.
void PlayerController::UpdatePriceText(int32_t) {
    auto* text = priceText.Get();
    BaseLevel* level = RunContext::CurrentLevel();
    if (!text || !level) return;
    text->text = fmt::format("${}", level->GainedBalance);
}

void PlayerController::ResetPlayerPositionToMiddle() {
    engine::Ref<PlayerController> self(this);
    // The tween starts from the current steering. Its callbacks hold a reference that is tested on
    // use, so a runner destroyed midway is skipped.
    engine::tween::To([self] { return self ? self->Steering() : 0.0f; },
                      [self](float v) {
                          if (self) self->SetSteering(v);
                      },
                      0.0f, 0.4f)
        .SetTarget(this);
    // Steering must be off while the tween runs, or Update would write the old xOffset over it.
    shouldMove = false;
}

void PlayerController::RecentlyDamaged() {
    recentlyDamaged = false;
}

void PlayerController::MoveActivate() {
    shouldMove = true;
}

// Clamps an angle to a range around zero, with from negative and to positive, and gives the result
// on a 0 to 360 scale. For -30 to 30, an angle of -40 wraps to 320 and is held at 330, which is
// -30, while 45 becomes 30. One turn is added at most, so angles should not be below -360.
float PlayerController::ClampAngle(float angle, float from, float to) {
    if (angle < 0.0f) angle += 360.0f;
    if (angle > 180.0f) return std::max(angle, from + 360.0f);
    return std::min(angle, to);
}

namespace {
void ShowCam(const engine::Ref<engine::GameObject>& cam, bool on) {
    if (auto* c = cam.Get()) c->SetActive(on);
}
}  // namespace

void PlayerController::StartSlicePhase() {
    engine::Ref<PlayerController> self(this);
    // The roll is brought to the middle first, and the slice camera takes over once it is there.
    engine::tween::To([self] { return self ? self->Steering() : 0.0f; },
                      [self](float v) {
                          if (self) self->SetSteering(v);
                      },
                      0.0f, 0.7f)
        .SetTarget(this)
        .OnComplete([] {
            if (BaseLevel* level = RunContext::CurrentLevel()) ShowCam(level->sliceCam, true);
        });
    // The lift ends at 1.2, the same height from which StartSecondPhase lowers the runner;
    // changing one without the other makes it jump.
    engine::tween::To(
        0.0f,
        [self](float v) {
            if (self) self->SetHeight(v);
        },
        1.2f, 0.4f)
        .SetTarget(this);
    // These flags shut input out so that it cannot fight the centring tween. They do not stop the
    // follower, which goes on at the slicing speed set below.
    isRunning = false;
    shouldMove = false;
    SetFollowSpeed(static_cast<float>(RunContext::Tuning().sliceSpeed));
}

engine::Routine PlayerController::SliceIntoPieces() {
    co_await engine::Wait{0.1f};
    // Zero still counts as a cut. A roll of 1 goes to 0.5, 0 and -0.5, giving three pieces, and
    // the fourth pass finds it negative and moves on.
    if (_playerSize >= 0.0f) {
        _playerSize -= 0.5f;
        TweenRollTo(_playerSize);
        // Each pass makes one cut and then starts a new routine for the next, which waits its own
        // tenth of a second before reading the size.
        engine::StartRoutine(this, SliceIntoPieces());
        if (auto* sc = sushiController.Get()) sc->SpawnSushi();
        RunContext::Sound(AudioItemType::KnifeCut);
    } else {
        engine::StartRoutine(this, StartSecondPhase());
    }
}

engine::Routine PlayerController::StartSecondPhase() {
    if (auto* r = rice.Get()) r->gameObject().SetActive(false);
    if (BaseLevel* level = RunContext::CurrentLevel()) {
        ShowCam(level->snakeCam, false);
        ShowCam(level->sliceCam, false);
        ShowCam(level->stackCam, true);
    }
    ActivateHand();
    if (auto* s = slicer.Get()) s->SetActive(false);
    engine::Ref<PlayerController> self(this);
    engine::tween::To(
        1.2f,
        [self](float v) {
            if (self) self->SetHeight(v);
        },
        kRunningHeight, 0.4f)
        .SetTarget(this);

    // The lowering takes 0.4 seconds, so the runner is down before it sets off again.
    co_await engine::Wait{1.0f};

    SetFollowSpeed(static_cast<float>(_playerSpeed));
    isRunning = true;
    previousPosition = glm::vec3(0.0f);
    move = glm::vec3(0.0f);
    // The slicing approach moved the steering to 0 without touching xOffset. A runner that came in
    // at 2 would otherwise jump back there on the next drag.
    xOffset = 0.0f;
    // A drag held through the slicing was never seen ending: start the next one afresh.
    isClick = false;
    if (auto* tag = priceTag.Get()) {
        // The tag may be gone by the time the shrinking ends, so the callback keeps a checked
        // reference and its own copy of the scale.
        engine::Ref<engine::CanvasGroup> group(tag);
        const glm::vec3 rest = priceTagScale_;
        engine::tween::Scale(tag->transform(), 0.0f, 2.5f).OnComplete([group, rest] {
            engine::CanvasGroup* g = group.Get();
            if (!g) return;
            // The tag is made transparent before it is activated, so it cannot flash at full
            // strength before the fade.
            g->alpha = 0.0f;
            // The tag's meshes take no part in the group's fade: they are shown with it.
            g->gameObject().SetActive(true);
            engine::tween::Fade(*g, 1.0f, 0.5f);
            engine::tween::Scale(g->transform(), rest, 0.6f).SetEase(Ease::OutBack);
        });
    }
    // Drags are measured from now on but move the runner only when this call comes, 0.3 seconds
    // into the new run.
    engine::Invoke(this, "MoveActivate", 0.3f);
}

// Lifts the runner to 2.2, which is where HighScoreMovement begins its climb, so the two values
// must agree.
void PlayerController::LevelEndHighScore() {
    engine::Ref<PlayerController> self(this);
    engine::tween::To(
        kRunningHeight,
        [self](float v) {
            if (self) self->SetHeight(v);
        },
        2.2f, 0.3f)
        .SetTarget(this)
        .OnComplete([self] {
            if (self) engine::Invoke(self.Get(), "HighScoreCam", 0.25f);
        });
}

void PlayerController::HighScoreCam() {
    if (BaseLevel* level = RunContext::CurrentLevel()) {
        ShowCam(level->levelEndCam, false);
        ShowCam(level->highScoreCam, true);
    }
    // The short delay lets the camera change begin before the runner climbs.
    engine::Invoke(this, "HighScoreMovement", 0.25f);
}

void PlayerController::HighScoreMovement() {
    BaseLevel* level = RunContext::CurrentLevel();
    LevelEndController* end = level ? level->levelEndController.Get() : nullptr;
    if (end)
        if (auto* stack = end->moneyStack.Get()) stack->transform().SetParent(&transform());
    LevelEndCube* cube = end ? end->finishCube.Get() : nullptr;
    // A cube at height 5 gives a climb to 4, and one at 0.5 would give -0.5 and is raised to the
    // running height. With no cube the target equals the start, so the runner just holds its
    // place.
    const float top = cube ? std::max(cube->transform().position().y - 1.0f, kRunningHeight) : 2.2f;
    // Higher cubes get more time: index 0 takes 2 seconds and index 60 takes 4.
    const float duration = static_cast<float>((cube ? cube->cubeIndex : 0) / 30 + 2);
    engine::Ref<PlayerController> self(this);
    engine::tween::To(
        2.2f,
        [self](float v) {
            if (self) self->SetHeight(v);
        },
        top, duration)
        .SetEase(Ease::InOutQuint)
        .SetTarget(this)
        .OnComplete([self] {
            if (PlayerController* p = self.Get()) engine::StartRoutine(p, p->CheckForHighScore());
        });
    if (auto* c = playerScoreCollider.Get()) c->SetActive(true);
}

engine::Routine PlayerController::CheckForHighScore() {
    co_await engine::Wait{0.2f};
    // The level is looked up after the wait, so the result goes to whichever level is current
    // then.
    BaseLevel* level = RunContext::CurrentLevel();
    if (LevelEndController* end = level ? level->levelEndController.Get() : nullptr)
        end->HighScore();
    else
        Win();  // a level without its tower still ends
}

}  // namespace Zanfor
