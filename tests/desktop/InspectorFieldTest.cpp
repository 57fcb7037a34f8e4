// The inspector below ImGui: a live edit goes through what the component says of its field, and
// an object shows its transform and components under headings of their own.
// Without SDL2 (no desktop library) this file is empty.
#if __has_include(<SDL.h>)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/gl/ImGuiLayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Has a field for each case the inspector tells apart: a float, a wide and a narrow integer, a
// bool, a string and a computed value. The write test repeats these defaults as literals to show
// that a field was left alone, so change both together.
class Tunable : public Component {
public:
    float speed = 2.5f;
    int lives = 3;
    // Eight bits unsigned, so a valid JSON integer can still be out of range: 200 fits, while 300
    // would wrap to 44 if it were stored without a check.
    uint8_t lane = 1;
    bool armed = false;
    std::string label = "roll";
    static void Describe(TypeBuilder<Tunable>& t) {
        t.Field("speed", &Tunable::speed)
            .Field("lives", &Tunable::lives)
            .Field("lane", &Tunable::lane)
            .Field("armed", &Tunable::armed)
            .Field("label", &Tunable::label)
            .DumpOnly("doubled", [](const Tunable& x) { return x.speed * 2.0f; });
    }
};

}  // namespace

// The registered name differs from the class name on purpose to the tests: refusals are expected
// to start with "InspectorTunable.", not "Tunable.".
MAKIRUN_COMPONENT(Tunable, "InspectorTunable")

class InspectorFieldTest : public test::EngineTest {};

TEST_F(InspectorFieldTest, NumbersAndBooleansAreEditableAndTheRestIsReadOnly) {
    const TypeInfo* info = TypeRegistry::Find(typeid(Tunable));
    ASSERT_NE(info, nullptr);
    using K = InspectorField::Kind;
    // Both integer widths share one kind, so the kind alone does not give the limits; those show
    // up only when a value is written. A string is declared like the others yet is still
    // read-only.
    const std::pair<const char*, K> expected[] = {{"speed", K::Float},    {"lives", K::Integer},
                                                  {"lane", K::Integer},   {"armed", K::Bool},
                                                  {"label", K::ReadOnly}, {"doubled", K::ReadOnly}};
    for (const auto& [name, kind] : expected) {
        const FieldInfo* f = info->FindField(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(InspectorField::KindOf(*f), kind) << name;
    }
}

// Good values land in the live component; a bad one is refused with the field and the reason,
// and leaves the component as it was.
TEST_F(InspectorFieldTest, WritesGoThroughTheDeclarationAndBadValuesChangeNothing) {
    struct Case {
        const char* field;
        Json value;
        bool ok;
        const char* error;  // part of the message when refused
    };
    const Case cases[] = {
        {"speed", 7.25, true, ""},
        {"lives", 9, true, ""},
        {"lane", 200, true, ""},
        {"armed", true, true, ""},
        {"lives", 2.5, false, "InspectorTunable.lives: expected an integer"},
        {"lane", 300, false, "out of range"},
        {"lane", -1, false, "out of range"},
        {"armed", 1, false, "expected true or false"},
        {"speed", "fast", false, "expected a number"},
        {"label", "maki", false, "not edited here"},
        {"doubled", 1.0, false, "computed"},
        {"missing", 1, false, "InspectorTunable.missing: no such field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        GameObject& go = CreateGameObject("Target");
        Tunable& t = go.AddComponent<Tunable>();
        std::string error;
        EXPECT_EQ(InspectorField::Write(t, c.field, c.value, error), c.ok);
        if (c.ok) {
            EXPECT_TRUE(error.empty()) << error;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
        const std::string f = c.field;
        EXPECT_EQ(t.speed, c.ok && f == "speed" ? 7.25f : 2.5f);
        EXPECT_EQ(t.lives, c.ok && f == "lives" ? 9 : 3);
        EXPECT_EQ(t.lane, c.ok && f == "lane" ? 200 : 1);
        EXPECT_EQ(t.armed, c.ok && f == "armed");
        EXPECT_EQ(t.label, "roll");
    }
}

// The selected object's headings: its transform once, at the top (it has an editor of its own,
// not the list of fields), then its other components in order, a switched-off one marked.
TEST_F(InspectorFieldTest, TheTransformIsListedOnceAboveTheComponents) {
    GameObject& go = CreateGameObject("Target");
    go.AddComponent<Tunable>();
    go.AddComponent<Tunable>().SetEnabled(false);
    EXPECT_EQ(
        ImGuiLayer::SectionTitles(go),
        (std::vector<std::string>{"Transform", "InspectorTunable", "InspectorTunable (disabled)"}));
}

#endif
