// ScrollViewController: turns a horizontally scrolling item list into pages that snap.
//
// At the end of a drag it measures how far the finger went, in percent of the screen width (in a
// landscape window, of the portrait frame the shop stands in, so a page turns as easily): past
// `threshold` the list turns one page that way (at either end it stays, with the same snap and
// the same light haptic, so the player feels the edge); either way the content glides to its
// page, faster the longer the drag was. A turn blocks scrolling until the snap is over. Pages are
// the viewport's width apart plus a twentieth, the gap between pages; one page dot per page, the
// current one lit.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Zanfor {

class ScrollViewController : public engine::Component {
public:
    float threshold = 40.0f;
    float pageChangeDuration = 0.5f;
    std::vector<engine::Ref<engine::Image>> pageDots;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> viewport;
    engine::Ref<engine::Canvas> canvas;
    int32_t currentPageIndex = 0;
    engine::Tween snappingTween;

    // The distance between two pages, in the list's layout units, for a viewport this wide.
    static float PageStep(float viewportWidth) { return viewportWidth * 1.05f; }

    void Start() override;
    void OnEndDrag(const engine::PointerEventData& eventData);
    void OnPageChanged(int32_t pageIndex);

    static void Describe(engine::TypeBuilder<ScrollViewController>& t);

private:
    bool listening_ = false;
};

}  // namespace Zanfor
