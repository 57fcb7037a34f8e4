/*
 * Assembles a canvas with a panel above and three buttons below, and handles their clicks.
 * BuildDemoScene creates the UiDemo component first, then stores the bar, panel and label in its
 * references as they are made, and finally binds the buttons to its handlers. Each handler checks
 * its reference before using it, and ends an earlier tween before starting the next on the same
 * target.
 */
#include "demos/UiDemo.h"

#include <fmt/format.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace engine {

void UiDemo::OnFillClicked() {
    Image* b = bar.Get();
    if (!b) return;
    // Ending the running fill first keeps two tweens from writing fillAmount at once; each click
    // then starts again from empty.
    fillTween.Kill();
    b->fillAmount = 0.0f;
    fillTween = tween::FillAmount(*b, 1.0f, 1.0f);
}

void UiDemo::OnFadeClicked() {
    CanvasGroup* g = panel.Get();
    if (!g) return;
    fadeTween.Kill();
    // The target depends on the current alpha, so a click during a fade can reverse it: at 0.3 the
    // panel goes back to 1, at 0.8 it goes on to 0.
    fadeTween = tween::Fade(*g, g->alpha > 0.5f ? 0.0f : 1.0f, 0.5f).SetEase(Ease::Linear);
}

void UiDemo::OnCountClicked() {
    // Counted before the label is looked up, so the total stays right even if the label is gone.
    ++clicks;
    if (Text* t = label.Get()) {
        t->text = fmt::format("Clicks: {}", clicks);
        Transform& tr = t->transform();
        // Ends the running punch so that quick clicks don't stack several on one transform.
        tween::Kill(tr, true);
        tween::PunchScale(tr, glm::vec3(0.2f), 0.3f, 6, 1.0f);
    }
}

void UiDemo::Describe(TypeBuilder<UiDemo>& t) {
    t.Method("OnFillClicked", &UiDemo::OnFillClicked)
        .Method("OnFadeClicked", &UiDemo::OnFadeClicked)
        .Method("OnCountClicked", &UiDemo::OnCountClicked);
    t.Field("clicks", &UiDemo::clicks)
        .Field("bar", &UiDemo::bar)
        .Field("panel", &UiDemo::panel)
        .Field("label", &UiDemo::label);
}

namespace {

// Reuses a RectTransform the object already has and adds one otherwise. Where the anchors are
// apart, size is added to the span between them: -80 makes the rectangle 80 units smaller than
// that span, and 0 fills it.
RectTransform& Place(GameObject& go, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pos,
                     glm::vec2 size) {
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (!rt) rt = &go.AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return *rt;
}

// Registers the built-in sprites only when the first lookup fails, then looks again. The result
// can still be null if the name is unknown.
std::shared_ptr<Sprite> SpriteNamed(const char* name) {
    if (auto s = AssetDatabase::Instance().Find<Sprite>(name)) return s;
    RegisterBuiltinSprites();
    return AssetDatabase::Instance().Find<Sprite>(name);
}

Button& MakeButton(Transform& parent, const char* name, const char* caption, Color color) {
    GameObject& go = CreateGameObject(name, &parent);
    go.AddComponent<RectTransform>();
    Image& img = go.AddComponent<Image>();
    img.sprite = SpriteNamed("RoundedRect");
    img.type = ImageType::Sliced;
    img.color = color;
    Button& b = go.AddComponent<Button>();
    b.targetGraphic = &img;
    GameObject& cap = CreateGameObject("Text", &go.transform());
    Place(cap, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Text& t = cap.AddComponent<Text>();
    t.text = caption;
    t.fontSize = 48;
    t.alignment = TextAnchor::MiddleCenter;
    // The caption covers the whole button, so it must not take the pointer hits meant for the
    // image beneath it.
    t.raycastTarget = false;
    return b;
}

}  // namespace

GameObject& BuildDemoScene() {
    GameObject& es = CreateGameObject("EventSystem");
    es.AddComponent<EventSystem>();

    GameObject& canvasGo = CreateGameObject("Canvas");
    canvasGo.AddComponent<RectTransform>();
    canvasGo.AddComponent<Canvas>();
    UiDemo& demo = canvasGo.AddComponent<UiDemo>();

    GameObject& panel = CreateGameObject("Panel", &canvasGo.transform());
    // The panel takes the upper half of the canvas. The buttons are its siblings, not its
    // children, so fading the panel leaves them visible and the fade can be undone.
    Place(panel, {0, 0.5f}, {1, 1}, {0, 0}, {-80, -80});
    demo.panel = &panel.AddComponent<CanvasGroup>();

    GameObject& bar = CreateGameObject("Bar", &panel.transform());
    Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {800, 64});
    Image& barImage = bar.AddComponent<Image>();
    barImage.sprite = SpriteNamed("GradientBar");
    barImage.type = ImageType::Filled;
    barImage.fillMethod = FillMethod::Horizontal;
    barImage.fillAmount = 0.0f;
    barImage.raycastTarget = false;
    demo.bar = &barImage;

    GameObject& label = CreateGameObject("Label", &panel.transform());
    Place(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {800, 120});
    Text& text = label.AddComponent<Text>();
    text.text = "Clicks: 0";
    text.fontSize = 72;
    text.alignment = TextAnchor::MiddleCenter;
    demo.label = &text;

    GameObject& buttons = CreateGameObject("Buttons", &canvasGo.transform());
    Place(buttons, {0, 0}, {1, 0.5f}, {0, 0}, {-80, -80});
    GridLayoutGroup& grid = buttons.AddComponent<GridLayoutGroup>();
    grid.cellSize = {600, 180};
    grid.spacing = {0, 60};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // One column stacks the buttons: three cells of 180 and two gaps of 60 make 660 units in
    // height.
    grid.constraintCount = 1;
    grid.childAlignment = TextAnchor::MiddleCenter;

    MakeButton(buttons.transform(), "FillButton", "Fill", {0.3f, 0.7f, 0.4f, 1})
        .onClick.Add(&demo, &UiDemo::OnFillClicked);
    MakeButton(buttons.transform(), "FadeButton", "Fade", {0.3f, 0.5f, 0.9f, 1})
        .onClick.Add(&demo, &UiDemo::OnFadeClicked);
    MakeButton(buttons.transform(), "CountButton", "Count", {0.9f, 0.5f, 0.2f, 1})
        .onClick.Add(&demo, &UiDemo::OnCountClicked);
    return canvasGo;
}

}  // namespace engine

MAKIRUN_COMPONENT(engine::UiDemo, "UiDemo")
