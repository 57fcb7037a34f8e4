/*
 * Writes small prefab files into a folder, loads them with ContentLoader and builds them into the
 * current scene, then checks either the exact fault text or the objects that result. Linker,
 * registered below, gives the content a plain number, an object reference, a component reference
 * and an asset reference to fill in or get wrong. Some faults surface on loading and others only
 * when a prefab is instantiated, so a test has to go through both steps, in that order, to see
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentError.h"
#include "platform/content/ContentLint.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Scene.h"
#include "tests/support/ContentFolderTest.h"

namespace fs = std::filesystem;
using namespace platform;

namespace fixture {
struct Linker : Component {
    Ref<GameObject> target;
    Ref<Linker> peer;
    float weight = 1.0f;
    std::shared_ptr<Prefab> spawn;
    // Not described to the content, so no file can set it. It stays -1 until Awake runs, which
    // tells a missing Awake apart from one that ran before the weight was filled in.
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
MAKIRUN_COMPONENT(fixture::Linker, "Linker")

namespace {

class ContentLoaderTest : public test::ContentFolderTest {
protected:
    void SetUp() override {
        ContentFolderTest::SetUp();
        fs::create_directories(dir / "prefabs");
    }
    // Returns the text of the first ContentError from loading or building. An exception of another
    // type is not caught and fails the test.
    std::string LoadError() {
        try {
            ContentLoader::LoadAll(dir);
            // Loading alone is not enough: a prefab with a dangling reference loads without
            // complaint and throws only when it is built.
            for (auto& p : AssetDatabase::Instance().All<Prefab>()) Instantiate(*p);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(ContentLoaderTest, EachFaultNamesFileObjectAndField) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The path in a message runs from the prefab's root, so a fault in child C of R reads /R/C.
    // The malformed case breaks on its second line: two spaces, twelve characters of quoted key, a
    // colon, a space and the bracket fill columns 1 to 17, which puts the stray brace at column
    // 18.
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
        {R"({"name": "R", "colour": 1})", "prefabs/P.json: /R: unknown key \"colour\""},
        {R"({"name": "R", "children": [{"prefab": "Missing"}]})",
         "prefabs/P.json: /R/Missing: prefab: missing asset \"Missing\" (Prefab)"},
    };
    for (const auto& c : cases) {
        Write("prefabs/P.json", c.text);
        const std::string error = LoadError();
        // Compares only the start, so a message may carry more detail after the expected part. An
        // error shorter than that is compared whole and fails.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.text;
        // Each case reuses the file name P.json, so the prefab and objects of one case must be
        // gone before the next loads.
        platform::Engine::Reset();
    }
}

TEST_F(ContentLoaderTest, InstancesGetFreshCopiesWithReferencesIntoTheirOwnTree) {
    Write(
        "prefabs/Pair.json",
        R"({"name": "Pair", "components": [{"type": "Linker", "target": "B", "peer": "B", "weight": 3}],
        "children": [{"name": "B", "components": [{"type": "Linker", "target": ""}]}]})");
    ContentLoader::LoadAll(dir);
    auto prefab = AssetDatabase::Instance().Find<Prefab>("Pair");
    ASSERT_TRUE(prefab);
    GameObject& one = Instantiate(*prefab, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject& two = Instantiate(*prefab, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* a1 = one.GetComponent<fixture::Linker>();
    auto* a2 = two.GetComponent<fixture::Linker>();
    // Comparing addresses shows that each copy points at its own child B, not at the template's or
    // at the other copy's.
    EXPECT_EQ(a1->target.Get(), &one.transform().GetChild(0)->gameObject());
    EXPECT_EQ(a2->target.Get(), &two.transform().GetChild(0)->gameObject());
    EXPECT_EQ(a2->peer->target.Get(), &two) << "\"\" is the instance's own root";
    EXPECT_EQ(a1->awakeSawWeight, 3) << "fields are set before Awake";
    // Changed before the third copy is made: if instances shared state with the template, that
    // copy would read 9 instead of 3.
    a1->weight = 9;
    GameObject& three = Instantiate(*prefab);
    EXPECT_EQ(three.GetComponent<fixture::Linker>()->weight, 3) << "a template never changes";
    EXPECT_FLOAT_EQ(two.transform().position().x, 2.0f);
}

TEST_F(ContentLoaderTest, NestedPrefabsTakeOverridesAndAFailedBuildLeavesNothing) {
    Write("prefabs/Leaf.json",
          R"({"name": "Leaf", "components": [{"type": "Linker", "weight": 1}]})");
    // The override is keyed by component and field and applies to that one nested copy: Left gets
    // 5 while Right keeps Leaf's own 1.
    Write("prefabs/Tree.json", R"({"name": "Tree", "children": [
        {"prefab": "Leaf", "name": "Left", "position": [-1, 0, 0], "set": {"Linker.weight": 5}},
        {"prefab": "Leaf", "name": "Right"}]})");
    Write(
        "prefabs/Broken.json",
        R"({"name": "Broken", "children": [{"name": "X"}, {"name": "Y", "components": [{"type": "Linker", "target": "Z"}]}]})");
    ContentLoader::LoadAll(dir);
    GameObject& tree = Instantiate(*AssetDatabase::Instance().Find<Prefab>("Tree"));
    EXPECT_EQ(tree.transform().Find("Left")->gameObject().GetComponent<fixture::Linker>()->weight,
              5);
    EXPECT_EQ(tree.transform().Find("Right")->gameObject().GetComponent<fixture::Linker>()->weight,
              1);
    // Counted after Tree is built, so the comparison below concerns Broken alone. Its child X is
    // valid and Y's target is not, so anything left over from a partly built tree would raise the
    // count.
    const size_t before = Scene::Current().Objects().size();
    EXPECT_THROW(Instantiate(*AssetDatabase::Instance().Find<Prefab>("Broken")), ContentError);
    EXPECT_EQ(Scene::Current().Objects().size(), before);
}

TEST_F(ContentLoaderTest, PrefabThatContainsItselfIsRefused) {
    Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    // The self-reference ends in a ContentError about nesting depth, where unbounded expansion
    // would never return.
    EXPECT_NE(LoadError().find("nests too deep"), std::string::npos);
}

TEST_F(ContentLoaderTest, LintReportsEveryBrokenFile) {
    Write("prefabs/A.json", R"({"name": "A", "components": [{"type": "Nope"}]})");
    Write("prefabs/B.json", R"({"name": "B", "components": [{"type": "Linker", "weight": true}]})");
    Write("prefabs/C.json", R"({"name": "C"})");
    // Unlike LoadAll, which throws, the lint run collects its faults: one each for A and B and
    // none for the valid C. The size is asserted first because the lines below index the list, and
    // they expect A's fault before B's.
    const auto faults = ContentLint::Run(dir).faults;
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("prefabs/A.json"), std::string::npos);
    EXPECT_NE(faults[1].find("prefabs/B.json: /B: Linker.weight"), std::string::npos);
}

}  // namespace
