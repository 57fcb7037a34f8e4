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

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/AuthoredReferences.h"

namespace Zanfor {

class ScrollViewController : public platform::Component, public AuthoredReferences {
public:
    float threshold = 40.0f;
    float pageChangeDuration = 0.5f;
    std::vector<platform::Ref<platform::Image>> pageDots;
    platform::Ref<platform::ScrollRect> scrollRect;
    platform::Ref<platform::RectTransform> viewport;
    platform::Ref<platform::Canvas> canvas;
    int32_t currentPageIndex = 0;
    platform::Tween snappingTween;

    // The distance between two pages, in the list's layout units, for a viewport this wide.
    static float PageStep(float viewportWidth) { return viewportWidth * 1.05f; }

    void Start() override;
    void OnEndDrag(const platform::PointerEventData& eventData);
    void OnPageChanged(int32_t pageIndex);

    void RequiredReferences(std::vector<RequiredReference>& out) const override {
        out.push_back({"viewport", static_cast<bool>(viewport)});
        List(out, "pageDots", pageDots);
    }

    static void Describe(platform::TypeBuilder<ScrollViewController>& t);

private:
    bool listening_ = false;
};

}  // namespace Zanfor
