/*
 * Works out which canvas governs a UI tree, its scale and its drawing order, and fits root
 * screen-space canvases to the screen. Each answer is found by walking up the parents on every
 * call, so reparenting needs no update here. DriveRootRect writes the result into the
 * RectTransform and must run again when the screen size changes.
 */
#include "platform/ui/Canvas.h"

#include "platform/content/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Screen.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Keeps walking after a match, so the outermost canvas wins.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::isScreenSpace() {
    return rootCanvas()->renderMode != RenderMode::WorldSpace;
}

float Canvas::scaleFactor() {
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
    // A reference width of zero or less falls back to 1080, which avoids dividing by zero.
    const float ref = root->referenceResolution.x > 0.0f ? root->referenceResolution.x : 1080.0f;
    return static_cast<float>(Screen::width) / ref;
}

int Canvas::EffectiveSortingOrder() {
    // Stops at the nearest canvas that overrides sorting or is a root; nested canvases without the
    // override are passed over.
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
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->pivot = glm::vec2(0.5f);
    // With both anchors at one point, sizeDelta is the full size: a 540 x 960 screen has scale 0.5
    // and gets 1080 x 1920.
    rt->sizeDelta = screen / s;
    rt->anchoredPosition = glm::vec2(0.0f);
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

}  // namespace platform

MAKIRUN_COMPONENT(platform::Canvas, "Canvas")
