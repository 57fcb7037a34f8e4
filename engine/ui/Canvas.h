// Canvas: the root of a UI tree, on screen or in the 3D world.
//
// A screen-space canvas lays out for a 1080 x 1920 portrait reference screen. On a screen as
// narrow as the reference or narrower (every phone held upright) it scales by the width: scale
// factor = Screen::width / 1080, and its rectangle is the whole screen in layout units (screen
// size / scale factor). On a wider screen (a landscape window, a monitor) laying out by the
// width would squash the portrait layout into a strip a few hundred units tall, so it scales by
// the height instead (Screen::height / 1920) and its rectangle is the reference itself, 1080 x
// 1920 units: a portrait frame as tall as the screen, centred, with margins either side
// (ScreenFrame). The cameras still fill the whole screen, so the 3D view shows beside the frame;
// inside the frame the picture is the portrait one. Only an image that covers the frame's whole
// width (a dim, a backdrop, a bottom sheet) runs on across the margins; everything else the canvas
// draws or takes presses in is cut to the frame, as a phone's edge would cut it (Graphic). Code
// that measures the screen in pixels for the UI (a sweep across it, a drag's share of it) takes
// the frame's (ScreenFrameOf). Either way the Transform sits at the screen centre with the scale
// factor as scale, so world space under it is screen pixels.
//
// A world-space canvas keeps the Transform it was given (labels over 3D objects: price tags,
// cube numbers) and is drawn but not pointed at. A canvas inside another canvas is part of its
// layout; with overrideSorting it draws (and is hit) by its own sortingOrder.
#pragma once

#include <glm/glm.hpp>

#include "engine/content/EnumNames.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"

namespace engine {

template <class T>
class TypeBuilder;
class GameObject;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component, public Tracked<Canvas> {
public:
    using MarkedKind = Canvas;
    Canvas() { MarkKind<Canvas>(); }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    bool isScreenSpace();
    float scaleFactor();
    // The pixels of the current screen that a screen-space canvas with this reference lays out
    // over: the whole screen, or on a screen wider than the reference's aspect a centred frame of
    // that aspect as tall as the screen.
    static Rect ScreenFrame(glm::vec2 referenceResolution = {1080.0f, 1920.0f});
    // The frame of this canvas's root; the whole screen for a world-space canvas.
    Rect screenFrame();
    // The frame of the canvas `go` lies in (the whole screen outside any): the screen as that
    // UI sees it, for code that measures in screen pixels.
    static Rect ScreenFrameOf(GameObject& go);
    // Whether the screen is wider than this canvas's frame (screen-space canvases only).
    bool HasSideMargins();
    // The order this canvas draws in among the others (its own, or the one it inherits).
    int EffectiveSortingOrder();

    void Awake() override;
    // Root screen-space canvases: size, place and scale the rectangle to the screen.
    void DriveRootRect();

    static void Describe(TypeBuilder<Canvas>& t);
};

}  // namespace engine

MAKIRUN_ENUM(engine::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)
