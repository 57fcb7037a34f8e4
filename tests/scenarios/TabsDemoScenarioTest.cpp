/*
 * Runs the tabbed panel demo once and follows it through five dumps: opened, third tab, fading
 * out, closed, and opened again at the end. Two helpers boil a dump down to one character per tab,
 * so a single string comparison covers the chosen tab and the two others at once. The script fixes
 * the moments of the dumps, so the checks below lean on its timing.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>

#include "tests/support/Scenario.h"

namespace {

using Json = nlohmann::ordered_json;

// A dump that is missing or cut short makes the parser throw, so the test fails here rather than
// on an empty value later.
Json Read(const test::ScenarioResult& r, const char* name) {
    std::ifstream in(r.folder / name);
    return Json::parse(in);
}

// Which of the three tab panels are shown, as "100" for the first alone.
std::string Shown(const Json& dump) {
    std::string s;
    for (int i = 0; i < 3; ++i) {
        const auto& o =
            test::FindObject(dump, fmt::format("/Canvas/TabbedPanel/TabPanels/TabPanel ({})", i));
        // A missing panel adds "?" instead of nothing, so the string keeps its length and the
        // place tells which panel is gone: "1?0" for the second.
        s += o.is_null() ? "?" : (o["active"].get<bool>() ? "1" : "0");
    }
    return s;
}

// The same digest for the tab buttons: with the third tab chosen only its sprite is the active
// one, which gives "--A".
std::string Backgrounds(const Json& dump) {
    std::string s;
    for (int i = 0; i < 3; ++i) {
        const auto& img = test::FindComponent(
            dump, fmt::format("/Canvas/TabbedPanel/TabButtons/TabButton ({})", i), "Image");
        s += img["sprite"] == "TabActive" ? "A" : "-";
    }
    return s;
}

TEST(TabsDemoScenario, ClickedTabsShowTheirPanelAndTheExitFadesOutBeforeHiding) {
    auto r = test::RunScenario("tabs_demo.script.json", {"--scene", "tabs_demo"});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const Json opened = Read(r, "opened.json");
    EXPECT_EQ(Shown(opened), "100");
    EXPECT_EQ(test::FindComponent(opened, "/Canvas/TabbedPanel", "CanvasGroup")["alpha"], 1.0);
    EXPECT_EQ(test::FindComponent(opened, "/Canvas/TabbedPanel/TabButtons/TabButton (0)/Title",
                                  "Text")["text"],
              "New Tab");
    EXPECT_EQ(test::FindComponent(opened, "/Canvas/TabbedPanel/TabPanels/TabPanel (1)/Swatch",
                                  "Image")["color"],
              Json::array({0.0, 1.0, 0.0, 1.0}))
        << "the example paints the tabs red, green and blue";

    const Json third = Read(r, "third.json");
    EXPECT_EQ(Shown(third), "001");
    EXPECT_EQ(Backgrounds(third), "--A");

    const Json fading = Read(r, "fading.json");
    EXPECT_EQ(Shown(fading), "010");
    EXPECT_TRUE(test::FindObject(fading, "/Canvas/TabbedPanel")["active"].get<bool>())
        << "still shown while it fades";
    // Strictly between 0 and 1, so an exit that hides the panel at once fails, and so does one
    // that has not begun to fade.
    const float alpha =
        test::FindComponent(fading, "/Canvas/TabbedPanel", "CanvasGroup")["alpha"].get<float>();
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);

    const Json closed = Read(r, "closed.json");
    EXPECT_FALSE(test::FindObject(closed, "/Canvas/TabbedPanel")["active"].get<bool>());

    EXPECT_EQ(Shown(r.dump), "100") << "opening again selects the first tab";
    EXPECT_EQ(test::FindComponent(r.dump, "/Canvas/TabbedPanel", "TabbedUIPanel")["selectedTab"],
              0);
}

}  // namespace
