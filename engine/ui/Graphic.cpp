#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::DrawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b,
            color.a * tint.a * CanvasGroup::AlphaAt(gameObject())};
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

bool Graphic::SpansScreenWidth() {
    if (!MayStretchAcrossMargins()) return false;
    Canvas* c = canvas();
    RectTransform* rt = GetComponent<RectTransform>();
    if (!c || !rt || !c->HasSideMargins()) return false;
    const auto corners = rt->GetWorldCorners();
    // Unturned: the left edge runs straight up the screen.
    if (std::fabs(corners[0].x - corners[1].x) > 0.01f) return false;
    const Rect r = rt->ScreenRect();
    const Rect frame = c->screenFrame();
    // Half a pixel of slack: a rectangle laid out to the frame's edges lands on them up to the
    // rounding of its corners.
    constexpr float kSlack = 0.5f;
    return r.x <= frame.x + kSlack && r.xMax() >= frame.xMax() - kSlack;
}

bool Graphic::CoversScreenPoint(glm::vec2 px) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return false;
    Rect r = rt->ScreenRect();
    Canvas* c = canvas();
    if (c && c->HasSideMargins()) {
        if (SpansScreenWidth()) {
            r.x = 0.0f;
            r.width = static_cast<float>(Screen::width);
        } else if (!c->screenFrame().Contains(px)) {
            return false;
        }
    }
    return r.Contains(px);
}

}  // namespace engine
