// The host frame driven from outside the desktop loop, as a browser's animation-frame callback
// drives it: a clock of the test's, the window on SDL's offscreen driver. desktop_tests is also
// built when the desktop library is not; without SDL2 this file is empty.
#if __has_include(<SDL.h>)

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/GameManager.h"
#include "engine/gl/Renderer.h"
#include "engine/host/DesktopApp.h"
#include "engine/time/Time.h"
#include "tests/support/GameTest.h"

using namespace engine;
using Frame = DesktopApp::HostFrameResult;

namespace {

void SendWindowEvent(Uint8 event) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = event;
    SDL_PushEvent(&ev);
}

}  // namespace

class HostFrameTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("LP_NUM_THREADS", "2", 0);
    }
};

// Each host frame runs the whole 1/60 s steps that the clock's advance makes due (at most a
// tenth of a second's worth), keeps the remainder for the next, and draws one picture; time spent
// paused is not caught up. Driven so, the game starts, reaches its main menu and draws it.
TEST_F(HostFrameTest, FramesFromAnOutsideClockRunTheStepsDueAndReachTheDrawnMainMenu) {
    Boot(false);
    DesktopApp app{DesktopOptions{}};
    ASSERT_TRUE(app.Open());
    struct Case {
        double now;
        Frame result;
        int frameCount;  // steps run so far
    };
    const Case cases[] = {
        {0.000, Frame::Idle, 0},  // the first frame only starts the clock
        {0.010, Frame::Idle, 0},  // not a whole step yet
        {0.020, Frame::Drew, 1},  // one step, 0.0033 s kept
        {0.060, Frame::Drew, 3},  // two steps in one picture
        {1.060, Frame::Drew, 9},  // a one-second stall counts a tenth of a second: six steps
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app.HostFrame(c.now), c.result) << "at " << c.now << " s";
        EXPECT_EQ(Time::frameCount, c.frameCount) << "at " << c.now << " s";
    }

    SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(app.HostFrame(1.1), Frame::Paused);
    EXPECT_EQ(app.HostFrame(5.0), Frame::Paused);
    SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(app.HostFrame(6.0), Frame::Idle) << "four paused seconds are not caught up";
    EXPECT_EQ(app.HostFrame(6.02), Frame::Drew);
    EXPECT_EQ(Time::frameCount, 10);

    double now = 6.02;
    for (int i = 0; i < 60; ++i) app.HostFrame(now += 1.0 / 60.0 + 1e-4);
    EXPECT_EQ(Zanfor::GameManager::Instance().currentGameState, Zanfor::GameState::MAIN_MENU);
    ASSERT_TRUE(app.renderer());
    EXPECT_GT(app.renderer()->lastStats().drawCalls, 5) << "the menu's scene is drawn";
}

#endif
