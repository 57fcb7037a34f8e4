/*
 * Passes SDL events to ImGui and hangs ImGui's SDL frame update on the layer; when the backend
 * fails to start, up_ stays false and the rest does nothing.
 */
#include "engine/host/ImGuiSdlInput.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/gl/ImGuiLayer.h"

namespace engine {

ImGuiSdlInput::ImGuiSdlInput(ImGuiLayer& layer, SDL_Window* window, void* glContext)
    : layer_(layer) {
    up_ = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    if (up_) layer_.windowFrame = [] { ImGui_ImplSDL2_NewFrame(); };
}

ImGuiSdlInput::~ImGuiSdlInput() {
    if (!up_) return;
    layer_.windowFrame = nullptr;
    ImGui_ImplSDL2_Shutdown();
}

bool ImGuiSdlInput::ProcessEvent(const SDL_Event& event) {
    if (!up_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    // Only presses, wheel turns and touches can be withheld; releases and keys return false and so
    // still reach the game.
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
            return layer_.wantsMouse();
        default:
            return false;
    }
}

}  // namespace engine
