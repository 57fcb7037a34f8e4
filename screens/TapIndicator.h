// TapIndicator: a self-contained "tap here" hint: rings that grow from 80 to 144 layout units
// (each a little slower than the one before) and a finger that flips between its pictures every
// 0.1 seconds. The picture cycle carries on where it stopped the next time it is shown.
#pragma once

#include <memory>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Zanfor {

class TapIndicator : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> tapIndicatorCircles;
    engine::Ref<engine::Image> tapIndicatorImage;
    std::vector<std::shared_ptr<engine::Sprite>> indicatorSprites;
    int32_t indicatorSpriteIndex = 0;

    void Activate();
    void Deactivate();

    static void Describe(engine::TypeBuilder<TapIndicator>& t);

private:
    engine::Routine SwapPictures();
};

}  // namespace Zanfor
