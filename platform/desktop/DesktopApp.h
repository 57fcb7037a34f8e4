// DesktopApp: the game in a window. Initialise -> loop { events; game steps; draw; swap } ->
// shut down.
//
// Window: portrait 540 x 960 points, resizable, high-DPI aware (Screen::width/height are the
// drawable's pixels, set every frame), titled "Maki Run", GL 3.3 core through libepoxy. F11
// toggles full screen, F12 writes a PNG screenshot into the data folder; every key the game knows
// (back-quote, F1, F11, F12, Escape, ...) also goes to Input. The left mouse button and the
// first finger on a touch screen are the primary pointer; the pointer moves only while pressed.
// Drawing: the Renderer's 3D pass, then two overlays: the UI toolkit (UiRenderer) and Dear ImGui
// (ImGuiLayer: the log console and, toggled by F1, the scene inspector). Events reach ImGui
// first; a press it wants (over one of its windows) does not reach the game's pointer.
//
// Time: the game always steps at a fixed 1/60 s, as headless runs do. Real time from a steady
// clock (at most 0.1 s per loop, so a stall does not turn into a burst of catch-up steps)
// accumulates and whole steps are run; only the last step of a loop draws. The loop is paced by
// vsync when the driver gives it, else it sleeps to Application::targetFrameRate (60 when unset).
// A loop with no step due sleeps until one is.
//
// Application events: closing the window is the application's quit (FrameLoop::Quit: the game
// saves) and exits 0; minimising pauses (FrameLoop::Pause(true)) and runs no steps until the
// window is restored (Pause(false)).
//
// Modes:
//   recordFile     the player's input as a headless script (see InputRecorder), written on quit;
//                  the window keeps its size while recording so the replay sees the same screen.
//   screenshotFile runs steps as fast as they go until game time >= screenshotAt (1 s by
//                  default), draws that step, writes the PNG and quits. With no display server
//                  it picks SDL's offscreen driver itself.
//   benchRender    20 s of play offscreen at 540 x 960, then the same with a thousand extra props
//                  in view, then a bare clear+swap loop; prints frame and render-phase
//                  percentiles (LP_NUM_THREADS defaults to 2 for llvmpipe).
// Returns the process exit code.
#pragma once

#include <optional>
#include <vector>

#include <string>
#include "platform/desktop/DesktopInput.h"

namespace platform {

int RunDesktop(const std::string& recordFile, const std::string& screenshotFile,
               std::optional<float> screenshotAt, bool benchRender);

// Input to play instead of the window's, one entry a game step (empty: nothing that step), as
// a headless script's steps feed it: `--replay FILE` shows a recorded run in the window.
// Once the list is used up the window's own input takes over.
void SetDesktopReplay(std::vector<std::optional<DesktopEvent>> steps);

}  // namespace platform
