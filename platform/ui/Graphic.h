// Graphic: what a UI object draws (Image, RawImage, Text), and what the pointer hits.
//
// The drawn colour is colour x tint (buttons tint their target graphic by state), with the
// alpha of every enclosing canvas group multiplied in. With raycastTarget off the graphic is
// drawn but the pointer goes through it.
#pragma once

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Tracked.h"

namespace platform {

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

    template <class T, class B>
    static void DescribeGraphic(B& t) {
        t.Field("color", &T::color).Field("raycastTarget", &T::raycastTarget);
    }
};

}  // namespace platform
