#include "services/screenConsole.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

// Records what the console draws, and plays the user's clicks back.
struct RecordingGui : engine::ImmediateGui {
    // Each text is kept with the content colour in force when it was drawn, so the colour of a
    // single message can be checked.
    std::vector<std::pair<std::string, engine::Color>> labels;
    std::vector<std::string> tooltips;
    engine::Color color;
    bool clickClear = false;
    // Empty leaves a toggle at the value it was given; otherwise this value is the answer.
    std::optional<bool> setToggle;
    int windowId = 0;
    std::string title;
    engine::GuiRect moveTo{};
    bool drag = false;

    // Runs the contents at once, so the widgets inside are recorded before it returns. The result
    // is where the window ends up: the rectangle passed in, or moveTo while dragging.
    engine::GuiRect Window(int id, const engine::GuiRect& rect, std::string_view t,
                           const engine::GuiRect&, const std::function<void()>& contents) override {
        windowId = id;
        title = t;
        contents();
        return drag ? moveTo : rect;
    }
    glm::vec2 BeginScrollView(glm::vec2 p) override { return p; }
    void EndScrollView() override {}
    void SetContentColor(const engine::Color& c) override { color = c; }
    void Label(std::string_view text) override { labels.emplace_back(std::string(text), color); }
    bool Button(std::string_view, std::string_view tip) override {
        tooltips.emplace_back(tip);
        return clickClear;
    }
    bool Toggle(bool value, std::string_view, std::string_view tip) override {
        tooltips.emplace_back(tip);
        return setToggle.value_or(value);
    }
    void BeginHorizontal() override {}
    void EndHorizontal() override {}
};

using ScreenConsoleTest = test::EngineTest;

TEST_F(ScreenConsoleTest, CollectsWhileEnabledAndColoursBySeverity) {
    auto& console = engine::CreateGameObject("Console").AddComponent<screenConsole>();
    engine::Debug::Log("plain");
    engine::Debug::LogWarning("careful");
    engine::Debug::LogException(std::runtime_error("boom"));
    // "missed" is logged while the console is disabled, so three labels, not four, are expected
    // below.
    console.SetEnabled(false);
    engine::Debug::Log("missed");
    console.SetEnabled(true);
    RecordingGui gui;
    console.OnGUI(gui);
    EXPECT_EQ(gui.windowId, 123456);
    EXPECT_EQ(gui.title, "Console");
    ASSERT_EQ(gui.labels.size(), 3u);
    EXPECT_EQ(gui.labels[0].second, engine::Color::white());
    EXPECT_EQ(gui.labels[1].second, engine::Color(1, 0.92f, 0.016f, 1));
    EXPECT_EQ(gui.labels[2].second, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(gui.color, engine::Color::white()) << "the colour is reset after the list";
    EXPECT_EQ(gui.tooltips, (std::vector<std::string>{"Clear the contents of the console.",
                                                      "Hide repeated messages."}));
    // The second pass appends to the same lists in gui, so the effect of the click is read from
    // the console's own logs.
    gui.clickClear = true;
    console.OnGUI(gui);
    EXPECT_TRUE(console.logs.empty());
}

TEST_F(ScreenConsoleTest, CollapseFoldsOnlyConsecutiveRepeats) {
    auto& console = engine::CreateGameObject("Console").AddComponent<screenConsole>();
    // Collapsing compares neighbours only: A A A B A becomes A B A, and the last A stays because B
    // stands before it.
    for (const char* m : {"A", "A", "A", "B", "A"}) engine::Debug::Log(m);
    EXPECT_EQ(console.VisibleLogs().size(), 5u);
    RecordingGui gui;
    gui.setToggle = true;
    console.OnGUI(gui);
    EXPECT_TRUE(console.collapse);
    std::vector<std::string> shown;
    for (auto* l : console.VisibleLogs()) shown.push_back(l->message);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(ScreenConsoleTest, ToggleKeyShowsAndHidesAndADragMovesTheWindow) {
    auto& console = engine::CreateGameObject("Console").AddComponent<screenConsole>();
    Frames(1);
    EXPECT_TRUE(console.show);
    // The key takes effect in the frame that follows, so each press gets a frame of its own.
    engine::Input::FeedKey(engine::KeyCode::BackQuote);
    Frames(1);
    EXPECT_FALSE(console.show);
    engine::Input::FeedKey(engine::KeyCode::BackQuote);
    Frames(1);
    EXPECT_TRUE(console.show) << "twice leaves it as it was";
    RecordingGui gui;
    gui.drag = true;
    gui.moveTo = {100, 200, 500, 600};
    console.OnGUI(gui);
    EXPECT_EQ(console.windowRect, gui.moveTo);
    EXPECT_EQ(console.windowRect.width, 500);
}

}  // namespace
