#include <gtest/gtest.h>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace demo {
enum class Mode { Off = 0, On = 1 };
struct Record {
    int a = 1;
    std::vector<float> xs;
    static void Describe(engine::TypeBuilder<Record>& t) {
        t.Field("a", &Record::a).Field("xs", &Record::xs);
    }
};
struct Thing : engine::Component {
    float speed = 2;
    Mode mode = Mode::On;
    Record record;
    engine::Ref<engine::GameObject> target;
    engine::Color tint;
    static void Describe(engine::TypeBuilder<Thing>& t) {
        t.Field("speed", &Thing::speed).Field("mode", &Thing::mode).Field("record", &Thing::record);
        t.Field("target", &Thing::target).Field("tint", &Thing::tint);
    }
};
}  // namespace demo
MAKIRUN_ENUM(demo::Mode, Off, On)
MAKIRUN_COMPONENT(demo::Thing, "RegistryTestThing")

using RegistryTest = test::EngineTest;

TEST_F(RegistryTest, FieldsDumpWithTheirDeclaredNames) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find("RegistryTestThing");
    ASSERT_NE(info, nullptr);
    auto& go = engine::CreateGameObject("T");
    auto& t = go.AddComponent<demo::Thing>();
    t.target = &go;
    engine::DumpContext ctx;
    engine::Json j = engine::DumpFields(*info, static_cast<engine::Component*>(&t), ctx);
    EXPECT_EQ(
        j.dump(),
        R"({"speed":2.0,"mode":"On","record":{"a":1,"xs":[]},"target":"/T","tint":[1.0,1.0,1.0,1.0]})");
    EXPECT_EQ(t.TypeName(), "RegistryTestThing");
}
