/*
 * Checks that a level lacking something the run depends on is reported precisely and kept out of
 * the game. One test edits a small valid level in memory, a single break per case, and compares
 * the validator's messages word for word. The other writes a broken level to disk and boots the
 * game on it, so the refusal has to come from the level manager's own loading path. Both start
 * from the same JSON fixture, whose child order the edits rely on.
 */
#include "run/LevelValidation.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "engine/app/LaunchOptions.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/GameTest.h"

using namespace Zanfor;

namespace {

using Json = engine::Json;

class LevelValidationTest : public test::GameTest {
protected:
    // Parses the file again on every call, so one case's edit can't carry over into the next.
    Json Minimal() {
        return engine::ContentLoader::ParseFile(
            std::string(MAKIRUN_TEST_DIR) + "/run/fixtures/minimal_level.json",
            "minimal_level.json");
    }
    // Builds the JSON as a prefab and runs only the check on it. The file name is just the label
    // that the messages begin with; nothing is read from that path.
    std::vector<std::string> Faults(const Json& root) {
        engine::Prefab prefab;
        prefab.name = "Broken";
        prefab.file = "levels/Broken.json";
        prefab.root = root;
        auto& scene = engine::Scene::Current();
        // Suspended before the level is built, so that components with missing references are not
        // started while they are being checked.
        scene.SuspendLifecycle();
        engine::GameObject& go = engine::Instantiate(prefab);
        std::vector<std::string> faults;
        LevelValidation::Check(go, prefab.file, faults);
        // Destroyed before the lifecycle resumes, so the broken level is gone by the time objects
        // can start again.
        scene.DestroyImmediate(&go);
        scene.ResumeLifecycle();
        return faults;
    }
};

TEST_F(LevelValidationTest, EveryReferenceTheRunNeedsIsNamedWithFileObjectAndField) {
    // The unedited level must be free of faults, or a fault found below could not be put down to
    // its case's edit.
    EXPECT_TRUE(Faults(Minimal()).empty());
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        std::string fault;
    };
    // A message reads file, object path, component and field, then the need. The edits reach
    // objects by index: under Content, child 1 is the runner, its child 2 the chain, and child 3
    // the level end. Reordering the fixture's children breaks these cases.
    const std::vector<Case> cases = {
        {"runner", [](Json& j) { j["components"][0].erase("playerController"); },
         "levels/Broken.json: /MinimalLevel: LevelController.playerController: the level needs its "
         "runner"},
        {"level end", [](Json& j) { j["components"][0].erase("levelEndController"); },
         "levels/Broken.json: /MinimalLevel: LevelController.levelEndController: the level needs "
         "its level end"},
        {"camera", [](Json& j) { j["components"][0].erase("highScoreCam"); },
         "levels/Broken.json: /MinimalLevel: LevelController.highScoreCam: the level needs this "
         "camera"},
        {"offset keys",
         [](Json& j) { j["children"][0]["children"][1]["components"][0]["offsets"].erase(1); },
         "levels/Broken.json: /MinimalLevel/Content/Runner: SplineFollower.offsets: the runner "
         "needs at least two "
         "offset keys (0: height, 1: steering), found 1"},
        {"chain head",
         [](Json& j) {
             j["children"][0]["children"][1]["children"][2]["components"][0]["pieces"] =
                 Json::array();
         },
         "levels/Broken.json: /MinimalLevel/Content/Runner/Chain: CarriageController.pieces: the "
         "chain needs the head "
         "piece as its first entry"},
        {"no chain", [](Json& j) { j["children"][0]["children"][1]["children"].erase(2); },
         "levels/Broken.json: /MinimalLevel: LevelController: the level has no chain (a "
         "CarriageController)"},
        {"plates",
         [](Json& j) {
             j["children"][0]["children"][3]["components"][0]["plates"] = Json::array();
         },
         "levels/Broken.json: /MinimalLevel/Content/LevelEnd: LevelEndController.plates: the level "
         "end needs at "
         "least one plate"},
        {"cubes",
         [](Json& j) {
             j["children"][0]["children"][3]["components"][0]["levelEndCubes"] = Json::array();
         },
         "levels/Broken.json: /MinimalLevel/Content/LevelEnd: LevelEndController.levelEndCubes: "
         "the level end needs "
         "at least one cube"},
    };
    for (const Case& c : cases) {
        Json j = Minimal();
        c.breakIt(j);
        const auto faults = Faults(j);
        // Searches the whole list, because one edit may raise further faults and their order
        // doesn't matter.
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
            << c.what << ": " << ::testing::PrintToString(faults);
    }
}

TEST_F(LevelValidationTest, TheLevelManagerRefusesABrokenLevelAndTheGameGoesOnWithoutIt) {
    const auto dir = dataDir / "fixture";
    std::filesystem::create_directories(dir);
    Json j = Minimal();
    j["children"][0]["children"][1]["components"][0]["offsets"] = Json::array();
    engine::WriteFileAtomic(dir / "broken.json", j.dump());
    // Set before Boot(), so that the broken file is the level the game starts with.
    engine::LaunchOptions::levelFile = dir / "broken.json";
    Boot();
    Frames(2);
    EXPECT_FALSE(LevelManager::Instance().CurrentLevel);
    EXPECT_TRUE(Logged("SplineFollower.offsets: the runner needs at least two offset keys"));
    EXPECT_TRUE(Logged("refused"));
    EXPECT_EQ(engine::Scene::Current().Find("/MinimalLevel"), nullptr) << "nothing of it is left";
    // Entering play with no current level must neither crash nor push the game into another state.
    GameManager::Instance().ChangeState(GameState::PLAY);
    Frames(30);
    EXPECT_EQ(GameManager::Instance().currentGameState, GameState::PLAY);
}

}  // namespace
