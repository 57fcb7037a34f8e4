// UiDemo: a small screen built in code that shows the toolkit and the tweens working together:
// a fill button that runs the bar to full, a fade button that fades the panel out and in, and
// a count button whose label counts the clicks (with a punch of the button).
//
//   /EventSystem
//   /Canvas                       Canvas, UiDemo
//   /Canvas/Panel                 CanvasGroup
//   /Canvas/Panel/Bar             Image (filled, horizontal)
//   /Canvas/Panel/Label           Text "Clicks: 0"
//   /Canvas/Buttons               GridLayoutGroup
//   /Canvas/Buttons/FillButton    Image, Button (+ Text child)
//   /Canvas/Buttons/FadeButton    Image, Button (+ Text child)
//   /Canvas/Buttons/CountButton   Image, Button (+ Text child)
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

template <class T>
class TypeBuilder;
class CanvasGroup;
class GameObject;
class Image;
class Text;

class UiDemo : public Component {
public:
    int clicks = 0;
    Ref<Image> bar;
    Ref<CanvasGroup> panel;
    Ref<Text> label;
    Tween fillTween, fadeTween;

    void OnFillClicked();
    void OnFadeClicked();
    void OnCountClicked();

    static void Describe(TypeBuilder<UiDemo>& t);
};

// Builds the demo in the current scene; returns the canvas object.
GameObject& BuildDemoScene();

}  // namespace engine
