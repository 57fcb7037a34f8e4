// Keys held across frames and the steering axis the desktop's keys and a pad's stick give.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/input/Input.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class InputTest : public test::EngineTest {};

// A key is held from its press to its release; a release in the frame of the press still lets
// every reader of that frame see it held, and a tap (a script's "key") is held for its frame.
TEST_F(InputTest, KeysAreHeldFromPressToReleaseAndAQuickTapForItsFrame) {
    Input::FeedKeyDown(KeyCode::Left);
    Input::Sample();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Left));
    EXPECT_TRUE(Input::GetKey(KeyCode::Left));
    Input::Sample();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Left)) << "pressed in one frame only";
    EXPECT_TRUE(Input::GetKey(KeyCode::Left));
    Input::FeedKeyDown(KeyCode::Left);  // a repeat of a held key is no new press
    Input::Sample();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Left));
    Input::FeedKeyUp(KeyCode::Left);
    Input::Sample();
    EXPECT_FALSE(Input::GetKey(KeyCode::Left));

    for (bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "a tap" : "down and up between two frames");
        if (tap) {
            Input::FeedKey(KeyCode::D);
        } else {
            Input::FeedKeyDown(KeyCode::D);
            Input::FeedKeyUp(KeyCode::D);
        }
        Input::Sample();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
        EXPECT_TRUE(Input::GetKey(KeyCode::D));
        EXPECT_EQ(Input::HorizontalAxis(), 1.0f);
        Input::Sample();
        EXPECT_FALSE(Input::GetKey(KeyCode::D));
        EXPECT_EQ(Input::HorizontalAxis(), 0.0f);
    }
}

// Left arrow or A against right arrow or D; both sides, or neither, is no steer. The stick only
// counts while no steering key is held, and only past its dead zone, from where it rises from 0.
TEST_F(InputTest, TheSteeringAxisTakesTheKeysElseTheStickPastItsDeadZone) {
    struct KeyCase {
        std::vector<KeyCode> held;
        float stick;
        float axis;
    };
    const KeyCase keys[] = {
        {{}, 0.0f, 0.0f},
        {{KeyCode::Left}, 0.0f, -1.0f},
        {{KeyCode::A}, 0.0f, -1.0f},
        {{KeyCode::Right}, 0.0f, 1.0f},
        {{KeyCode::D}, 0.0f, 1.0f},
        {{KeyCode::Left, KeyCode::Right}, 0.0f, 0.0f},
        {{KeyCode::A, KeyCode::D}, 0.0f, 0.0f},
        {{KeyCode::Left, KeyCode::D}, 0.0f, 0.0f},
        {{KeyCode::Left, KeyCode::A}, 0.0f, -1.0f},
        {{KeyCode::Right}, -1.0f, 1.0f},
        {{KeyCode::Left, KeyCode::Right}, 1.0f, 0.0f},
        {{}, 1.0f, 1.0f},
    };
    for (const KeyCase& c : keys) {
        SCOPED_TRACE(::testing::Message() << c.held.size() << " keys, stick " << c.stick);
        Input::Reset();
        for (KeyCode k : c.held) Input::FeedKeyDown(k);
        Input::FeedStick(c.stick);
        Input::Sample();
        EXPECT_EQ(Input::HorizontalAxis(), c.axis);
    }

    struct StickCase {
        float raw, axis;
    };
    const float dz = Input::kStickDeadZone;
    const StickCase sticks[] = {{0.0f, 0.0f},
                                {0.1f, 0.0f},
                                {-dz, 0.0f},
                                {dz, 0.0f},
                                {dz + (1.0f - dz) * 0.5f, 0.5f},
                                {-(dz + (1.0f - dz) * 0.5f), -0.5f},
                                {1.0f, 1.0f},
                                {-1.0f, -1.0f},
                                {1.5f, 1.0f},
                                {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const StickCase& c : sticks) {
        Input::Reset();
        Input::FeedStick(c.raw);
        Input::Sample();
        EXPECT_NEAR(Input::HorizontalAxis(), c.axis, 1e-6f) << c.raw;
        EXPECT_NEAR(Input::StickDeadZone(c.raw), c.axis, 1e-6f) << c.raw;
    }
}

// A fresh steer is reported once, when the axis leaves 0, as a fresh press is.
TEST_F(InputTest, AFreshSteerIsReportedInTheFrameTheAxisLeavesZero) {
    std::vector<bool> seen;
    auto frame = [&] {
        Input::Sample();
        seen.push_back(Input::HorizontalAxisDown());
    };
    Input::FeedStick(0.1f);  // inside the dead zone
    frame();
    Input::FeedStick(0.6f);
    frame();
    Input::FeedStick(0.9f);
    frame();
    Input::FeedKeyDown(KeyCode::Left);  // the other way, without passing 0
    frame();
    Input::FeedKeyUp(KeyCode::Left);
    Input::FeedStick(0.0f);
    frame();
    Input::FeedKeyDown(KeyCode::A);
    frame();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false, false, true}));
}

}  // namespace
