// Graphic: what a UI object draws (Image, RawImage, Text), and what the pointer hits.
//
// The drawn colour is colour x tint (buttons tint their target graphic by state), with the
// alpha of every enclosing canvas group multiplied in. With raycastTarget off the graphic is
// drawn but the pointer goes through it.
//
// On a screen-space canvas whose portrait frame leaves margins beside it (see Canvas), what a
// graphic covers, drawn and pressed alike, is cut to the frame; an image that spans the frame's
// whole width (a dim, a backdrop, a bottom sheet: what a phone shows edge to edge) runs on
// sideways to the screen's edges instead, so a dim darkens the whole window and takes the taps
// beside the frame too. Its children keep the frame's layout.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/Rect.h"
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"

namespace engine {

class Canvas;

class Graphic : public Component, public Tracked<Graphic> {
public:
    using MarkedKind = Graphic;
    Graphic() { MarkKind<Graphic>(); }
    Color color = Color::white();
    bool raycastTarget = true;
    // Set by a Button from its state; not content.
    Color tint = Color::white();

    Color DrawColor() const;
    Canvas* canvas() const;

    // Whether this graphic runs on to the screen's edges (see the note above): on a screen-space
    // canvas with side margins, a kind that may stretch, unturned, covering the frame's whole
    // width.
    bool SpansScreenWidth();
    // Whether a press at `px` (screen pixels) lands on it, by the rules above.
    bool CoversScreenPoint(glm::vec2 px);

protected:
    // Images without a kept aspect and raw images may stretch across the margins; text never
    // does (its layout would follow the wider rectangle).
    virtual bool MayStretchAcrossMargins() const { return false; }

public:
    template <class T, class B>
    static void DescribeGraphic(B& t) {
        t.Field("color", &T::color).Field("raycastTarget", &T::raycastTarget);
    }
};

}  // namespace engine
