/*
 * Tests how a singleton component is found, created and replaced. Instance() returns an existing
 * component or makes a persistent object named after the type, and a second component removes its
 * whole object. Removal waits for the end of a frame, so the tests step once before checking it.
 */
#include "engine/scene/Singleton.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct LevelManager : Singleton<LevelManager> {
    int value = 0;
};

using SingletonTest = test::EngineTest;

TEST_F(SingletonTest, LazyLookupCreatesAnObjectNamedAfterTheType) {
    LevelManager& m = LevelManager::Instance();
    EXPECT_EQ(m.gameObject().name, "LevelManager");
    EXPECT_EQ(&LevelManager::Instance(), &m);
    EXPECT_EQ(m.gameObject().SceneHandle(), -1) << "kept alive across scene loads";
}

TEST_F(SingletonTest, LookupFindsTheAuthoredComponent) {
    // With the lifecycle suspended, the authored component has not had its Awake when Instance()
    // asks for it.
    Scene::Current().SuspendLifecycle();  // as when content is being built
    GameObject& go = CreateGameObject("Managers");
    LevelManager& authored = go.AddComponent<LevelManager>();
    // Another component's creation step asks first; the authored one is found, not duplicated.
    EXPECT_EQ(&LevelManager::Instance(), &authored);
    Scene::Current().ResumeLifecycle();
    Frames(1);
    EXPECT_FALSE(go.IsDestroyRequested()) << "its own creation step must not remove it";
    EXPECT_EQ(&LevelManager::Instance(), &authored);
}

TEST_F(SingletonTest, ASecondInstanceRemovesItsOwnObject) {
    LevelManager& first = CreateGameObject("First").AddComponent<LevelManager>();
    GameObject& second = CreateGameObject("Second");
    // The plain reference dangles once the frame removes the object, so only the Ref can be
    // checked afterwards.
    Ref<GameObject> secondRef(second);
    second.AddComponent<LevelManager>();
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(&LevelManager::Instance(), &first);
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedOnNextLookup) {
    LevelManager& first = LevelManager::Instance();
    Destroy(first.gameObject());
    Frames(1);
    LevelManager& again = LevelManager::Instance();
    EXPECT_EQ(again.value, 0);
    // Comparing addresses with first would prove nothing, as the new component may reuse the freed
    // memory.
    EXPECT_EQ(again.gameObject().name, "LevelManager");
}

}  // namespace
