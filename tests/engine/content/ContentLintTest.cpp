/*
 * Lints fixture folders and compares complete lists of faults and warnings, then checks that
 * loading in the game and the makirun-lint program agree with them. LintWeight is a component made
 * for the fixtures, registered together with an old name and a check of its own. Loading reads the
 * files without complaint about their content; the faults of a prefab come out when Instantiate
 * builds it. The tests that build prefabs therefore call ContentLoader::LoadAll first and take the
 * prefab from the AssetDatabase.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/TagRegistry.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace fs = std::filesystem;
using namespace engine;
using ::testing::UnorderedElementsAreArray;

namespace lintfixture {
// Has a number, a reference and a list, because each goes wrong in its own way: a wrong type, a
// path that leads to no object, and a bad element that is reported with its index, as in steps[1].
struct LintWeight : Component {
    float weight = 0.0f;
    Ref<GameObject> target;
    std::vector<float> steps;
    // These names are the keys in the JSON and also appear in the messages, as in
    // LintWeight.weight. Renaming one means changing the fixtures and the expected texts too.
    static void Describe(TypeBuilder<LintWeight>& t) {
        t.Field("weight", &LintWeight::weight)
            .Field("target", &LintWeight::target)
            .Field("steps", &LintWeight::steps);
    }
};

// A room's own check, the way the run checks its levels: its faults come from the built tree.
void NoNegativeWeight(GameObject& root, const std::string& file, std::vector<std::string>& out) {
    std::vector<LintWeight*> all;
    root.GetComponentsInChildren<LintWeight>(all, true);
    // The ContentError is made only for its text and is not thrown, so the loop goes on and
    // reports each negative weight in the same form as the other faults. A weight of 0 passes.
    for (LintWeight* w : all)
        if (w->weight < 0)
            out.push_back(ContentError(file, w->gameObject().Path(), "LintWeight.weight",
                                       "must not be negative")
                              .what());
}
}  // namespace lintfixture
// The three registrations serve different fixtures: the component is used in several, the old name
// in renamed_type, and the check gives the "must not be negative" lines of placed_twice.
MAKIRUN_COMPONENT(lintfixture::LintWeight, "LintWeight")
MAKIRUN_RENAMED_TYPE("OldLintWeight", "LintWeight")
MAKIRUN_LINT_CHECK(&lintfixture::NoNegativeWeight)

namespace {

fs::path Fixture(const std::string& name) {
    return fs::path(MAKIRUN_TEST_DIR) / "engine" / "content" / "lint" / name;
}

class ContentLintTest : public test::EngineTest {};

TEST_F(ContentLintTest, EachFixtureFolderGivesExactlyItsFaultsAndWarnings) {
    struct Case {
        std::string folder;
        std::vector<std::string> faults;
        std::vector<std::string> warnings;
    };
    // Each text reads file, object path, field if there is one, then the fault. A tag close to a
    // known one gets a suggestion; "Banana" is close to none and gets the whole list, taken from
    // TagRegistry so that a new tag does not break the test. In text_fit, TooFewSizes shows best
    // fit at its limit: the words are 277 wide at size 40 and still 250 at size 36, over the 200
    // there is.
    const std::vector<Case> cases = {
        {"misspelt_tag",
         {R"(prefabs/Blade.json: /Blade: tag: unknown tag "Spkie" (did you mean "Spike"?))",
          R"(prefabs/Topping.json: /Topping/Green: tag: unknown tag "wasabi" (did you mean "Wasabi"?))",
          "prefabs/Topping.json: /Topping/Odd: tag: unknown tag \"Banana\" (known tags: " +
              fmt::format("{}", fmt::join(TagRegistry::All(), ", ")) + ")"},
         {}},
        // One file, every fault of it; the clean file beside it stays quiet.
        {"several_faults",
         {R"(prefabs/Many.json: /Many: unknown key "colour")",
          R"(prefabs/Many.json: /Many: layer: expected an integer, found string)",
          R"(prefabs/Many.json: /Many: Wobbler: unknown component "Wobbler")",
          R"(prefabs/Many.json: /Many: LintWeight.weight: expected a number, found string)",
          R"(prefabs/Many.json: /Many: LintWeight.wieght: unknown field "wieght")",
          R"(prefabs/Many.json: /Many: LintWeight.target: dangling reference: no object at "Nowhere")",
          R"(prefabs/Many.json: /Many: components[2]: a component needs a "type")",
          R"(prefabs/Many.json: /Many/Left: LintWeight.steps[1]: expected a number, found string)",
          R"(prefabs/Many.json: /Many/children[1]: expected an object node)",
          R"(prefabs/Many.json: /Many/Right: tag: unknown tag "Sause" (did you mean "Sauce"?))"},
         {}},
        // Two levels place both broken prefabs: each prefab's fault is reported once, for the
        // prefab. A fault the placing file makes itself (an override) stays with that file.
        {"placed_twice",
         {R"(prefabs/Broken.json: /Broken/Part: LintWeight.weight: expected a number, found boolean)",
          R"(prefabs/Heavy.json: /Heavy/Core: LintWeight.weight: must not be negative)",
          R"(levels/LevelC.json: /Level C/Light (1): LintWeight.weight: must not be negative)"},
         {}},
        // Paths name objects as the file and the dump do, never "?".
        {"real_names",
         {R"(prefabs/Row.json: /Row/Spike (2)/Blade: LintWeight.steps[1]: )"
          R"(expected a number, found null)",
          R"(prefabs/Row.json: /Row/Spike: Handle:LintWeight.weight: )"
          R"(no object at "Handle" in the instance)",
          R"(prefabs/Row.json: /Row/Ghost: prefab: missing asset "Ghost" (Prefab))",
          R"(prefabs/Row.json: /Row/children[3]: name: expected a string, found number)",
          R"(levels/Level.json: /Level/Track/Row (1): tag: unknown tag "Sesam" (did you mean "Sesame"?))"},
         {}},
        // A font that is neither face: the label would draw in the regular one.
        {"unknown_font",
         {R"(prefabs/Labels.json: /Labels/Title: Text.font: no font "DejaVu Sans Blod" (the )"
          R"(fonts are "DejaVu Sans" and "DejaVu Sans Bold"); drawn in DejaVu Sans)"},
         {}},
        // Labels whose text spills out of the rectangle the file gives them, measured in their
        // face: too wide, too low for one line, still too wide at the smallest size best fit
        // may take, in a stretched child of a sized parent, in a grid's cell. The label that
        // shrinks enough, the wrapped one and those a screen sizes stay quiet.
        {"text_fit",
         {R"(prefabs/Signs.json: /Signs/Wide: Text.text: "BLACK CUMIN" is 277 wide at size 40, )"
          R"(its rectangle 200: it spills out; shorten it, enlarge the rectangle or let it )"
          R"(shrink with resizeTextForBestFit)",
          R"(prefabs/Signs.json: /Signs/Low: Text.text: "SERVE!" is 47 high at size 40, its )"
          R"(rectangle 40: it spills out; shorten it, enlarge the rectangle or let it shrink )"
          R"(with resizeTextForBestFit)",
          R"(prefabs/Signs.json: /Signs/TooFewSizes: Text.text: "BLACK CUMIN" is 250 wide at )"
          R"(size 36, its rectangle 200: it spills out; lower resizeTextMinSize or enlarge the )"
          R"(rectangle)",
          R"(prefabs/Signs.json: /Signs/Pill/Label: Text.text: "VIBRATION" is 219 wide at size )"
          R"(40, its rectangle 150: it spills out; shorten it, enlarge the rectangle or let it )"
          R"(shrink with resizeTextForBestFit)",
          R"(prefabs/Signs.json: /Signs/Grid/Cell: Text.text: "LEVEL 12" is 186 wide at size )"
          R"(40, its rectangle 120: it spills out; shorten it, enlarge the rectangle or let it )"
          R"(shrink with resizeTextForBestFit)"},
         {}},
        {"renamed_type",
         {},
         {R"(prefabs/Old.json: /Old: OldLintWeight: warning: the type "OldLintWeight" is now called "LintWeight")",
          R"(prefabs/Old.json: /Old/Inner: OldLintWeight: warning: the type "OldLintWeight" is now called "LintWeight")",
          R"(levels/Level.json: /Level/Old: OldLintWeight: warning: the type "OldLintWeight" is now called "LintWeight")"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const ContentLint::Report report = ContentLint::Run(Fixture(c.folder));
        // The order is free but the match is one to one, so a missing, an extra or a doubled line
        // fails. This is how placed_twice proves that a prefab placed by two levels is reported
        // once.
        EXPECT_THAT(report.faults, UnorderedElementsAreArray(c.faults));
        EXPECT_THAT(report.warnings, UnorderedElementsAreArray(c.warnings));
        // Folders share file names, such as levels/Level.json, so what one has loaded must be gone
        // before the next. The registered types have to outlast the reset, since later folders
        // still use LintWeight.
        Engine::Reset();
    }
}

TEST_F(ContentLintTest, TheGameRefusesAFaultyFileWithAllItsFaultsAndKeepsNothingOfIt) {
    try {
        ContentLoader::LoadAll(Fixture("several_faults"));
    } catch (const ContentError& e) {
        ADD_FAILURE() << "parsing alone finds nothing here: " << e.what();
    }
    // Taken after loading and before the build, so that a tree left half built would show as a
    // higher count.
    const size_t before = Scene::Current().Objects().size();
    try {
        Instantiate(*AssetDatabase::Instance().Find<Prefab>("Many"));
        FAIL() << "a faulty prefab must not build";
    } catch (const ContentError& e) {
        // One line for each fault listed under several_faults above: the build gathers them all
        // before it throws, instead of stopping at the first.
        EXPECT_EQ(e.lines.size(), 10u);
        EXPECT_EQ(e.objectPath, "/Many") << "the error's parts are the first fault's";
        // Empty because the fault concerns the object itself, as the unknown key "colour" does,
        // which has no field between path and message.
        EXPECT_EQ(e.field, "");
        // Found at position 0, so the message starts with the first two faults, one to a line.
        EXPECT_EQ(std::string(e.what()).find(e.lines.front() + "\n" + e.lines[1]), 0u);
    }
    EXPECT_EQ(Scene::Current().Objects().size(), before);
}

TEST_F(ContentLintTest, AnOldTypeNameLoadsAsTheNewTypeWithOneWarning) {
    ContentLoader::LoadAll(Fixture("renamed_type"));
    GameObject& level = Instantiate(*AssetDatabase::Instance().Find<Prefab>("Level"));
    // Builds the level a second time only to show that the warning is not repeated; the result is
    // not needed.
    Instantiate(*AssetDatabase::Instance().Find<Prefab>("Level"));
    auto* w = level.transform().Find("Old")->gameObject().GetComponent<lintfixture::LintWeight>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TypeName(), "LintWeight");
    EXPECT_FLOAT_EQ(w->weight, 5.0f) << "an override by the old name reaches the component";
    // The same text as in the lint report, with "content: " in front, since this one is read from
    // the log. The whole line must match to be counted.
    const std::string warning =
        R"(content: levels/Level.json: /Level/Old: OldLintWeight: warning: the type )"
        R"("OldLintWeight" is now called "LintWeight")";
    EXPECT_EQ(std::count(log.begin(), log.end(), warning), 1) << "once, not once per build";
    // Both names lead to the same entry; there is no second type under the old name.
    EXPECT_EQ(TypeRegistry::Find("OldLintWeight"), TypeRegistry::Find("LintWeight"));
    // The name would otherwise mean two things, the type itself and "Other". The exception is a
    // logic_error and not a ContentError, because the mistake lies in the code and not in a
    // content file.
    EXPECT_THROW(TypeRegistry::RegisterRenamedType("LintWeight", "Other"), std::logic_error)
        << "a registered type's name cannot be an old name";
}

TEST_F(ContentLintTest, TheToolExitsOneOnFaultsZeroWhenCleanAndTwoOnAWrongFlag) {
    // Runs the built program, so makirun-lint must be in the binary folder before this test
    // starts.
    const std::string tool = std::string(MAKIRUN_BINARY_DIR) + "/makirun-lint";
    auto run = [&](const std::string& args) {
        const int status = std::system((tool + " " + args + " >/dev/null 2>&1").c_str());
        // std::system returns a wait status, not the exit code, so the code has to be taken out of
        // it. A program ended by a signal gives -1, and a shell that cannot find the tool gives
        // 127; neither equals a value expected below.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(Fixture("misspelt_tag").string()), 1);
    // This is the game's own content, so a fault in a shipped file fails here too.
    EXPECT_EQ(run(MAKIRUN_SOURCE_CONTENT_DIR), 0);
    // The flag is not one the tool knows. A code of its own lets a script tell a wrong call from
    // faulty content.
    EXPECT_EQ(run("--strict"), 2);
}

}  // namespace
