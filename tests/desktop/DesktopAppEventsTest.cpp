// The window's application events, through the event pump with synthetic SDL events (no window
// is needed to build one). Without SDL2 this file is empty.
#if __has_include(<SDL.h>)

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/DesktopAppEvents.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "tests/support/GameTest.h"

using namespace platform;

namespace {

class PauseLog : public Component {
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = what;
    return ev;
}

class DesktopAppEventsTest : public test::EngineTest {
protected:
    void Send(Uint8 what) { events.Handle(WindowEvent(what), {540, 960}); }
    DesktopInput input;
    DesktopAppEvents events{input};
};

}  // namespace

// Minimising and losing the focus each pause; the game resumes once the window is both back
// and focused, and the components hear one pause and one resume for an overlap of the two.
TEST_F(DesktopAppEventsTest, FocusAndMinimisePauseOnceAndResumeWhenBothAreBack) {
    struct Case {
        const char* name;
        std::vector<Uint8> events;
        std::vector<bool> heard;
        bool pausedAfter;
    };
    const Case cases[] = {
        {"focus lost, then back",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         {true, false},
         false},
        {"minimised, then restored",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         {true, false},
         false},
        {"minimise loses the focus too",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_FOCUS_GAINED},
         {true, false},
         false},
        {"restored but not yet focused",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         {true},
         true},
        {"focus gained twice",
         {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED},
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        DesktopInput freshInput;
        DesktopAppEvents pump(freshInput);
        std::vector<bool> told;
        DesktopAppEvents::Actions actions;
        actions.paused = [&](bool p) { told.push_back(p); };
        pump.SetActions(actions);
        auto& log = CreateGameObject("Listener").AddComponent<PauseLog>();
        for (Uint8 e : c.events) pump.Handle(WindowEvent(e), {540, 960});
        EXPECT_EQ(log.calls, c.heard);
        EXPECT_EQ(told, c.heard);
        EXPECT_EQ(pump.paused(), c.pausedAfter);
        EXPECT_EQ(Application::isPaused, c.pausedAfter);
    }
}

// The screenshot and benchmark modes run to a game time whatever the window does.
TEST_F(DesktopAppEventsTest, ModesThatDoNotPauseIgnoreTheFocus) {
    DesktopAppEvents::Actions actions;
    actions.pauses = false;
    events.SetActions(actions);
    auto& log = CreateGameObject("Listener").AddComponent<PauseLog>();
    Send(SDL_WINDOWEVENT_FOCUS_LOST);
    Send(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FALSE(Application::isPaused);
}

class DesktopFocusGameTest : public test::GameTest {};

// The real game saves when the window loses the focus, as it does when minimised.
TEST_F(DesktopFocusGameTest, LosingTheFocusSavesTheGame) {
    Boot();
    Frames(30);
    std::filesystem::remove(SaveFile());
    DesktopInput input;
    DesktopAppEvents pump(input);
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {540, 960});
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {540, 960});
    EXPECT_FALSE(Application::isPaused);
}

#endif
