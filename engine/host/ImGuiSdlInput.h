// ImGuiSdlInput: the window's side of Dear ImGui. The layer (engine/gl/ImGuiLayer) draws and
// knows no window; this hands it the SDL window's events and, each frame, the window's display
// size, framebuffer scale and mouse, through ImGui's SDL backend.
//
// Assumptions: the layer is made before this and destroyed after it (the ImGui context it feeds
// is the layer's, current throughout). Events come here before the game sees them: a press that
// lands on an ImGui window is ImGui's.
//
// Room engine/host: the window and its devices (SDL, the GL context, OpenAL); it may include
// engine/gl, never the other way round.
#pragma once

struct SDL_Window;
union SDL_Event;

namespace engine {

class ImGuiLayer;

class ImGuiSdlInput {
public:
    ImGuiSdlInput(ImGuiLayer& layer, SDL_Window* window, void* glContext);
    ~ImGuiSdlInput();
    ImGuiSdlInput(const ImGuiSdlInput&) = delete;
    ImGuiSdlInput& operator=(const ImGuiSdlInput&) = delete;

    // Hands an event to ImGui; true when the game should not see it (the mouse over a window).
    bool ProcessEvent(const SDL_Event& event);

private:
    ImGuiLayer& layer_;
    bool up_ = false;
};

}  // namespace engine
