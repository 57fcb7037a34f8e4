// ImGuiLayer: Dear ImGui in the desktop front end; the game's ImmediateGui on top of it, and the
// F1 scene inspector.
//
// What it must do: draw, once per drawn frame, every enabled GuiDrawer of the scene (the log
// console) and, when open, the inspector (the scene tree with active flags; for the selected
// object its transform's local position, rotation and scale, and each component with its
// declared fields as the dump writes them). Numbers and booleans are edited in place: the value
// goes through the field's own declaration (InspectorField::Write), so it is checked as content
// is and lands in the live component only; nothing is written back to content. The window's
// events reach ImGui through the host (engine/host/ImGuiSdlInput), which feeds them before the
// game sees them; while ImGui wants the mouse the game's pointer is not fed.
//
// Assumptions: one layer at a time (ImGui keeps one current context); the GL context the
// program prelude targets (GlTarget) is current while the layer is made, drawn and destroyed.
// This room draws only: it knows no window. Without a window frame (offscreen tests)
// the display size is what Frame is given.
//
// How the ImmediateGui maps onto ImGui: a window is an ImGui window placed and sized from the
// caller's rectangle every frame (the caller owns the rectangle); ImGui's own moving is off, and
// a press inside the caller's drag strip moves the rectangle with the mouse until release, so the
// strip is exactly what drags. Rectangles are in drawable pixels (Screen), ImGui works in window
// points; the framebuffer scale converts. A scroll view is a child region above one row of
// controls; the content colour is the text colour of labels, buttons and toggles; tooltips show
// while an item is hovered; a horizontal row puts each item after the first on the same line.
//
// Room engine/gl: drawing on whatever GL context is current (the prelude's target); it knows
// no window and includes no SDL.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/scene/Ref.h"

struct ImGuiContext;

namespace engine {

class GameObject;
class Component;

// The inspector's edits, below ImGui.
class InspectorField {
public:
    enum class Kind { ReadOnly, Bool, Integer, Float };
    // What the inspector offers for a field: dump-only values and anything but a plain number or
    // boolean stay read-only.
    static Kind KindOf(const FieldInfo& field);
    // Writes `value` into `component`'s declared field `name` as content loading would; false
    // with `error` (the field, and what is wrong) when there is no such field, it is read-only,
    // or the value does not fit it. The component is unchanged then.
    static bool Write(Component& component, std::string_view name, const Json& value,
                      std::string& error);
};

class ImGuiImmediate : public ImmediateGui {
public:
    GuiRect Window(int id, const GuiRect& rect, std::string_view title, const GuiRect& dragStrip,
                   const std::function<void()>& contents) override;
    glm::vec2 BeginScrollView(glm::vec2 scrollPosition) override;
    void EndScrollView() override;
    void SetContentColor(const Color& c) override;
    void Label(std::string_view text) override;
    bool Button(std::string_view label, std::string_view tooltip) override;
    bool Toggle(bool value, std::string_view label, std::string_view tooltip) override;
    void BeginHorizontal() override;
    void EndHorizontal() override;

    // Pixels per ImGui point (the framebuffer scale), set each frame.
    float scale = 1.0f;
    int windowsDrawn = 0;

private:
    void BeforeItem();

    struct WindowState {
        bool dragging = false;
        glm::vec2 lastScroll{-1.0f};
    };
    std::unordered_map<int, WindowState> windows_;
    WindowState* current_ = nullptr;
    Color content_ = Color::white();
    int rowDepth_ = 0;
    int rowItems_ = 0;
};

class ImGuiLayer {
public:
    ImGuiLayer();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool wantsMouse() const;
    // The window's part of a frame (display size, scale, mouse), run after the renderer's and
    // before ImGui's own; unset, the display is the drawable Frame is given.
    std::function<void()> windowFrame;

    // One ImGui frame over a drawable of `width` x `height` pixels: GuiDrawers, the inspector,
    // then the draw lists into the bound framebuffer.
    void Frame(int width, int height, float dt);

    void ToggleInspector() { inspectorOpen_ = !inspectorOpen_; }
    // The headers of the inspector's sections for `go`, top to bottom: its transform, then each
    // listed component by type name (" (disabled)" when switched off).
    static std::vector<std::string> SectionTitles(const GameObject& go);
    bool inspectorOpen() const { return inspectorOpen_; }
    void Select(GameObject* go);
    ImGuiImmediate& gui() { return gui_; }

private:
    void Inspector();
    // Faults the player must hear of (Debug::Alert: a save that cannot be read or written, a
    // level refused), shown along the top of the window for a few seconds each.
    void Alerts(float dt);
    void TreeNode(GameObject& go);
    void TransformFields(GameObject& go);
    // Whether a component gets a section of its own among the components.
    static bool Listed(const Component& c);
    void ComponentFields(Component& c, const TypeInfo& info, DumpContext& ctx);

    ImGuiContext* context_ = nullptr;
    bool inspectorOpen_ = false;
    Ref<GameObject> selected_;
    std::string editError_;
    ImGuiImmediate gui_;
    std::vector<GuiDrawer*> drawers_;  // this frame's, kept to reuse its storage
    struct Shown {
        std::string text;
        float left = 0.0f;  // seconds
    };
    std::vector<Shown> alerts_;
    uint64_t alertToken_ = 0;
};

}  // namespace engine
