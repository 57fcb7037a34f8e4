/*
 * Works out what a table pays and pays it when a sold piece enters its trigger. Start must run
 * first: it fixes the bonus, writes it on the label and notes the label's size. OnTriggerEnter
 * hands the bonus to the piece and then to the run, directly when there is no label, otherwise
 * from the callback that starts the label's pop. The pop ends by invoking FadeOut under the name
 * registered in Describe.
 */
#include "run/Table.h"

#include <fmt/format.h>

#include "core/LevelManager.h"
#include "engine/app/Int32.h"
#include "engine/physics/Collider.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "run/Piece.h"
#include "run/RestaurantController.h"
#include "run/RunContext.h"

MAKIRUN_COMPONENT(Zanfor::Table, "Table")

namespace Zanfor {

void Table::Describe(engine::TypeBuilder<Table>& t) {
    t.Field("id", &Table::id).Field("bonusPrice", &Table::bonusPrice);
    t.Field("priceText", &Table::priceText)
        .Field("restaurantController", &Table::restaurantController);
    t.Method("FadeOut", &Table::FadeOut);
}

void Table::Start() {
    int32_t base = 0;
    if (const RestaurantController* bistro = restaurantController.Get())
        if (id >= 0 && id < static_cast<int32_t>(bistro->bonuses.size()))
            base = bistro->bonuses[static_cast<size_t>(id)];
    const LevelManager* levels = LevelManager::instance.Get();
    // An id outside the bonuses list leaves base at 0, so the table still pays the level's share.
    // For example, a base of 5 at LevelIndex 3 gives 5 + 2 * 3 = 11.
    bonusPrice = engine::SatAdd(base, engine::SatMul(2, levels ? levels->LevelIndex : 0));
    if (engine::Text* text = priceText.Get()) {
        text->text = fmt::format("${}", bonusPrice);
        // Read here, before a payout has shrunk the label to zero; a size read after that would
        // make every pop invisible.
        labelScale_ = text->transform().localScale();
    }
}

void Table::OnTriggerEnter(engine::Collider& other) {
    Piece* piece = other.gameObject().GetComponent<Piece>();
    // Only a served piece pays at a table (a chain piece brushing past it does not), and once.
    if (!piece || !piece->sold || piece->firstPiece || piece->levelEndTable) return;
    piece->OnTable(bonusPrice);
    engine::Text* text = priceText.Get();
    if (!text) {
        RunContext::Gain(bonusPrice);
        return;
    }
    // The callbacks run later, when the table may be gone, so they go through a Ref and test it.
    engine::Ref<Table> self(this);
    engine::tween::Scale(text->transform(), 0.0f, 0.0f).OnComplete([self] {
        Table* t = self.Get();
        engine::Text* label = t ? t->priceText.Get() : nullptr;
        if (!label) return;
        label->gameObject().SetActive(true);
        engine::Color c = label->color;
        c.a = 1.0f;
        label->color = c;
        // A label authored at 0.01 pops to 0.007.
        engine::tween::Scale(label->transform(), 0.7f * t->labelScale_, 0.1f)
            .SetEase(engine::Ease::OutQuart)
            .OnComplete([self] {
                if (Table* tt = self.Get()) engine::Invoke(tt, "FadeOut", 0.5f);
            });
        RunContext::Gain(t->bonusPrice);
    });
}

void Table::FadeOut() {
    if (engine::Text* text = priceText.Get())
        engine::tween::Fade(*text, 0.0f, 0.5f).SetEase(engine::Ease::InQuart);
}

}  // namespace Zanfor
