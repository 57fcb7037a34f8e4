// EventSystem: routes the pointer to UI controls and keeps the selected one.
//
// Rules, as players expect them:
// - A press goes to the top-most graphic under the pointer that is a raycast target and not
//   inside a canvas group that stops raycasts (such groups let the press through to what lies
//   below). Under the pointer means where the graphic is drawn: beside a landscape screen's
//   portrait frame only what spans the frame's width is (Graphic). Top-most is by canvas
//   sorting order, then by drawing order (later siblings and children draw over earlier ones).
//   Screen-space canvases take precedence: only when no
//   screen-space graphic is under the pointer do world-space canvases (labels and buttons in
//   the 3D view) take the press, through the top-most camera that draws the canvas's layer
//   and holds the pointer in its rectangle, the nearest graphic first.
// - The control that takes the press is the nearest Selectable at or above that graphic. If it
//   is interactable it becomes the selected object; otherwise, and when the press hits no
//   control or nothing at all, the selection is cleared.
// - Releasing over the same, still interactable control clicks it. Dragging a scroll view past
//   pixelDragThreshold hands the pointer to the scroll view and cancels the click.
// - The selection stays after the release; currentSelectedGameObject reads it (empty once the
//   object is destroyed).
//
// - Keys and a gamepad press the buttons marked with a ButtonRole: Return, Space or the pad's A
//   the main one, Escape or the pad's B the close one (rules of choice in ButtonRole.h). The
//   pressed button becomes the selected object and clicks, as a pointer's release over it does;
//   a pointer held meanwhile keeps its own press.
//
// The event system is a component: its Update reads this frame's Input (step 4). Tools and
// headless scripts can also drive it directly with PointerDownAt / PointerMoveTo / PointerUpAt
// (pixels, origin bottom left) or Click(control), between frames or inside one.
#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ButtonRole.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

template <class T>
class TypeBuilder;
class GameObject;
class Graphic;
class Selectable;
class ScrollRect;

class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;

    // The enabled event system (the one enabled last), or null.
    static EventSystem* current();
    static EventSystem* Current() { return current(); }

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = go; }

    void PointerDownAt(glm::vec2 pixels);
    void PointerMoveTo(glm::vec2 pixels);
    void PointerUpAt(glm::vec2 pixels);
    // Press and release at the control's centre.
    void Click(GameObject& control);
    // The button a key of `role` presses now, or null; PressRole presses it (false: none).
    ButtonRole* RoleButton(ButtonRole::Role role) const;
    bool PressRole(ButtonRole::Role role);
    bool IsPointerDown() const { return down_; }
    const PointerEventData& pointer() const { return pointer_; }

    // Graphics under a pixel, top-most first.
    std::vector<Graphic*> RaycastAll(glm::vec2 pixels) const;
    GameObject* RaycastTop(glm::vec2 pixels) const;
    bool IsPointerOverGameObject() const;

    // Centre of a UI object's rectangle in screen pixels (false when it has no RectTransform).
    static bool ScreenCenter(GameObject& go, glm::vec2& pixels);
    // A control by object path ("/Canvas/MainMenu/PlayButton"), as scripts name them.
    static GameObject* FindControl(std::string_view path);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(TypeBuilder<EventSystem>& t);

private:
    Ref<GameObject> selected_;
    Ref<Selectable> pressed_;
    Ref<ScrollRect> drag_;
    PointerEventData pointer_;
    bool down_ = false;
};

}  // namespace engine
