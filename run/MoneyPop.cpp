/*
 * Spawns the money label and animates it: Show instantiates the prefab under the current level and
 * hands the amount to Play, which writes the text and starts the rise and the fade together.
 */
#include "run/MoneyPop.h"

#include <fmt/format.h>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Prefab.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/UiTweens.h"
#include "run/RunContext.h"

MAKIRUN_COMPONENT(Zanfor::MoneyPop, "MoneyPop")

namespace Zanfor {

MoneyPop* MoneyPop::Show(int32_t amount, glm::vec3 at) {
    if (amount <= 0) return nullptr;
    auto prefab = platform::AssetDatabase::Instance().Find<platform::Prefab>("MoneyPop");
    if (!prefab) return nullptr;
    platform::GameObject& o =
        platform::Instantiate(*prefab, at, glm::quat(1, 0, 0, 0), RunContext::LevelTransform());
    MoneyPop* pop = o.GetComponent<MoneyPop>();
    if (pop) pop->Play(amount);
    return pop;
}

void MoneyPop::Play(int32_t amount) {
    if (platform::Text* t = label.Get()) t->text = fmt::format("+${}", amount);
    platform::Transform& t = transform();
    // With the defaults the label climbs 1.4 units in 0.8 s; the fade waits 0.272 s and runs 0.528
    // s, so both end together.
    platform::tween::MoveY(t, t.position().y + rise, duration);
    if (platform::CanvasGroup* g = group.Get()) {
        g->alpha = 1.0f;
        // Fully seen for the first third, then gone by the end of the rise.
        platform::tween::Fade(*g, 0.0f, duration * 0.66f).SetDelay(duration * 0.34f);
    }
}

}  // namespace Zanfor
