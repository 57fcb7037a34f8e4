// ImmediateGui: the immediate-mode window toolkit as the game sees it (diagnostic windows such
// as the log console). The desktop front end implements it with Dear ImGui; tests record the
// calls. A component that draws with it derives from GuiDrawer; the front end calls OnGUI on
// every enabled one once per drawn frame.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string_view>

#include "engine/scene/Color.h"
#include "engine/scene/Tracked.h"

namespace engine {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin top left
    bool operator==(const GuiRect&) const = default;
};

class ImmediateGui {
public:
    virtual ~ImmediateGui() = default;
    // A draggable window; returns where it is after this frame (moved by a drag on `dragStrip`,
    // given relative to the window).
    virtual GuiRect Window(int id, const GuiRect& rect, std::string_view title,
                           const GuiRect& dragStrip, const std::function<void()>& contents) = 0;
    virtual glm::vec2 BeginScrollView(glm::vec2 scrollPosition) = 0;
    virtual void EndScrollView() = 0;
    virtual void SetContentColor(const Color& c) = 0;
    virtual void Label(std::string_view text) = 0;
    virtual bool Button(std::string_view label, std::string_view tooltip) = 0;
    virtual bool Toggle(bool value, std::string_view label, std::string_view tooltip) = 0;
    virtual void BeginHorizontal() = 0;
    virtual void EndHorizontal() = 0;
};

class GuiDrawer : public Tracked<GuiDrawer> {
public:
    virtual ~GuiDrawer() = default;
    virtual void OnGUI(ImmediateGui& gui) = 0;
};

}  // namespace engine
