#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLoader.h"
#include "platform/scene/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Text.h"
#include "screens/GameUI.h"
#include "screens/TutorialPanel.h"
#include "tests/support/EngineTest.h"

using namespace Zanfor;

namespace {

// The shipped HUD on a portrait canvas: every label holds its longest expected text, at the
// default window and at the reference phone size.
class HudLayout : public test::EngineTest {};

TEST_F(HudLayout, EveryLabelFitsItsLongestTextOnBothPortraitSizes) {
    platform::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
    auto prefab = platform::AssetDatabase::Instance().Find<platform::Prefab>("GameUI");
    ASSERT_TRUE(prefab);
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        platform::Screen::width = size.x;
        platform::Screen::height = size.y;
        platform::GameObject& canvas = platform::CreateGameObject("Canvas");
        canvas.AddComponent<platform::RectTransform>();
        canvas.AddComponent<platform::Canvas>().DriveRootRect();
        auto& hud = *platform::Instantiate(*prefab, &canvas.transform()).GetComponent<GameUI>();
        auto* card = dynamic_cast<TutorialPanel*>(hud.tutorialPanel.Get());
        ASSERT_TRUE(card);
        auto* sell = hud.sellSushies->gameObject().GetComponentInChildren<platform::Text>(true);
        ASSERT_TRUE(sell);
        const std::pair<platform::Text*, std::string> labels[] = {
            {hud.balanceText.Get(), "-9999999"},
            {hud.levelText.Get(), "Level 9999"},
            {hud.currentLevelText.Get(), "999"},
            {hud.nextLevelText.Get(), "1000"},
            {card->instructionsText.Get(), card->instructionsText->text},
            {sell, sell->text}};
        for (auto& [text, longest] : labels) {
            ASSERT_TRUE(text);
            text->text = longest;
            auto* rect = text->gameObject().GetComponent<platform::RectTransform>();
            const platform::Rect screen = rect->ScreenRect();
            const float scale = canvas.GetComponent<platform::Canvas>()->scaleFactor();
            // Bold is wider than the measured regular face: keep a tenth spare.
            EXPECT_LE(text->preferredWidth() * 1.1f, rect->rect().width)
                << text->gameObject().Path() << " \"" << longest << "\" at " << size.x;
            EXPECT_LE(platform::FontMetrics::LineHeight(static_cast<float>(text->fontSize)),
                      rect->rect().height)
                << text->gameObject().Path();
            EXPECT_GE(screen.x, -0.5f) << text->gameObject().Path() << " on screen at " << size.x;
            EXPECT_LE(screen.x + screen.width, static_cast<float>(size.x) + 0.5f)
                << text->gameObject().Path() << " on screen at " << size.x;
            EXPECT_NEAR(screen.width, rect->rect().width * scale, 0.5f);
        }
        platform::Destroy(canvas);
        Frames(1);
    }
}

}  // namespace
