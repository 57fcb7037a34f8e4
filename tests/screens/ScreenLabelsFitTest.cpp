// Every label of the game scene's screens, shown or not, holds its authored text inside its
// rectangle at the phone sizes the game is laid out for: the linter measures only the labels
// whose rectangle its file sizes, this measures the ones that stretch with the screen too.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/time/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/GameTest.h"

namespace {

class ScreenLabelsFit : public test::GameTest {};

TEST_F(ScreenLabelsFit, EveryScreenLabelFitsItsRectangleOnBothPortraitSizes) {
    bool booted = false;
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        if (booted) engine::Engine::Reset();
        booted = true;
        engine::Screen::width = size.x;
        engine::Screen::height = size.y;
        Boot();
        Frames(2);
        int measured = 0;
        for (engine::Component* c : engine::Scene::Current().Components()) {
            auto* text = dynamic_cast<engine::Text*>(c);
            if (!text || text->text.empty()) continue;
            engine::Canvas* canvas = text->canvas();
            if (!canvas || !canvas->rootCanvas()->isScreenSpace()) continue;
            auto* rect = text->GetComponent<engine::RectTransform>();
            ASSERT_TRUE(rect) << text->gameObject().Path();
            rect->UpdateLayout();
            const glm::vec2 room = rect->rect().size();
            const glm::vec2 over = text->Overhang(room);
            ++measured;
            EXPECT_TRUE(over.x <= 0.0f && over.y <= 0.0f)
                << fmt::format("{} \"{}\" at {} x {}: {:.0f} x {:.0f} past its {:.0f} x {:.0f}",
                               text->gameObject().Path(), text->text, size.x, size.y, over.x,
                               over.y, room.x, room.y);
        }
        EXPECT_GT(measured, 100) << "the menu, the HUD, the shop and the end screens";
    }
}

}  // namespace
