#include "run/MoneyPop.h"

#include <fmt/format.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Prefab.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UiTweens.h"
#include "run/RunContext.h"
#include "run/TrackFrame.h"

MAKIRUN_COMPONENT(Zanfor::MoneyPop, "MoneyPop")

namespace Zanfor {

MoneyPop* MoneyPop::Show(int32_t amount, glm::vec3 at) {
    if (amount <= 0) return nullptr;
    auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("MoneyPop");
    if (!prefab) return nullptr;
    // Turned as the road is where it pops, so it reads the right way round to the runner.
    engine::GameObject& o = engine::Instantiate(*prefab, at, TrackFrame::Beside(at).rotation(),
                                                RunContext::LevelTransform());
    MoneyPop* pop = o.GetComponent<MoneyPop>();
    if (pop) pop->Play(amount);
    return pop;
}

void MoneyPop::Play(int32_t amount) {
    if (engine::Text* t = label.Get()) t->text = fmt::format("+${}", amount);
    engine::Transform& t = transform();
    engine::tween::MoveY(t, t.position().y + rise, duration);
    if (engine::CanvasGroup* g = group.Get()) {
        g->alpha = 1.0f;
        // Fully seen for the first third, then gone by the end of the rise.
        engine::tween::Fade(*g, 0.0f, duration * 0.66f).SetDelay(duration * 0.34f);
    }
}

}  // namespace Zanfor
