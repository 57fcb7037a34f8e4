/*
 * Checks that the fields a component describes through TypeBuilder can be dumped as JSON and
 * searched for values that content failed to give. The registry finds a TypeInfo by name, and that
 * info is passed together with a live component to DumpFields or FieldFaults. Order matters
 * throughout: the dump follows the order of description, and so do the faults, except that those
 * of lists come last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/Prefab.h"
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
// One field each of a number, an enum, a nested record, a reference and a colour, so a single dump
// covers them all.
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
// Gives the enum's values their names, which is why the dump holds "On" and not 1.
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
    // The object is passed as its Component base; what the concrete type holds comes from info.
    engine::Json j = engine::DumpFields(*info, static_cast<engine::Component*>(&t), ctx);
    // The reference is written as the target's scene path, the empty vector as [], and the
    // untouched tint as four ones.
    EXPECT_EQ(
        j.dump(),
        R"({"speed":2.0,"mode":"On","record":{"a":1,"xs":[]},"target":"/T","tint":[1.0,1.0,1.0,1.0]})");
    EXPECT_EQ(t.TypeName(), "RegistryTestThing");
}

namespace demo {
struct Wired : engine::Component {
    float speed = 1;
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> stops;
    std::shared_ptr<engine::Prefab> look;
    std::vector<std::shared_ptr<engine::Prefab>> spares;
    engine::Ref<engine::GameObject> optional;
    static void Describe(engine::TypeBuilder<Wired>& t) {
        // Required marks the field named just before it, so here stops and target are marked and
        // speed is not.
        t.Field("speed", &Wired::speed)
            .Field("stops", &Wired::stops)
            .Required()
            .Field("target", &Wired::target)
            .Required();
        // A check adds to the list and does not throw, so one pass can gather several faults.
        t.Check([](const Wired& w, std::vector<engine::FieldFault>& out) {
            if (w.speed <= 0) out.push_back({"speed", "must be above 0"});
        });
        t.Field("spares", &Wired::spares).Required().Field("look", &Wired::look).Required();
        // Not marked, so it stays unset throughout the test and never appears among the faults.
        t.Field("optional", &Wired::optional);
    }
};
// Not registered: its Describe throws, and the test calls it directly.
struct Miswired : engine::Component {
    float speed = 1;
    static void Describe(engine::TypeBuilder<Miswired>& t) {
        t.Field("speed", &Miswired::speed).Required();
    }
};
}  // namespace demo
MAKIRUN_COMPONENT(demo::Wired, "RegistryTestWired")

// What content must give is marked where it is declared: a reference or an asset must be set, a
// list of references must hold entries that are all set, a list of assets must not be empty; the
// faults come in declaration order, checks among them, and the lists' after the rest.
TEST_F(RegistryTest, RequiredFieldsAndChecksGiveTheirFaultsInDeclarationOrderListsLast) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find("RegistryTestWired");
    ASSERT_NE(info, nullptr);
    auto& go = engine::CreateGameObject("W");
    auto& w = go.AddComponent<demo::Wired>();
    auto faults = [&] {
        std::vector<engine::FieldFault> out;
        engine::FieldFaults(*info, static_cast<engine::Component*>(&w), out);
        std::vector<std::string> lines;
        for (const auto& f : out)
            lines.push_back(f.field + (f.problem.empty() ? "" : ": " + f.problem));
        return lines;
    };
    // Stops is described first but reported after target and look, because faults of lists are
    // held back to the end.
    EXPECT_EQ(faults(), (std::vector<std::string>{"target", "look", "stops", "spares"}));

    // Speed 0 fails the check, which is described before look and so comes before it. Of the three
    // stops only entry 0 is set, which gives faults for 1 and 2. Spares passes with one null
    // entry, since a list of assets only has to hold something.
    w.speed = 0;
    w.stops = {engine::Ref<engine::GameObject>(&go), {}, {}};
    w.target = &go;
    w.spares = {nullptr};
    EXPECT_EQ(faults(),
              (std::vector<std::string>{"speed: must be above 0", "look", "stops[1]", "stops[2]"}));

    w.speed = 1;
    w.stops = {engine::Ref<engine::GameObject>(&go)};
    w.look = std::make_shared<engine::Prefab>();
    EXPECT_TRUE(faults().empty());
}

// Only a reference, an asset or a list of them can be required: anything else is refused when
// the type is described, naming type and field.
TEST_F(RegistryTest, RequiringAFieldThatCannotBeEmptyIsRefusedWhenTheTypeIsDescribed) {
    engine::TypeInfo info;
    // Set by hand, as no registration fills it in; the error quotes it in "Miswired.speed".
    info.name = "Miswired";
    engine::TypeBuilder<demo::Miswired> builder(info);
    try {
        demo::Miswired::Describe(builder);
        ADD_FAILURE() << "a required number was described";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Miswired.speed: only a reference"), std::string::npos)
            << e.what();
    }
}
