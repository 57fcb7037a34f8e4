/*
 * Builds the HUD prefab under a fresh canvas at each screen size, writes sample texts into its
 * labels and asks each label for its layout directly. The result is checked twice: in the label's
 * own units against its rect, then in pixels against the screen's width.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/GameUI.h"
#include "screens/TutorialPanel.h"
#include "tests/support/EngineTest.h"

using namespace Zanfor;

namespace {

// The shipped HUD on a portrait canvas: every label holds its longest expected text, as it is
// laid out and drawn (in bold, at the size best fit chose), at the default window and at the
// reference phone size.
class HudLayout : public test::EngineTest {};

TEST_F(HudLayout, EveryLabelFitsItsLongestTextOnBothPortraitSizes) {
    engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
    auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("GameUI");
    ASSERT_TRUE(prefab);
    // Both sizes are 9:16, so they differ in scale and not in shape.
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        // Set before the canvas exists, so that the root rect and the HUD under it are built at
        // this size.
        engine::Screen::width = size.x;
        engine::Screen::height = size.y;
        engine::GameObject& canvas = engine::CreateGameObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>().DriveRootRect();
        auto& hud = *engine::Instantiate(*prefab, &canvas.transform()).GetComponent<GameUI>();
        auto* card = dynamic_cast<TutorialPanel*>(hud.tutorialPanel.Get());
        ASSERT_TRUE(card);
        auto* sell = hud.sellSushies->gameObject().GetComponentInChildren<engine::Text>(true);
        ASSERT_TRUE(sell);
        // The balance and the level numbers shrink to fit; the words keep their authored size.
        const struct {
            // A label may have two rows: "-2147483648", the lowest 32-bit int, has to shrink,
            // while "-9999999" must still fit at full size. The last two rows reuse the text the
            // prefab came with.
            engine::Text* text;
            std::string longest;
            bool shrinks;
        } labels[] = {{hud.balanceText.Get(), "-2147483648", true},
                      {hud.balanceText.Get(), "-9999999", false},
                      {hud.levelText.Get(), "Level 9999", false},
                      {hud.currentLevelText.Get(), "99999", true},
                      {hud.currentLevelText.Get(), "999", false},
                      {hud.nextLevelText.Get(), "1000", false},
                      {card->instructionsText.Get(), card->instructionsText->text, false},
                      {sell, sell->text, false}};
        for (const auto& [text, longest, shrinks] : labels) {
            ASSERT_TRUE(text);
            const std::string what =
                fmt::format("{} \"{}\" at {}", text->gameObject().Path(), longest, size.x);
            text->text = longest;
            auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
            const engine::TextLayout layout = text->Layout();
            EXPECT_EQ(layout.face, engine::FontFace::Bold) << what;
            // Wrapped text could pass the width check below, so a single line is required first.
            ASSERT_EQ(layout.lines.size(), 1u) << what;
            EXPECT_LE(layout.width, rect->rect().width) << what;
            EXPECT_LE(layout.height, rect->rect().height) << what;
            // The full size is the best-fit maximum where best fit is on, and the plain font size
            // otherwise.
            if (shrinks)
                EXPECT_LT(layout.fontSize, text->fontSize) << what;
            else
                EXPECT_EQ(layout.fontSize,
                          text->resizeTextForBestFit ? text->resizeTextMaxSize : text->fontSize)
                    << what;
            // From here on the units are pixels, with half a pixel of tolerance: at 540 wide, a
            // label may reach from -0.5 to 540.5.
            const engine::Rect screen = rect->ScreenRect();
            const float scale = canvas.GetComponent<engine::Canvas>()->scaleFactor();
            EXPECT_GE(screen.x, -0.5f) << what;
            EXPECT_LE(screen.x + screen.width, static_cast<float>(size.x) + 0.5f) << what;
            EXPECT_NEAR(screen.width, rect->rect().width * scale, 0.5f);
        }
        // The next size instantiates the prefab anew, so texts overwritten here do not carry over.
        engine::Destroy(canvas);
        Frames(1);
    }
}

}  // namespace
