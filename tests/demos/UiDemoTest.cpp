#include <gtest/gtest.h>

#include "demos/UiDemo.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class UiDemoTest : public test::EngineTest {
protected:
    // As the headless click step does: find by path, press and release at its centre.
    void Click(const char* path) {
        GameObject* control = EventSystem::FindControl(path);
        ASSERT_NE(control, nullptr) << path;
        EventSystem::Current()->Click(*control);
    }
};

TEST_F(UiDemoTest, ButtonsDriveTheTweenedWidgets) {
    GameObject& canvas = BuildDemoScene();
    UiDemo& demo = *canvas.GetComponent<UiDemo>();
    Frames(1);

    Click("/Canvas/Buttons/FillButton");
    RunFor(0.5f);
    const float half = demo.bar->fillAmount;
    EXPECT_GT(half, 0.5f);  // OutQuad is past half way at half time
    EXPECT_LT(half, 1.0f);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(demo.bar->fillAmount, 1.0f);

    Click("/Canvas/Buttons/FadeButton");
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(demo.panel->alpha, 0.0f);
    EXPECT_FLOAT_EQ(demo.label->DrawColor().a, 0.0f);
    Click("/Canvas/Buttons/FadeButton");
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(demo.panel->alpha, 1.0f);

    for (int i = 0; i < 3; ++i) Click("/Canvas/Buttons/CountButton");
    EXPECT_EQ(demo.label->text, "Clicks: 3");
    EXPECT_EQ(EventSystem::Current()->currentSelectedGameObject(),
              Scene::Current().Find("/Canvas/Buttons/CountButton"));

    // The same through the pointer: a tap on the label (no control) clears the selection.
    glm::vec2 at;
    ASSERT_TRUE(EventSystem::ScreenCenter(demo.label->gameObject(), at));
    Input::FeedPointerDown(at);
    Input::FeedPointerUp(at);
    Frames(1);
    EXPECT_EQ(EventSystem::Current()->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(demo.clicks, 3);
    RunFor(0.5f);
    EXPECT_EQ(demo.label->transform().localScale(), glm::vec3(1.0f));  // the punch settled
}

}  // namespace
