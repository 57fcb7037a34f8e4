// MoneyPop: the "+$N" that rises from the spot where a piece pays and fades out.
//
// It is feedback only: the money is paid by the caller before the pop is asked for, and a level
// or test with no "MoneyPop" prefab loaded simply shows nothing. The pop's object removes itself
// (its prefab carries an AutoDestroy a little longer than the fade), so nothing here has to
// outlive the pop.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Zanfor {

class MoneyPop : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::CanvasGroup> group;
    float rise = 1.4f;
    float duration = 0.8f;

    // Places the "MoneyPop" prefab at `at` in the level and plays it; nothing for no money.
    static MoneyPop* Show(int32_t amount, glm::vec3 at);
    void Play(int32_t amount);

    static void Describe(engine::TypeBuilder<MoneyPop>& t) {
        t.Field("label", &MoneyPop::label).Field("group", &MoneyPop::group);
        t.Field("rise", &MoneyPop::rise).Field("duration", &MoneyPop::duration);
    }
};

}  // namespace Zanfor
