// Canvas: the root of a UI tree, on screen or in the 3D world.
//
// A screen-space canvas lays out for a 1080 x 1920 reference screen and scales to the real one
// by its width: scale factor = Screen::width / 1080. Its rectangle is the whole screen in
// layout units (screen size / scale factor), its Transform sits at the screen centre with the
// scale factor as scale, so world space under it is screen pixels. A world-space canvas keeps
// the Transform it was given (labels over 3D objects: price tags, cube numbers) and is drawn
// but not pointed at. A canvas inside another canvas is part of its layout; with
// overrideSorting it draws (and is hit) by its own sortingOrder.
#pragma once

#include <glm/glm.hpp>

#include "platform/content/EnumNames.h"
#include "platform/scene/Component.h"
#include "platform/scene/Tracked.h"

namespace platform {

template <class T>
class TypeBuilder;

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
    // The order this canvas draws in among the others (its own, or the one it inherits).
    int EffectiveSortingOrder();

    void Awake() override;
    // Root screen-space canvases: size, place and scale the rectangle to the screen.
    void DriveRootRect();

    static void Describe(TypeBuilder<Canvas>& t);
};

}  // namespace platform

MAKIRUN_ENUM(platform::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)
