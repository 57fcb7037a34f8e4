#include "run/Table.h"

#include <fmt/format.h>

#include "core/LevelManager.h"
#include "platform/app/Int32.h"
#include "platform/physics/Collider.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "run/Piece.h"
#include "run/RestaurantController.h"
#include "run/RunContext.h"

MAKIRUN_COMPONENT(Zanfor::Table, "Table")

namespace Zanfor {

void Table::Describe(platform::TypeBuilder<Table>& t) {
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
    bonusPrice = platform::SatAdd(base, platform::SatMul(2, levels ? levels->LevelIndex : 0));
    if (platform::Text* text = priceText.Get()) {
        text->text = fmt::format("${}", bonusPrice);
        labelScale_ = text->transform().localScale();
    }
}

void Table::OnTriggerEnter(platform::Collider& other) {
    Piece* piece = other.gameObject().GetComponent<Piece>();
    // Only a served piece pays at a table (a chain piece brushing past it does not), and once.
    if (!piece || !piece->sold || piece->firstPiece || piece->levelEndTable) return;
    piece->OnTable(bonusPrice);
    platform::Text* text = priceText.Get();
    if (!text) {
        RunContext::Gain(bonusPrice);
        return;
    }
    platform::Ref<Table> self(this);
    platform::tween::Scale(text->transform(), 0.0f, 0.0f).OnComplete([self] {
        Table* t = self.Get();
        platform::Text* label = t ? t->priceText.Get() : nullptr;
        if (!label) return;
        label->gameObject().SetActive(true);
        platform::Color c = label->color;
        c.a = 1.0f;
        label->color = c;
        platform::tween::Scale(label->transform(), 0.7f * t->labelScale_, 0.1f)
            .SetEase(platform::Ease::OutQuart)
            .OnComplete([self] {
                if (Table* tt = self.Get()) platform::Invoke(tt, "FadeOut", 0.5f);
            });
        RunContext::Gain(t->bonusPrice);
    });
}

void Table::FadeOut() {
    if (platform::Text* text = priceText.Get())
        platform::tween::Fade(*text, 0.0f, 0.5f).SetEase(platform::Ease::InQuart);
}

}  // namespace Zanfor
