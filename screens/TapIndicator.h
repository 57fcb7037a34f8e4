// TapIndicator: a self-contained "tap here" hint: rings that grow from 80 to 144 layout units
// (each a little slower than the one before) and a finger that flips between its pictures every
// 0.1 seconds. The picture cycle carries on where it stopped the next time it is shown.
#pragma once

#include <memory>
#include <vector>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/time/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "screens/AuthoredReferences.h"

namespace Zanfor {

class TapIndicator : public platform::Component, public AuthoredReferences {
public:
    std::vector<platform::Ref<platform::Image>> tapIndicatorCircles;
    platform::Ref<platform::Image> tapIndicatorImage;
    std::vector<std::shared_ptr<platform::Sprite>> indicatorSprites;
    int32_t indicatorSpriteIndex = 0;

    void Activate();
    void Deactivate();

    void RequiredReferences(std::vector<RequiredReference>& out) const override {
        out.push_back({"tapIndicatorImage", static_cast<bool>(tapIndicatorImage)});
        out.push_back({"indicatorSprites", !indicatorSprites.empty()});
    }

    static void Describe(platform::TypeBuilder<TapIndicator>& t);

private:
    platform::Routine SwapPictures();
};

}  // namespace Zanfor
