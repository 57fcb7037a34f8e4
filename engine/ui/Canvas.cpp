/*
 * Fits a UI tree to the current screen. Mode and reference resolution are read from the outermost
 * canvas, so nested ones share its scale and frame. The scale, the frame and the root rectangle
 * all rest on one width test, ScreenWiderThan, and must keep agreeing on it. Nothing is cached:
 * each call reads Screen afresh, and DriveRootRect has to run again after a resize.
 */
#include "engine/ui/Canvas.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

// The search starts at the parent, because starting here would find this canvas itself.
bool Canvas::isRootCanvas() const {
    const Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

// Climbs to the very top without stopping, so the last canvas found, the outermost, wins.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::isScreenSpace() {
    return rootCanvas()->renderMode != RenderMode::WorldSpace;
}

namespace {

// Each axis falls back on its own when zero or negative, which also keeps the divisions by the
// reference from dividing by zero.
glm::vec2 CanvasReference(glm::vec2 ref) {
    return {ref.x > 0.0f ? ref.x : 1080.0f, ref.y > 0.0f ? ref.y : 1920.0f};
}

// A screen wider than the reference's aspect; the comparison is exact for whole pixels and
// units, so a screen of exactly the reference's aspect keeps the width rule.
bool ScreenWiderThan(glm::vec2 ref) {
    return static_cast<float>(Screen::width) * ref.y > static_cast<float>(Screen::height) * ref.x;
}

}  // namespace

// With the default reference, a 1920 x 1080 window is wider and gives 1080 / 1920 = 0.5625; a 720
// x 1600 phone gives 720 / 1080, about 0.667.
float Canvas::scaleFactor() {
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
    const glm::vec2 ref = CanvasReference(root->referenceResolution);
    if (ScreenWiderThan(ref)) return static_cast<float>(Screen::height) / ref.y;
    return static_cast<float>(Screen::width) / ref.x;
}

Rect Canvas::ScreenFrame(glm::vec2 referenceResolution) {
    const glm::vec2 ref = CanvasReference(referenceResolution);
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    if (!ScreenWiderThan(ref)) return {0.0f, 0.0f, w, h};
    // For 1920 x 1080 the frame is 1080 * 1080 / 1920 = 607.5 pixels wide, with a margin of 656.25
    // on each side.
    const float frameWidth = h * ref.x / ref.y;
    return {(w - frameWidth) * 0.5f, 0.0f, frameWidth, h};
}

Rect Canvas::screenFrame() {
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace)
        return {0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    return ScreenFrame(root->referenceResolution);
}

Rect Canvas::ScreenFrameOf(GameObject& go) {
    if (Canvas* c = go.GetComponentInParent<Canvas>()) return c->screenFrame();
    return {0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

bool Canvas::HasSideMargins() {
    Canvas* root = rootCanvas();
    return root->renderMode != RenderMode::WorldSpace &&
           ScreenWiderThan(CanvasReference(root->referenceResolution));
}

// Starts at this canvas and climbs to the first that overrides sorting or is a root. A nested
// canvas without the override therefore ignores its own sortingOrder and takes the inherited one.
int Canvas::EffectiveSortingOrder() {
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>())
            if (c->overrideSorting || c->isRootCanvas()) return c->sortingOrder;
    return sortingOrder;
}

void Canvas::DriveRootRect() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const float s = scaleFactor();
    const glm::vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    // With both anchors on one point, sizeDelta is the full size and does not depend on any parent
    // rectangle.
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->pivot = glm::vec2(0.5f);
    // The frame, centred on the screen (see the note in the header).
    rt->sizeDelta = HasSideMargins() ? CanvasReference(referenceResolution) : screen / s;
    rt->anchoredPosition = glm::vec2(0.0f);
    // Position is in pixels while sizeDelta is in layout units; the scale set below joins the two.
    // On a 720 x 1600 screen, 1080 x 2400 units at 0.667 cover it exactly.
    transform().SetLocalPosition({screen * 0.5f, 0.0f});
    transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform().SetLocalScale({s, s, 1.0f});
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .DumpOnly("scaleFactor",
                  [](const Canvas& c) { return const_cast<Canvas&>(c).scaleFactor(); });
}

}  // namespace engine

MAKIRUN_COMPONENT(engine::Canvas, "Canvas")
