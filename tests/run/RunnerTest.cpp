#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameManager.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "run/SushiController.h"
#include "tests/run/RunFixture.h"

using namespace Zanfor;

namespace {

class RunnerTest : public test::RunFixture {
protected:
    // The runner under way but standing still, so only the steering moves it.
    void Steady() {
        Runner().StartMoving(0.0f);
        Frames(1);
    }
    // Pointer positions as fractions of the screen width.
    static glm::vec2 At(float x) { return {x * 1080.0f, 960.0f}; }
    float Steer() const { return const_cast<RunnerTest*>(this)->Runner().Steering(); }
    std::vector<Piece*> LoosePieces() {
        std::vector<Piece*> out;
        for (Piece* p : engine::Scene::Current().FindObjectsOfType<Piece>())
            if (!p->firstPiece) out.push_back(p);
        return out;
    }
};

TEST_F(RunnerTest, SteeringFollowsTheFingerAndStopsExactlyAtTheBand) {
    Steady();
    using engine::Input;
    Input::FeedPointerDown(At(0.5f));
    Frames(1);
    Input::FeedPointerMove(At(0.5f));
    Frames(2);
    EXPECT_EQ(Steer(), 0.0f) << "a press without movement leaves the offset";
    Input::FeedPointerMove(At(0.6f));
    Frames(2);
    EXPECT_NEAR(Steer(), 1.0f, 1e-5f) << "a tenth of the screen is one unit";
    Input::FeedPointerMove(At(1.0f));
    Frames(2);
    EXPECT_EQ(Steer(), 3.0f) << "clamped to startermaxOffset";
    EXPECT_EQ(Runner().xOffset, 3.0f);
    Input::FeedPointerMove(At(0.9f));
    Frames(2);
    EXPECT_NEAR(Steer(), 2.0f, 1e-5f) << "back inwards at once: no dead zone";
    Input::FeedPointerUp(At(0.9f));
    Frames(2);
    // A new press far away must not replay the distance between the old release and it.
    Input::FeedPointerDown(At(0.1f));
    Frames(2);
    EXPECT_NEAR(Steer(), 2.0f, 1e-5f);
    Input::FeedPointerMove(At(0.0f));
    Frames(2);
    EXPECT_NEAR(Steer(), 1.0f, 1e-5f);
    Input::FeedPointerMove(At(-1.0f));
    Frames(2);
    EXPECT_EQ(Steer(), -3.0f);
    Input::FeedPointerUp(At(-1.0f));
    Frames(1);

    // With no band at all the runner cannot be steered.
    Runner().maxOffsetPlus = Runner().maxOffsetMinus = 0.0f;
    Runner().xOffset = 0.0f;
    Input::FeedPointerDown(At(0.5f));
    Frames(1);
    Input::FeedPointerMove(At(0.9f));
    Frames(2);
    EXPECT_EQ(Steer(), 0.0f);
}

// In a landscape window (1920 x 1080) the portrait view stands in a frame 607.5 px wide at the
// middle, the road as wide as on a phone: a tenth of that frame steers one unit, as a tenth of a
// phone's screen does, wherever the finger is.
TEST_F(RunnerTest, InALandscapeWindowADragCountsInWidthsOfThePortraitFrame) {
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
    Steady();
    using engine::Input;
    Input::FeedPointerDown({100, 540});
    Frames(1);
    Input::FeedPointerMove({100 + 60.75f, 540});
    Frames(2);
    EXPECT_NEAR(Steer(), 1.0f, 1e-4f);
    Input::FeedPointerMove({100 + 2 * 60.75f, 540});
    Frames(2);
    EXPECT_NEAR(Steer(), 2.0f, 1e-4f);
    Input::FeedPointerUp({100 + 2 * 60.75f, 540});
    Frames(1);
}

// Held keys and the pad's stick drag a pointer of their own at keySteerSpeed screen widths a
// second: after the same frames the runner stands where a finger dragged at that speed puts it.
// Both sides held is no steer, the stick steers in proportion past its dead zone, and letting go
// stops the runner where it is.
TEST_F(RunnerTest, KeysAndTheStickSteerAsAFingerDraggedAtTheirSpeedDoes) {
    using engine::Input;
    using engine::KeyCode;
    // In play already, so that no press below starts the level and sets the runner off.
    GameManager::Instance().ChangeState(GameState::PLAY);
    Frames(1);
    Steady();
    PlayerController& p = Runner();
    const float dt = 1.0f / 60.0f;
    const int n = 12;
    auto fresh = [&] {
        p.xOffset = 0.0f;
        p.SetSteering(0.0f);
        Frames(2);
    };
    // A finger pressed at the middle and dragged `perSecond` screen widths a second for n frames.
    auto drag = [&](float perSecond) {
        fresh();
        Input::FeedPointerDown(At(0.5f));
        Frames(1);
        for (int i = 1; i <= n; ++i) {
            Input::FeedPointerMove(At(0.5f + perSecond * dt * static_cast<float>(i)));
            Frames(1);
        }
        Frames(1);
        const float at = Steer();
        Input::FeedPointerUp(At(0.5f + perSecond * dt * n));
        Frames(2);
        return at;
    };
    // The same frames with keys held (or the stick pushed) instead; the move measured in the
    // last held frame is applied in the next, as a finger's last move is.
    auto hold = [&](std::vector<KeyCode> keys, float stick) {
        fresh();
        for (KeyCode k : keys) Input::FeedKeyDown(k);
        Input::FeedStick(stick);
        Frames(n + 1);
        for (KeyCode k : keys) Input::FeedKeyUp(k);
        Input::FeedStick(0.0f);
        Frames(1);
        const float at = Steer();
        Frames(3);
        EXPECT_EQ(Steer(), at) << "letting go leaves the runner where it is";
        return at;
    };
    const float speed = p.keySteerSpeed;
    ASSERT_GT(speed, 0.0f);
    const float right = drag(speed);
    ASSERT_GT(right, 1.0f);
    EXPECT_NEAR(hold({KeyCode::Right}, 0.0f), right, 1e-4f);
    EXPECT_NEAR(hold({KeyCode::D}, 0.0f), right, 1e-4f);
    EXPECT_NEAR(hold({KeyCode::Left}, 0.0f), drag(-speed), 1e-4f);
    EXPECT_NEAR(hold({KeyCode::A}, 0.0f), -right, 1e-4f);
    EXPECT_EQ(hold({KeyCode::Left, KeyCode::Right}, 0.0f), 0.0f);
    EXPECT_NEAR(hold({}, 1.0f), right, 1e-4f);
    const float half = Input::kStickDeadZone + (1.0f - Input::kStickDeadZone) * 0.5f;
    EXPECT_NEAR(hold({}, -half), drag(-speed * 0.5f), 1e-4f);
    EXPECT_EQ(hold({}, Input::kStickDeadZone * 0.9f), 0.0f) << "inside the dead zone";

    // Held for long, the keys stop at the band as a finger does.
    fresh();
    Input::FeedKeyDown(KeyCode::Right);
    RunFor(2.0f);
    EXPECT_EQ(Steer(), p.maxOffsetPlus);
    Input::FeedKeyUp(KeyCode::Right);
    Frames(1);
}

TEST_F(RunnerTest, SpikesHurtOncePerSecondNeverBelowAQuarterAndNotAfterTheSlice) {
    auto& spike = Volume("Spike");
    PlayerController& p = Runner();
    struct Case {
        float size;
        float after;
    };
    // Roll length before a hit, and after it.
    for (Case c : {Case{0.25f, 0.25f}, {0.5f, 0.25f}, {1.0f, 0.75f}}) {
        p._playerSize = c.size;
        p.recentlyDamaged = false;
        Touch(p, spike);
        EXPECT_EQ(p._playerSize, c.after) << c.size;
    }
    p._playerSize = 1.0f;
    p.recentlyDamaged = false;
    Touch(p, spike);
    RunFor(0.9f);
    Touch(p, spike);
    EXPECT_EQ(p._playerSize, 0.75f) << "two spikes within a second hurt once";
    RunFor(0.2f);
    Touch(p, spike);
    EXPECT_EQ(p._playerSize, 0.5f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(p.rice->localScale().z, 0.5f) << "the roll's model follows the length";
    RunFor(1.1f);
    // 0.5 -> 0.25, and a roll of 0.25 is never shortened.
    Touch(p, spike);
    RunFor(1.1f);
    Touch(p, spike);
    EXPECT_EQ(p._playerSize, 0.25f);

    p._playerSize = 2.0f;
    p.recentlyDamaged = false;
    Touch(p, Volume("Slice"));
    RunFor(0.15f);
    Touch(p, spike);
    EXPECT_FALSE(p.firstPhase);
    EXPECT_LT(p._playerSize, 2.0f) << "slicing has begun";
    const float sliced = p._playerSize;
    Touch(p, spike);
    EXPECT_EQ(p._playerSize, sliced) << "a spike after the slice does nothing to the runner";
}

TEST_F(RunnerTest, ARollOfLengthLIsCutIntoTwoLPlusOnePiecesATenthOfASecondApart) {
    struct Case {
        float length;
        size_t pieces;
    };
    for (Case c : {Case{0.0f, 1}, {0.25f, 1}, {1.0f, 3}, {1.25f, 3}, {1.5f, 4}, {2.5f, 6}}) {
        Restart(false);
        Frames(3);
        PlayerController& p = Runner();
        p._playerSize = c.length;
        const float spawnZ = Find("Slicer/Spawn").transform().position().z;
        Touch(p, Volume("SliceStart"));
        EXPECT_EQ(p.follower->followSpeed, 4.0f) << "slowed to the slicing speed";
        Touch(p, Volume("Slice"));
        EXPECT_EQ(p.follower->followSpeed, 0.0f);
        RunFor(0.05f);
        EXPECT_EQ(LoosePieces().size(), 0u) << c.length;
        RunFor(0.1f);
        EXPECT_EQ(LoosePieces().size(), 1u) << c.length;
        RunFor(0.1f * static_cast<float>(c.pieces) + 0.4f);
        const auto pieces = LoosePieces();
        ASSERT_EQ(pieces.size(), c.pieces) << c.length;
        // Landing in a row from 6 behind the spawn point, 1.2 apart, within 2.5 sideways.
        for (size_t i = 0; i < pieces.size(); ++i) {
            const glm::vec3 at = pieces[i]->transform().position();
            EXPECT_NEAR(at.z, spawnZ - 6.0f - 1.2f * static_cast<float>(i), 1e-4f)
                << c.length << " #" << i;
            EXPECT_LE(std::abs(at.x), 2.5f);
        }
        // The second phase starts 0.1 s after the last cut and the runner sets off 1 s later.
        EXPECT_FALSE(p.isRunning);
        EXPECT_TRUE(p.hand->activeSelf());
        EXPECT_FALSE(p.rice->gameObject().activeSelf());
        RunFor(0.7f);
        EXPECT_TRUE(p.isRunning);
        EXPECT_FALSE(p.shouldMove) << "steering comes back 0.3 s after setting off";
        RunFor(0.35f);
        EXPECT_TRUE(p.shouldMove);
    }
}

TEST_F(RunnerTest, TheKnifeChopsDownAndBackUpOncePerPieceWhereverTheStationStands) {
    Restart(false);
    Frames(3);
    PlayerController& p = Runner();
    p._playerSize = 1.0f;  // three cuts
    // Raised off the track: the stroke is taken under the knife's parent, not at fixed heights.
    engine::Transform& station = Find("Slicer").transform();
    station.SetPosition(station.position() + glm::vec3(0, 2, 0));
    engine::Transform& knife = Find("Slicer/Knife").transform();
    const float rest = knife.localPosition().y;
    Touch(p, Volume("SliceStart"));
    Touch(p, Volume("Slice"));
    int strokes = 0;
    bool down = false;
    float lowest = rest;
    size_t pieces = 0;
    for (int i = 0; i < 60; ++i) {
        const float before = knife.localPosition().y;
        Frames(1);
        const size_t now = LoosePieces().size();
        if (now > pieces) {
            EXPECT_NEAR(before, rest, 1e-4f) << "cut " << now << " began with the knife still low";
        }
        pieces = now;
        const float y = knife.localPosition().y;
        lowest = std::min(lowest, y);
        if (!down && y < rest - 0.45f) ++strokes;
        down = y < rest - 0.45f;
    }
    EXPECT_EQ(pieces, 3u);
    EXPECT_EQ(strokes, 3);
    EXPECT_NEAR(lowest, rest - SushiController::kChopDepth, 1e-4f);
    EXPECT_NEAR(knife.localPosition().y, rest, 1e-4f) << "the knife rests up after the last cut";
}

TEST_F(RunnerTest, ANewPieceCannotBeCollectedInItsFirstSecond) {
    auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("FixturePiece");
    auto& go = engine::Instantiate(*prefab, glm::vec3(0, 1, -30), glm::quat(1, 0, 0, 0),
                                   &Level().transform());
    Piece& p = *go.GetComponent<Piece>();
    RunFor(0.95f);
    EXPECT_FALSE(p.canCollectible);
    Join(p);
    EXPECT_FALSE(p.collected);
    RunFor(0.1f);
    EXPECT_TRUE(p.canCollectible);
    Join(p);
    EXPECT_TRUE(p.collected);
}

TEST_F(RunnerTest, ThePriceTagShowsTheLevelsGainedBalance) {
    Level().UpdateBalance(1234567);
    EXPECT_EQ(Runner().priceText->text, "$1234567");
}

// The tag's meshes do not fade with its group, so the whole tag stays hidden until it fades in,
// 2.5 s after the runner sets off on the second stretch.
TEST_F(RunnerTest, ThePriceTagIsHiddenUntilItFadesInOnTheSecondStretch) {
    PlayerController& p = Runner();
    engine::GameObject& tag = p.priceTag->gameObject();
    p.StartMoving(0.0f);
    RunFor(1.0f);
    EXPECT_FALSE(tag.activeInHierarchy()) << "the first stretch";
    p._playerSize = 0.25f;
    Touch(p, Volume("Slice"));
    RunFor(1.5f);
    ASSERT_TRUE(p.isRunning) << "the second stretch has begun";
    RunFor(2.0f);
    EXPECT_FALSE(tag.activeInHierarchy());
    RunFor(0.5f);
    EXPECT_TRUE(tag.activeInHierarchy());
    EXPECT_GT(p.priceTag->alpha, 0.0f);
}

}  // namespace
