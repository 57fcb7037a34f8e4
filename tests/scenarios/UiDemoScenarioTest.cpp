/*
 * Runs the UI demo scene from scripts: one run clicks through the widgets and compares the final
 * dump and a half-way dump, the other makes a wrong click on purpose and expects the run to stop
 * with an error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/Scenario.h"

namespace {

TEST(UiDemoScenario, ClicksDriveButtonsAndTweenedWidgets) {
    auto r = test::RunScenario("ui_demo.script.json", {"--scene", "ui_demo"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(test::FindComponent(r.dump, "/Canvas", "UiDemo")["clicks"], 2);
    EXPECT_EQ(test::FindComponent(r.dump, "/Canvas/Panel/Label", "Text")["text"], "Clicks: 2");
    EXPECT_EQ(test::FindComponent(r.dump, "/Canvas/Panel/Bar", "Image")["fillAmount"], 1.0);
    EXPECT_EQ(test::FindComponent(r.dump, "/Canvas/Panel", "CanvasGroup")["alpha"], 0.0)
        << "the fade ran to its end";
    EXPECT_EQ(
        test::FindComponent(r.dump, "/EventSystem", "EventSystem")["currentSelectedGameObject"],
        "/Canvas/Buttons/FadeButton");
    std::ifstream in(r.folder / "half-filled.json");
    auto half = nlohmann::ordered_json::parse(in);
    const float fill =
        test::FindComponent(half, "/Canvas/Panel/Bar", "Image")["fillAmount"].get<float>();
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75. A linear fill would stand near 0.5 and a
    // finished one at 1, and the two limits shut out both.
    EXPECT_GT(fill, 0.5f) << "OutQuad is past half at half time";
    EXPECT_LT(fill, 0.9f);
}

TEST(UiDemoScenario, ClickingSomethingThatIsNotAButtonIsAScriptError) {
    auto r = test::RunScenario(R"({"steps": [{"click": "/Canvas/Panel/Label"}]})",
                               {"--scene", "ui_demo"});
    // The run must fail with this exit code and name the step. Steps are counted from 1 in the
    // message, so the only step here is "step 1".
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("step 1: click: \"/Canvas/Panel/Label\" is not a UI button"),
              std::string::npos)
        << r.output;
}

}  // namespace
