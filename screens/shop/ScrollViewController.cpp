/*
 * Brings a scroll list to rest on a whole page after each drag and keeps the page dots in step.
 * Start hooks OnEndDrag to the scroll rect; OnEndDrag picks the page, has OnPageChanged light its
 * dot, and starts the snap tween. currentPageIndex is the state they share, and the number of
 * pageDots sets the number of pages.
 */
#include "screens/shop/ScrollViewController.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "run/RunContext.h"

MAKIRUN_COMPONENT(Zanfor::ScrollViewController, "ScrollViewController")

namespace Zanfor {

void ScrollViewController::Describe(engine::TypeBuilder<ScrollViewController>& t) {
    t.Field("threshold", &ScrollViewController::threshold)
        .Field("pageChangeDuration", &ScrollViewController::pageChangeDuration)
        .Field("pageDots", &ScrollViewController::pageDots)
        .Required();
    t.Field("scrollRect", &ScrollViewController::scrollRect)
        .Field("viewport", &ScrollViewController::viewport)
        .Required()
        .Field("canvas", &ScrollViewController::canvas);
    t.Field("currentPageIndex", &ScrollViewController::currentPageIndex);
    t.DumpOnly("snapping",
               [](const ScrollViewController& s) { return s.snappingTween.IsActive(); });
}

void ScrollViewController::Start() {
    if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        if (!listening_) {
            listening_ = true;
            scroll->onEndDrag.Add(this, &ScrollViewController::OnEndDrag);
        }
    }
    // Lights the starting page's dot before any drag has happened.
    OnPageChanged(currentPageIndex);
}

void ScrollViewController::OnEndDrag(const engine::PointerEventData& eventData) {
    // The screen the list is laid out in: in a landscape window, its portrait frame.
    const float frame = engine::Canvas::ScreenFrameOf(gameObject()).width;
    // A frame without width would make the next line divide by zero.
    const float width = frame > 0.0f ? frame : 1.0f;
    // Positive when the finger moved left, towards the next page. On a frame 400 wide, a press at
    // 300 released at 100 gives 50, past the default threshold of 40. At the default duration of
    // 0.5 that leaves 0.25 seconds for the snap.
    const float d = (eventData.pressPosition.x - eventData.position.x) / width * 100.0f;
    const int32_t pages = static_cast<int32_t>(pageDots.size());
    engine::ScrollRect* scroll = scrollRect.Get();
    if (std::fabs(d) > threshold) {
        if (d < 0.0f && currentPageIndex > 0)
            --currentPageIndex;
        else if (d > 0.0f && currentPageIndex < pages - 1)
            ++currentPageIndex;
        if (scroll) scroll->SetEnabled(false);
        OnPageChanged(currentPageIndex);
    }
    if (!scroll) return;
    scroll->StopMovement();
    engine::RectTransform* content = scroll->content.Get();
    if (!content) {
        // Without content no tween starts, so nothing later would enable the list again after a
        // turn.
        scroll->SetEnabled(true);
        return;
    }
    const float page = viewport ? viewport->rect().width : 0.0f;
    // A drag longer than the screen (the pointer left the window) snaps at once.
    const float seconds = std::max(0.0f, pageChangeDuration * (1.0f - std::fabs(d) / 100.0f));
    // Two tweens on one position would pull against each other, so the earlier snap ends first.
    snappingTween.Kill();
    // The completion runs later, so it holds a reference it can test then, in case the scroll rect
    // is gone.
    engine::Ref<engine::ScrollRect> scrollRef(scroll);
    // Pages lie to the right, so the content moves left: a viewport 1000 wide has a step of 1050,
    // and page 2 rests at -2100.
    snappingTween =
        engine::tween::AnchorPosX(
            *content, PageStep(page) * static_cast<float>(currentPageIndex) * -1.0f, seconds)
            .OnComplete([scrollRef] {
                if (engine::ScrollRect* s = scrollRef.Get()) s->SetEnabled(true);
            });
}

// The argument is ignored and currentPageIndex is read instead, so callers must update that first.
void ScrollViewController::OnPageChanged(int32_t) {
    for (auto& dot : pageDots)
        if (engine::Image* image = dot.Get()) image->SetEnabled(false);
    // An index without a dot leaves them all dark and gives no haptic.
    if (currentPageIndex < 0 || currentPageIndex >= static_cast<int32_t>(pageDots.size())) return;
    if (engine::Image* image = pageDots[static_cast<size_t>(currentPageIndex)].Get())
        image->SetEnabled(true);
    RunContext::Haptic(HapticType::ImpactLight);
}

}  // namespace Zanfor
