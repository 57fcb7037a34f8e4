/*
 * Writes small prefab, level and scene files into a test's content folder, loads them, and checks
 * either the objects that come out or the text of the fault. Two component types registered here
 * give those files something to describe: one holds references, a number and an asset, the other
 * adds children in an after-load step. LoadError turns loading and instantiating into one string,
 * which the fault tables compare with what they expect. The asset database and the current scene
 * are reached through static calls, so a test that loads a second round of files calls
 * Engine::Reset in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplinePath.h"
#include "tests/support/ContentFolderTest.h"

namespace fs = std::filesystem;
using namespace engine;

namespace fixture {
// One field for each kind of value the fault tests need: an object reference, a component
// reference, a plain number and an asset.
struct Linker : Component {
    Ref<GameObject> target;
    // Content gives an object path here too, and the reference then takes that object's Linker.
    // "peer": "B" finds object B first; if B has no Linker, that is a fault of its own, apart from
    // a dangling path.
    Ref<Linker> peer;
    float weight = 1.0f;
    std::shared_ptr<Prefab> spawn;
    // Stays -1 until Awake runs, so a test can tell "Awake saw the loaded weight" from "Awake
    // never ran".
    int awakeSawWeight = -1;
    void Awake() override { awakeSawWeight = static_cast<int>(weight); }
    static void Describe(TypeBuilder<Linker>& t) {
        t.Field("target", &Linker::target)
            .Field("peer", &Linker::peer)
            .Field("weight", &Linker::weight);
        t.Field("spawn", &Linker::spawn);
    }
};
}  // namespace fixture
// Content uses this registered name, both as a component's "type" and as the first half of an
// override key such as "Linker.weight".
MAKIRUN_COMPONENT(fixture::Linker, "Linker")

namespace fixture {
// Grows `count` children once loaded, as a tower grows its cubes.
struct Grower : Component {
    int count = 0;
    int awakeSawChildren = -1;
    // Runs as an after-load step. It leaves the file name of its ContentError empty because a
    // component does not know which file it came from; the text that reaches the test has it
    // filled in.
    void Grow() {
        // The check has to come before the loop: a count of -1 would simply run the loop zero
        // times and the bad value would pass unseen.
        if (count < 0) throw ContentError("", gameObject().Path(), "Grower.count", "negative");
        // A count of 3 gives Grown0, Grown1 and Grown2, each parented to this object's transform.
        for (int i = 0; i < count; ++i) CreateGameObject("Grown" + std::to_string(i), &transform());
    }
    // Records how many children exist at this moment, which is what proves that Grow ran earlier.
    void Awake() override { awakeSawChildren = transform().childCount(); }
    static void Describe(TypeBuilder<Grower>& t) {
        t.Field("count", &Grower::count);
        t.AfterLoad(&Grower::Grow);
    }
};
}  // namespace fixture
MAKIRUN_COMPONENT(fixture::Grower, "Grower")

namespace {

class ContentLoaderTest : public test::ContentFolderTest {
protected:
    // The base goes first, since dir is inherited from it.
    void SetUp() override {
        ContentFolderTest::SetUp();
        fs::create_directories(dir / "prefabs");
    }
    // Gives the text of the first ContentError, or "" when all prefabs load and build. Another
    // kind of exception is not caught and fails the test. What was built stays in the scene, so
    // callers reset before the next round.
    std::string LoadError() {
        try {
            ContentLoader::LoadAll(dir);
            // Loading alone does not find every fault: a dangling reference shows only when the
            // prefab is built. Level files are in the asset database as prefabs too, so this loop
            // also builds them.
            for (auto& p : AssetDatabase::Instance().All<Prefab>()) Instantiate(*p);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

// Each expected text reads file, object path, component and field, then the problem. Where the
// JSON itself cannot be parsed there is no object to name, so a line and column stand in its
// place.
TEST_F(ContentLoaderTest, EachFaultNamesFileObjectAndField) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The malformed cases use ordinary literals with \n so that their line and column can be
    // counted. In the second line of the first one, two spaces, the quoted key (12 characters),
    // the colon, a space and the bracket fill columns 1 to 17, which puts the stray brace at 18.
    const std::vector<Case> cases = {
        {R"({"name": "R", "components": [{"type": "Wobbler"}]})",
         "prefabs/P.json: /R: Wobbler: unknown component \"Wobbler\""},
        {R"({"name": "R", "components": [{"type": "Linker", "wieght": 2}]})",
         "prefabs/P.json: /R: Linker.wieght: unknown field \"wieght\""},
        {R"({"name": "R", "components": [{"type": "Linker", "weight": "heavy"}]})",
         "prefabs/P.json: /R: Linker.weight: expected a number, found string"},
        {R"({"name": "R", "children": [{"name": "C", "components": [{"type": "Linker", "target": "Nope"}]}]})",
         "prefabs/P.json: /R/C: Linker.target: dangling reference: no object at \"Nope\""},
        {R"({"name": "R", "components": [{"type": "Linker", "peer": "C"}], "children": [{"name": "C"}]})",
         "prefabs/P.json: /R: Linker.peer: object \"C\" has no Linker"},
        {R"({"name": "R", "components": [{"type": "Linker", "spawn": "Ghost"}]})",
         "prefabs/P.json: /R: Linker.spawn: missing asset \"Ghost\" (Prefab)"},
        {"{\"name\": \"R\",\n  \"components\": [}",
         "prefabs/P.json: malformed JSON at line 2, column 18"},
        {"{\"name\": \"R\",\n  \"scale\": [1, 1e999, 1]}",
         "prefabs/P.json: malformed JSON at line 2, column 16: the number 1e999 is beyond the "
         "range of a double"},
        {R"({"name": "R", "colour": 1})", "prefabs/P.json: /R: unknown key \"colour\""},
        {R"({"name": "R", "children": [{"prefab": "Missing"}]})",
         "prefabs/P.json: /R/Missing: prefab: missing asset \"Missing\" (Prefab)"},
    };
    for (const auto& c : cases) {
        Write("prefabs/P.json", c.text);
        const std::string error = LoadError();
        // Only the start is compared, so a fault may carry further detail after the listed text.
        // An error that is shorter, or empty because nothing failed, still differs: substr stops
        // at the end of the string.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.text;
        // Every case writes the same P.json, so what the last one loaded and built must go first.
        engine::Engine::Reset();
    }
}

// Builds one prefab three times and checks that each instance has its own values and that its
// references stay inside its own tree.
TEST_F(ContentLoaderTest, InstancesGetFreshCopiesWithReferencesIntoTheirOwnTree) {
    // Paths in a prefab start at its root: "B" is the child, and the child's own "" leads back to
    // the root.
    Write(
        "prefabs/Pair.json",
        R"({"name": "Pair", "components": [{"type": "Linker", "target": "B", "peer": "B", "weight": 3}],
        "children": [{"name": "B", "components": [{"type": "Linker", "target": ""}]}]})");
    ContentLoader::LoadAll(dir);
    auto prefab = AssetDatabase::Instance().Find<Prefab>("Pair");
    ASSERT_TRUE(prefab);
    // The quaternion takes w first, so (1, 0, 0, 0) is no rotation; the two instances differ in
    // position only.
    GameObject& one = Instantiate(*prefab, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject& two = Instantiate(*prefab, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* a1 = one.GetComponent<fixture::Linker>();
    auto* a2 = two.GetComponent<fixture::Linker>();
    EXPECT_EQ(a1->target.Get(), &one.transform().GetChild(0)->gameObject());
    EXPECT_EQ(a2->target.Get(), &two.transform().GetChild(0)->gameObject());
    // Goes from the root to B's Linker and back through that one's target. Ending at any object
    // but two would mean the reference had leaked into the template or into the other instance.
    EXPECT_EQ(a2->peer->target.Get(), &two) << "\"\" is the instance's own root";
    EXPECT_EQ(a1->awakeSawWeight, 3) << "fields are set before Awake";
    // Changes one instance only; the third, built afterwards, must still read 3 from the file.
    a1->weight = 9;
    GameObject& three = Instantiate(*prefab);
    EXPECT_EQ(three.GetComponent<fixture::Linker>()->weight, 3) << "a template never changes";
    EXPECT_FLOAT_EQ(two.transform().position().x, 2.0f);
}

TEST_F(ContentLoaderTest, NestedPrefabsTakeOverridesAndAFailedBuildLeavesNothing) {
    Write("prefabs/Leaf.json",
          R"({"name": "Leaf", "components": [{"type": "Linker", "weight": 1}]})");
    // Left replaces the leaf's weight of 1 with 5, while Right sets nothing and must keep 1, so an
    // override may not write into the shared Leaf.
    Write("prefabs/Tree.json", R"({"name": "Tree", "children": [
        {"prefab": "Leaf", "name": "Left", "position": [-1, 0, 0], "set": {"Linker.weight": 5}},
        {"prefab": "Leaf", "name": "Right"}]})");
    // The fault sits in the second child, Y, whose target "Z" names nothing, so a sibling without
    // any fault is part of the failed build as well.
    Write(
        "prefabs/Broken.json",
        R"({"name": "Broken", "children": [{"name": "X"}, {"name": "Y", "components": [{"type": "Linker", "target": "Z"}]}]})");
    // This does not throw although Broken is among the files: its reference is looked up only when
    // it is instantiated.
    ContentLoader::LoadAll(dir);
    GameObject& tree = Instantiate(*AssetDatabase::Instance().Find<Prefab>("Tree"));
    EXPECT_EQ(tree.transform().Find("Left")->gameObject().GetComponent<fixture::Linker>()->weight,
              5);
    EXPECT_EQ(tree.transform().Find("Right")->gameObject().GetComponent<fixture::Linker>()->weight,
              1);
    // Counted after Tree was built, so the baseline includes its objects and any difference comes
    // from Broken.
    const size_t before = Scene::Current().Objects().size();
    EXPECT_THROW(Instantiate(*AssetDatabase::Instance().Find<Prefab>("Broken")), ContentError);
    EXPECT_EQ(Scene::Current().Objects().size(), before);
}

// A level names its parts relative to itself, so a copy under another file name is a level of
// its own: an unnamed root takes the file's name, and a placed prefab's overrides reach objects
// beside it with "..", even ones the file builds after it.
TEST_F(ContentLoaderTest, OverridesReachBesideThePlacementAndAnUnnamedRootTakesTheFileName) {
    Write("prefabs/Leaf.json", R"({"name": "Leaf", "components": [{"type": "Linker"}]})");
    // The path starts at Runner: ".." is Content, and Track is the child beside it. Track is
    // listed after Runner, so the reference can only be resolved once both exist.
    Write("levels/Copy.json", R"({"children": [{"name": "Content", "children": [
        {"prefab": "Leaf", "name": "Runner", "set": {"Linker.target": "../Track"}},
        {"name": "Track"}]}]})");
    ContentLoader::LoadAll(dir);
    GameObject& level = Instantiate(*AssetDatabase::Instance().Find<Prefab>("Copy"));
    EXPECT_EQ(level.name, "Copy");
    auto* runner = Scene::Current().Find("/Copy/Content/Runner")->GetComponent<fixture::Linker>();
    EXPECT_EQ(runner->target.Get(), Scene::Current().Find("/Copy/Content/Track"));

    // Runner now sits directly under the level's root, so "../.." climbs past Copy itself. There
    // is no Track up there, and the fault must name the level file that wrote the override, not
    // Leaf.json.
    Write("levels/Copy.json", R"({"children": [
        {"prefab": "Leaf", "name": "Runner", "set": {"Linker.target": "../../Track"}}]})");
    engine::Engine::Reset();
    const std::string error = LoadError();
    EXPECT_NE(error.find("levels/Copy.json: /Copy/Runner: Linker.target: dangling reference"),
              std::string::npos)
        << error;
}

// An after-load step runs once the placing file's overrides are in and before Awake; a fault it
// raises names the file of its component, and the failed build leaves nothing behind.
TEST_F(ContentLoaderTest, AfterLoadStepsSeeOverridesAndRunBeforeAwake) {
    Write("prefabs/Grows.json",
          R"({"name": "Grows", "components": [{"type": "Grower", "count": 1}]})");
    // The negative count sits on an inactive child, which shows that after-load steps run on
    // inactive objects as well. Three comes before it and is valid by itself.
    Write("prefabs/Field.json", R"({"name": "Field", "children": [
        {"prefab": "Grows", "name": "Three", "set": {"Grower.count": 3}},
        {"prefab": "Grows", "name": "Broken", "active": false, "set": {"Grower.count": -1}}]})");
    ContentLoader::LoadAll(dir);
    GameObject& grows = Instantiate(*AssetDatabase::Instance().Find<Prefab>("Grows"));
    EXPECT_EQ(grows.GetComponent<fixture::Grower>()->awakeSawChildren, 1);
    // Includes the Grows instance above and its one grown child.
    const size_t before = Scene::Current().Objects().size();
    try {
        Instantiate(*AssetDatabase::Instance().Find<Prefab>("Field"));
        ADD_FAILURE() << "a negative count builds";
    } catch (const ContentError& e) {
        // The file is Grows.json, where the component is declared, although the -1 was written in
        // Field.json; the object path is the one in the tree being built.
        EXPECT_STREQ(e.what(), "prefabs/Grows.json: /Field/Broken: Grower.count: negative");
    }
    EXPECT_EQ(Scene::Current().Objects().size(), before);

    // The same file without its faulty child, so that Three gets as far as Awake and its child
    // count can be read.
    Write("prefabs/Field.json", R"({"name": "Field", "children": [
        {"prefab": "Grows", "name": "Three", "set": {"Grower.count": 3}}]})");
    engine::Engine::Reset();
    ContentLoader::LoadAll(dir);
    GameObject& field = Instantiate(*AssetDatabase::Instance().Find<Prefab>("Field"));
    auto* three = field.transform().Find("Three")->gameObject().GetComponent<fixture::Grower>();
    // A count of 1 here would mean Grow had run before the placing file's override was in.
    EXPECT_EQ(three->awakeSawChildren, 3);
    EXPECT_TRUE(field.transform().Find("Three/Grown2"));
}

// Elements placed by distance along the level's track and lane: on the curve, shifted along its
// right vector, turned with it (a node's own rotation on top), wherever the track object sits.
// Content looks down its own -z, as on a track that runs down world -z.
TEST_F(ContentLoaderTest, ElementsPlacedAlongTheTrackSitOnItAndTurnWithIt) {
    Write("prefabs/Leaf.json", R"({"name": "Leaf", "components": [{"type": "Linker"}]})");
    // Elements comes before Track in the file, so placement may not depend on the order of the
    // children. Offsets lie on three levels: the instance is put at y 5, Content at z 100 and
    // Track at x 2, which starts the curve at (2, 5, 100) in the world.
    Write("levels/Bend.json", R"({"children": [{"name": "Content", "position": [0, 0, 100],
        "children": [
        {"name": "Elements", "children": [
            {"prefab": "Leaf", "name": "Placed", "along": 30, "lane": -1.5},
            {"name": "Plain", "along": 5, "rotation": [0, 90, 0]}]},
        {"name": "Track", "position": [2, 0, 0], "components": [{"type": "SplinePath",
            "points": [{"position": [0, 0, 0]}, {"position": [0, 0, 20]},
                       {"position": [20, 0, 40]}, {"position": [40, 0, 40]}]}]}]}]})");
    ContentLoader::LoadAll(dir);
    Instantiate(*AssetDatabase::Instance().Find<Prefab>("Bend"), {0, 5, 0}, glm::quat(1, 0, 0, 0));
    Frames(1);
    auto& track = *Scene::Current().Find("/Bend/Content/Track")->GetComponent<SplinePath>();
    // Equal to within a thousandth of a unit, as the positions pass through several transforms in
    // floating point.
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; };
    const SplineSample at30 = track.EvaluateDistance(30);
    Transform& placed = Scene::Current().Find("/Bend/Content/Elements/Placed")->transform();
    // The lane counts along the right vector, so -1.5 puts the object 1.5 units to the left of the
    // curve.
    EXPECT_TRUE(near(placed.position(), at30.position - 1.5f * at30.right))
        << placed.position().x << " " << placed.position().z;
    EXPECT_TRUE(near(-placed.forward(), at30.forward)) << "it looks down the track with its -z";
    // Guards the test itself: where the track still runs along z, forward.x is 0, and the checks
    // above would say nothing about following a bend.
    EXPECT_GT(at30.forward.x, 0.3f) << "the test wants a bend at 30";
    Transform& plain = Scene::Current().Find("/Bend/Content/Elements/Plain")->transform();
    const SplineSample at5 = track.EvaluateDistance(5);
    EXPECT_TRUE(near(plain.position(), at5.position));
    EXPECT_NEAR(at5.position.y, 5.0f, 1e-4f) << "the level was placed 5 up";
    // The node's own 90 degrees come on top of the track's direction, so its -z points along the
    // track's right vector.
    EXPECT_TRUE(near(-plain.forward(), at5.right)) << "turned 90 degrees right of the track";
}

TEST_F(ContentLoaderTest, PlacementsAlongTheTrackThatCannotBeMadeAreFaults) {
    // Three points in a straight line, 10 apart, make a track exactly 20 long, so 20.5 lies just
    // past its end.
    const std::string track = R"({"name": "Track", "components": [{"type": "SplinePath",
        "points": [{"position": [0, 0, 0]}, {"position": [0, 0, 10]}, {"position": [0, 0, 20]}]}]})";
    struct Case {
        std::string children, message;
    };
    // A case holds the inside of the level's "children" array. Most put the track first and the
    // faulty object after it; Lost leaves the track out, as its absence is the fault.
    const std::vector<Case> cases = {
        {track + R"(, {"name": "Far", "along": 20.5})",
         "levels/L.json: /L/Far: along: 20.5 is off the track, which is 20 long"},
        {track + R"(, {"name": "Back", "along": -1})",
         "levels/L.json: /L/Back: along: -1 is off the track"},
        {R"({"name": "Lost", "along": 3})",
         "levels/L.json: /L/Lost: along: placed along the track, but there is no track"},
        {track + R"(, {"name": "Both", "along": 3, "position": [0, 0, 3]})",
         "levels/L.json: /L/Both: along: give either \"along\" or \"position\""},
        {track + R"(, {"name": "Drift", "lane": 2})",
         "levels/L.json: /L/Drift: lane: a lane needs \"along\""},
        {track + R"(, {"name": "Word", "along": "far"})",
         "levels/L.json: /L/Word: along: expected a number"},
    };
    for (const auto& c : cases) {
        Write("levels/L.json", R"({"children": [)" + c.children + "]}");
        const std::string error = LoadError();
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.children;
        engine::Engine::Reset();
    }
}

TEST_F(ContentLoaderTest, PrefabThatContainsItselfIsNamedWithTheChain) {
    // The shortest cycle: the prefab places itself, so the chain has two entries.
    Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    EXPECT_NE(LoadError().find("prefab \"Loop\" contains itself (Loop > Loop)"), std::string::npos)
        << LoadError();
    engine::Engine::Reset();
    // A cycle entered from outside names the prefab that repeats, not the one it was entered by.
    std::filesystem::remove(dir / "prefabs/Loop.json");
    // Outer leads into the ring B > C > B but is no part of it, so the reported chain must begin
    // at B and leave Outer out.
    Write("prefabs/Outer.json", R"({"name": "Outer", "children": [{"prefab": "B"}]})");
    Write("prefabs/B.json", R"({"name": "B", "children": [{"prefab": "C"}]})");
    Write("prefabs/C.json", R"({"name": "C", "children": [{"prefab": "B"}]})");
    const std::string error = LoadError();
    EXPECT_NE(error.find("prefab \"B\" contains itself (B > C > B)"), std::string::npos) << error;
    EXPECT_EQ(error.find("\"Outer\" contains itself"), std::string::npos) << error;
}

TEST_F(ContentLoaderTest, DeepButFiniteNestingLoadsAndHostileNestingIsRefused) {
    // Twenty prefabs each placing the next: deep, and no cycle.
    for (int i = 0; i < 20; ++i)
        Write(fmt::format("prefabs/P{}.json", i),
              i == 19 ? R"({"name": "P19"})"
                      : fmt::format(R"({{"name": "P{}", "children": [{{"prefab": "P{}"}}]}})", i,
                                    i + 1));
    // An empty string means that all twenty were loaded and also built, the first of them with the
    // other nineteen nested inside it.
    EXPECT_EQ(LoadError(), "");
    engine::Engine::Reset();
    for (int i = 0; i < 20; ++i) std::filesystem::remove(dir / fmt::format("prefabs/P{}.json", i));

    // Children nested ten thousand deep: refused at parse, naming file and depth, no crash.
    std::string deep;
    // Each round opens an object and an array, so 10000 rounds nest 20000 brackets, far beyond the
    // limit of 256.
    for (int i = 0; i < 10000; ++i) deep += R"({"children": [)";
    // With an empty object innermost and every bracket closed below, the text is valid JSON, and
    // depth is the only ground for refusing it.
    deep += "{}";
    for (int i = 0; i < 10000; ++i) deep += "]}";
    Write("prefabs/Deep.json", deep);
    const std::string error = LoadError();
    EXPECT_NE(error.find("prefabs/Deep.json"), std::string::npos) << error;
    EXPECT_NE(error.find("nesting deeper than 256 levels"), std::string::npos) << error;
}

// A click that names a method its target cannot run is refused where it is written, by the
// linter for the prefab and by the loader for the scene that places it, before anyone taps.
TEST_F(ContentLoaderTest, AClickOnAMethodItsTargetLacksIsRefusedBeforeAnyTap) {
    // Linker describes no method at all, so "Linker.Fly" cannot be found; the target "" is the
    // prefab's own root, R.
    const std::string prefab = R"({"name": "R", "components": [{"type": "Linker"},
        {"type": "Button", "onClick": [{"target": "", "method": "Linker.Fly"}]}]})";
    Write("prefabs/P.json", prefab);
    const auto faults = ContentLint::Run(dir).faults;
    // An assertion that stops the test, because the next check reads faults[0].
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0],
              "prefabs/P.json: /R: Button.onClick[0]: /R has no method \"Linker.Fly\" "
              "to call");
    engine::Engine::Reset();
    // With the file gone LoadAll has nothing faulty to load, and the fault below can only come
    // from the scene.
    fs::remove(dir / "prefabs/P.json");
    ContentLoader::LoadAll(dir);
    try {
        // In a scene the target is named from the scene's root.
        std::string placed = prefab;
        // The text being replaced, key, colon, space and empty quotes, is 12 characters long.
        placed.replace(placed.find(R"("target": "")"), 12, R"("target": "R")");
        // No scene file is written: the JSON is passed in already parsed, and the second argument
        // is the name that faults quote.
        ContentLoader::BuildScene(Json::parse(R"({"objects": [)" + placed + "]}"), "scenes/S.json");
        ADD_FAILURE() << "the scene was built";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(),
                     "scenes/S.json: /R: Button.onClick[0]: /R has no method "
                     "\"Linker.Fly\" to call");
    }
    EXPECT_EQ(Scene::Current().RootObjects().size(), 0u) << "nothing of the scene is left";
}

// The linter goes on after a broken file where the loader throws: A and B each give one fault, in
// that order, and C, which is valid, gives none.
TEST_F(ContentLoaderTest, LintReportsEveryBrokenFile) {
    Write("prefabs/A.json", R"({"name": "A", "components": [{"type": "Nope"}]})");
    Write("prefabs/B.json", R"({"name": "B", "components": [{"type": "Linker", "weight": true}]})");
    Write("prefabs/C.json", R"({"name": "C"})");
    const auto faults = ContentLint::Run(dir).faults;
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("prefabs/A.json"), std::string::npos);
    EXPECT_NE(faults[1].find("prefabs/B.json: /B: Linker.weight"), std::string::npos);
}

}  // namespace
