/*
 * Checks how a tabbed panel creates, selects and replaces its tabs, and how it fades when opened
 * and closed. The fixture wires a panel to its canvas group, containers and templates, then calls
 * Init, which makes the tabs. Tests work through the tab buttons and panel calls, and advance
 * simulated time where a fade has to finish.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "screens/TabbedUIPanel.h"
#include "tests/support/EngineTest.h"

using namespace Zanfor::UI;

namespace {

// The shipped tab templates, built under a panel made in code.
class TabbedPanelTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
        auto& db = engine::AssetDatabase::Instance();
        engine::GameObject& go = engine::CreateGameObject("Tabs");
        go.AddComponent<engine::RectTransform>();
        group = &go.AddComponent<engine::CanvasGroup>();
        panel = &go.AddComponent<TabbedUIPanel>();
        panel->canvasGroup = group;
        // Buttons and panels each get a container of their own under the panel. Both are in place
        // before Init builds the tabs.
        for (auto* slot : {&panel->tabButtonContainer, &panel->tabPanelContainer}) {
            engine::GameObject& c = engine::CreateGameObject("Container", &go.transform());
            *slot = &c.AddComponent<engine::RectTransform>();
        }
        panel->tabButtonTemplate = db.Find<engine::Prefab>("TabButton");
        panel->tabPanelTemplate = db.Find<engine::Prefab>("TabPanel");
        panel->Init();
    }
    // Reads the tab panel's own flag, not its visibility in the hierarchy, so it also works while
    // the whole tabbed panel is hidden. The index must be that of an existing tab.
    bool PanelShown(int i) const {
        return panel->Tabs()[static_cast<size_t>(i)]->Panel()->gameObject().activeSelf();
    }
    TabbedUIPanel* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(TabbedPanelTest, InitMakesThreeTabsWithTheFirstAloneShownAndReopeningSelectsItAgain) {
    ASSERT_EQ(panel->Tabs().size(), 3u);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "initialised hidden";
    EXPECT_TRUE(PanelShown(0));
    EXPECT_FALSE(PanelShown(1));
    EXPECT_FALSE(PanelShown(2));

    panel->Activate();
    panel->Tabs()[2]->Button()->button->Click();
    EXPECT_EQ(panel->SelectedIndex(), 2);
    EXPECT_TRUE(PanelShown(2));
    EXPECT_FALSE(PanelShown(0));
    panel->Tabs()[2]->Button()->button->Click();
    EXPECT_TRUE(PanelShown(2)) << "the selected tab's own button shows its panel again";

    panel->Deactivate();
    // Gives the closing fade time to end, so that the next Activate is a real reopening. Tab 2 was
    // selected before it, and the index must return to 0.
    RunFor(0.6f);
    panel->Activate();
    EXPECT_EQ(panel->SelectedIndex(), 0);
    EXPECT_TRUE(PanelShown(0));
    EXPECT_FALSE(PanelShown(2));
    // Read before any frame has run since Activate, so the fade has not yet raised it.
    EXPECT_EQ(group->alpha, 0.0f) << "each opening fades in from nothing";
}

TEST_F(TabbedPanelTest, ExitFadesOutAndHidesOnlyWhenTheFadeCompletes) {
    panel->Activate();
    RunFor(0.5f);
    panel->OnExitButtonClicked();
    // The fade is still going 0.3 s after the exit and has ended by 0.3 + 0.25 = 0.55 s.
    RunFor(0.3f);
    EXPECT_TRUE(panel->IsActive);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_GT(group->alpha, 0.0f);
    RunFor(0.25f);
    EXPECT_FALSE(panel->IsActive);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(TabbedPanelTest, TitlesAreTrimmedAndAnIndexOutsideTheTabsIsRefused) {
    TabButton* b = panel->Tabs()[1]->Button();
    // Spaces, tabs and newlines go from both ends, while the space between the words stays.
    b->SetTitle("  \tSushi sets \n");
    EXPECT_EQ(b->titleText->text, "Sushi sets");
    EXPECT_EQ(b->backgroundImage->sprite, b->inactiveSprite);
    // With three tabs the valid indices are 0 to 2, so 3 and -1 are the nearest values outside.
    EXPECT_THROW(panel->SetSelectedTab(3), std::out_of_range);
    EXPECT_THROW(panel->SetSelectedTab(-1), std::out_of_range);
    EXPECT_EQ(panel->SelectedIndex(), 0) << "a refused index changes nothing";
}

TEST_F(TabbedPanelTest, TabsMadeAgainLeaveTheOldButtonsHarmless) {
    TabButton* old = panel->Tabs()[1]->Button();
    panel->CreateTabs(2);
    ASSERT_EQ(panel->Tabs().size(), 2u);
    old->button->Click();  // its tab is gone; nothing may call into it
    // CreateTabs selects nothing by itself, so the index is -1. A click that still got through
    // would have selected tab 1.
    EXPECT_EQ(panel->SelectedIndex(), -1);
}

}  // namespace
