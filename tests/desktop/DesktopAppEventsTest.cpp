// The window's application events, through the event pump with synthetic SDL events (no window
// is needed to build one). Without SDL2 this file is empty.
#if __has_include(<SDL.h>)

#include <SDL.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/host/DesktopAppEvents.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/support/GameTest.h"

using namespace engine;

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

}  // namespace

class DesktopAppEventsTest : public test::EngineTest {
protected:
    void Send(Uint8 what) { events.Handle(WindowEvent(what), {540, 960}); }
    DesktopInput input;
    DesktopAppEvents events{input};
};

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

SDL_Event PadButton(Uint8 button, bool down) {
    SDL_Event ev{};
    ev.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    ev.cbutton.button = button;
    return ev;
}

SDL_Event PadAxis(Uint8 axis, Sint16 value) {
    SDL_Event ev{};
    ev.type = SDL_CONTROLLERAXISMOTION;
    ev.caxis.axis = axis;
    ev.caxis.value = value;
    return ev;
}

SDL_Event Keyboard(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event ev{};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.keysym.scancode = code;
    ev.key.repeat = repeat ? 1 : 0;
    return ev;
}

// What the game is handed for the events, one a step, as "keyDown left", "stick 0.6", ...
std::vector<std::string> Drain(DesktopInput& input) {
    std::vector<std::string> out;
    while (auto e = input.FeedOne()) {
        switch (e->kind) {
            case InputEvent::Kind::KeyDown:
                out.push_back("keyDown " + std::string(KeyName(e->key)));
                break;
            case InputEvent::Kind::KeyUp:
                out.push_back("keyUp " + std::string(KeyName(e->key)));
                break;
            case InputEvent::Kind::Stick:
                out.push_back(fmt::format("stick {:.2f}", e->value));
                break;
            default:
                out.push_back("other");
        }
        Input::Sample();
    }
    return out;
}

// A pad's A and B are keys of their own, its d-pad the arrows; the left stick's x is sent only
// when its value past the dead zone changes (a resting stick's drift sends nothing), and only
// the last of several moves between two steps counts. Keys are sent pressed and released, a
// key's auto-repeat not at all.
TEST_F(DesktopAppEventsTest, PadButtonsAndTheStickArriveAsKeysAndStickMoves) {
    const Sint16 drift = 32767 / 10;       // 0.1: inside the dead zone
    const Sint16 halfway = 32767 * 5 / 8;  // 0.625: half way past it
    for (const SDL_Event& ev :
         {PadButton(SDL_CONTROLLER_BUTTON_A, true), PadButton(SDL_CONTROLLER_BUTTON_A, true),
          PadButton(SDL_CONTROLLER_BUTTON_A, false), PadButton(SDL_CONTROLLER_BUTTON_B, true),
          PadButton(SDL_CONTROLLER_BUTTON_B, false), PadButton(SDL_CONTROLLER_BUTTON_X, true),
          PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
          PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false),
          PadAxis(SDL_CONTROLLER_AXIS_LEFTX, drift), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000),
          PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 20000), PadAxis(SDL_CONTROLLER_AXIS_LEFTX, halfway),
          Keyboard(SDL_SCANCODE_D, true), Keyboard(SDL_SCANCODE_D, true, true),
          Keyboard(SDL_SCANCODE_D, false)})
        events.Handle(ev, {540, 960});
    EXPECT_EQ(Drain(input),
              (std::vector<std::string>{"keyDown pad_a", "keyUp pad_a", "keyDown pad_b",
                                        "keyUp pad_b", "keyDown left", "keyUp left", "stick 0.62",
                                        "keyDown d", "keyUp d"}));
    EXPECT_NEAR(Input::HorizontalAxis(), 0.5f, 1e-3f) << "the stick steers half way";

    events.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, halfway + 3), {540, 960});
    EXPECT_EQ(Drain(input).size(), 1u) << "a move past the dead zone is sent";
    events.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, drift), {540, 960});
    events.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -drift), {540, 960});
    EXPECT_EQ(Drain(input), std::vector<std::string>{"stick 0.10"})
        << "back into the zone: one move to rest";
    EXPECT_EQ(Input::HorizontalAxis(), 0.0f);
    events.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, drift), {540, 960});
    EXPECT_TRUE(Drain(input).empty()) << "drift inside the zone sends nothing";
}

// A pad that goes away lets go of what it held, as the keyboard does when the window loses the
// focus; a pad that cannot be opened is reported and the game goes on without it.
TEST_F(DesktopAppEventsTest, WhatGoesAwayLetsGoAndAPadThatCannotOpenIsReported) {
    events.Handle(PadButton(SDL_CONTROLLER_BUTTON_A, true), {540, 960});
    events.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768), {540, 960});
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    events.Handle(removed, {540, 960});
    EXPECT_EQ(Drain(input), (std::vector<std::string>{"keyDown pad_a", "stick -1.00", "keyUp pad_a",
                                                      "stick 0.00"}));
    EXPECT_FALSE(Input::GetKey(KeyCode::PadA));
    EXPECT_EQ(Input::HorizontalAxis(), 0.0f);

    // Losing the focus lets go of a held key (and its late release adds nothing).
    events.Handle(Keyboard(SDL_SCANCODE_LEFT, true), {540, 960});
    events.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {540, 960});
    events.Handle(Keyboard(SDL_SCANCODE_LEFT, false), {540, 960});
    EXPECT_EQ(Drain(input), (std::vector<std::string>{"keyDown left", "keyUp left"}));
    EXPECT_FALSE(Input::GetKey(KeyCode::Left));

    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 99;  // no such device
    events.Handle(added, {540, 960});
    EXPECT_EQ(events.controllers(), 0u);
    EXPECT_TRUE(Logged("desktop: gamepad 99 cannot be opened"));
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
