/*
 * Boots the game into one fixed level and gives the run tests short ways to reach its objects,
 * make pieces and volumes, and deliver trigger contacts by hand. The accessors look their object
 * up on each call, starting from the current level, so they need a loaded level and follow it when
 * a test restarts. References kept from before a restart don't.
 */
#include "tests/run/RunFixture.h"
#include <filesystem>

#include "core/LevelManager.h"
#include "economy/CurrencyManager.h"
#include "engine/app/LaunchOptions.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"

namespace test {

void RunFixture::SetUp() {
    GameTest::SetUp();
    static const std::filesystem::path level =
        std::filesystem::path(MAKIRUN_TEST_DIR) / "run" / "fixtures" / "run_level.json";
    // Must be set before Boot(), which brings up the level that the accessors below depend on.
    engine::LaunchOptions::levelFile = level;
    Boot();
    Frames(2);
}

void RunFixture::TearDown() {
    GameTest::TearDown();
}

Zanfor::BaseLevel& RunFixture::Level() {
    return *Zanfor::LevelManager::Instance().CurrentLevel.Get();
}
Zanfor::PlayerController& RunFixture::Runner() {
    return *Level().playerController.Get();
}
Zanfor::CarriageController& RunFixture::Chain() {
    return *Find("Runner/Chain").GetComponent<Zanfor::CarriageController>();
}
Zanfor::LevelEndController& RunFixture::End() {
    return *Level().levelEndController.Get();
}
Zanfor::Piece& RunFixture::Head() {
    return *Find("Runner/Hand/Player").GetComponent<Zanfor::Piece>();
}

engine::GameObject& RunFixture::Find(const std::string& pathInLevel) {
    engine::Transform* t = Level().transform().Find(pathInLevel);
    EXPECT_NE(t, nullptr) << pathInLevel;
    return t->gameObject();
}

Zanfor::Piece& RunFixture::NewPiece(glm::vec3 at) {
    auto prefab = engine::AssetDatabase::Instance().Find<engine::Prefab>("FixturePiece");
    engine::GameObject& go =
        engine::Instantiate(*prefab, at, glm::quat(1, 0, 0, 0), &Level().transform());
    // The piece gets a frame to start up before it is marked collectible, so that start-up can't
    // undo the mark and a test can join it at once.
    Frames(1);
    auto* p = go.GetComponent<Zanfor::Piece>();
    p->canCollectible = true;
    return *p;
}

// Makes a bare trigger box; tests give it meaning through its tag or a component they add.
engine::BoxCollider& RunFixture::Volume(const std::string& tag) {
    engine::GameObject& go =
        engine::CreateGameObject(tag.empty() ? "Volume" : tag, &Level().transform());
    go.tag = tag.empty() ? "Untagged" : tag;
    go.transform().SetPosition({0, -50, 0});  // out of the way of everything
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    return box;
}

// Tells only the first object, through each of its components. A test that needs both sides
// informed calls it twice with the arguments swapped.
void RunFixture::Touch(engine::Component& self, engine::Collider& other) {
    for (const auto& c : self.gameObject().components()) c->OnTriggerEnter(other);
}

void RunFixture::Touch(engine::Component& self, engine::Component& other) {
    Touch(self, *other.GetComponent<engine::Collider>());
}

// A piece joins by touching the head, and goes to the end of the chain, so the order of calls is
// the order of the pieces.
void RunFixture::Join(Zanfor::Piece& p) {
    Touch(p, Head());
}

int RunFixture::Balance() {
    return Zanfor::CurrencyManager::Instance().balance;
}

}  // namespace test
