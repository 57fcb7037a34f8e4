/*
 * Exercises the life of scene objects: the order of lifecycle calls, activation, delayed
 * destruction, transforms, scene loads, component lookup and component storage. Most tests attach
 * Probe components that append their id and the call's name to one shared log, step the engine
 * with Frames or RunFor, and compare the log with an exact sequence. The fixture empties that log
 * before each test, and tests clear it again to leave out setup calls. Destruction takes effect at
 * the end of a frame, so a test steps at least once before it checks that something is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/scene/ComponentArena.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Tracked.h"
#include "engine/time/Scheduler.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Shared by the probe types in the tests below. Comparisons are mostly against the whole log, so a
// leftover entry from an earlier phase makes them fail.
std::vector<std::string> g_calls;

struct Probe : Component {
    // Read at the moment of each call, so changing it later renames the entries that follow but
    // not those already logged.
    std::string id;
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    // Not a lifecycle override: it runs only when called by name, through the registration in
    // SetUp.
    void Later() { g_calls.push_back(id + ".Invoked"); }
};

}  // namespace

class Lifecycle : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
        // Ties the text "Later" to the member function, so that Invoke can be given a name instead
        // of a pointer.
        Scheduler::RegisterInvokable<Probe>("Later", &Probe::Later);
    }
};

namespace {

TEST_F(Lifecycle, FrameOrderFromCreationToDestruction) {
    GameObject& go = CreateGameObject("A");
    Probe& p = go.AddComponent<Probe>("a");
    // Both calls happen inside AddComponent because the object is active; Start is left for the
    // next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();

    // Even a delay of zero does not run the call here; it waits for its place in the coming frame.
    Invoke(&p, "Later", 0.0f);
    Frames(1);
    // Start next frame before Update; due delayed calls after Update; LateUpdate last.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Start", "a.Update", "a.Invoked", "a.LateUpdate"}));
    g_calls.clear();

    Destroy(go);
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    // The component is still alive after the request, so a Ref can be taken now. After the frame p
    // dangles, and only the Ref may be asked.
    Ref<Probe> ref(p);
    Frames(1);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(Scene::Current().Find("A"), nullptr);
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenActivatedAndKeepState) {
    GameObject& parent = CreateGameObject("Parent");
    // Deactivating the parent first means the child is born inactive in the hierarchy, which holds
    // back even Awake.
    parent.SetActive(false);
    GameObject& child = CreateGameObject("Child", &parent.transform());
    Probe& p = child.AddComponent<Probe>("c");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    // Renamed between activations so that the second OnEnable can be told from the first.
    p.id = "kept";
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(g_calls.back(), "kept.OnEnable");
    // Counts Awake under both ids; a repeated Awake after the rename would be logged as
    // "kept.Awake" and missed by a count of the old one alone.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "c.Awake") +
                  std::count(g_calls.begin(), g_calls.end(), "kept.Awake"),
              1);
}

TEST_F(Lifecycle, SuspendedBuildWakesInCreationOrderAfterFieldsAreSet) {
    Scene& s = Scene::Current();
    // While suspended, AddComponent makes no lifecycle calls. ResumeLifecycle then delivers them
    // object by object: root gets both Awake and OnEnable before kid gets either.
    s.SuspendLifecycle();
    GameObject& root = CreateGameObject("Root");
    root.AddComponent<Probe>("root");
    GameObject& child = CreateGameObject("Kid", &root.transform());
    Probe& kid = child.AddComponent<Probe>("kid0");
    kid.id = "kid";  // a field set after construction, before any lifecycle call
    EXPECT_TRUE(g_calls.empty());
    s.ResumeLifecycle();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "kid.Awake",
                                                 "kid.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentStartsWhenEnabledAndSkipsUpdate) {
    GameObject& go = CreateGameObject("A");
    Probe& p = go.AddComponent<Probe>("a");
    // Awake and OnEnable have already run by now, but Start has not. Clearing the log drops those
    // entries and whatever disabling logged.
    p.SetEnabled(false);
    g_calls.clear();
    Frames(2);
    EXPECT_TRUE(g_calls.empty());
    p.SetEnabled(true);
    Frames(1);
    // OnEnable comes from SetEnabled itself. Start was still owed from creation, so it is made up
    // in the first enabled frame, ahead of Update.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingAComponentAloneAndDelayedDestroy) {
    GameObject& go = CreateGameObject("A");
    Probe& p = go.AddComponent<Probe>("a");
    Ref<GameObject> obj(go);
    // Destroying a component takes it off its object but leaves the object alive, which the Ref
    // confirms.
    Destroy(p);
    Frames(1);
    EXPECT_TRUE(obj);
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);

    // The two runs bracket the delay with a margin of 0.05 on either side: 0.45 is too early, 0.55
    // in total is past it.
    Destroy(go, 0.5f);
    RunFor(0.45f);
    EXPECT_TRUE(obj);
    RunFor(0.1f);
    EXPECT_FALSE(obj);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPoseAndFollowsActivation) {
    GameObject& a = CreateGameObject("A");
    a.transform().SetPosition({1, 2, 3});
    a.transform().SetEulerAngles({0, 90, 0});
    a.transform().SetLocalScale({2, 2, 2});
    GameObject& b = CreateGameObject("B");
    b.transform().SetPosition({5, 0, 0});
    // By default SetParent preserves the world pose, so the local values must change: under a
    // parent scaled by 2, b needs a local scale of 0.5 to keep a world scale of 1.
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(b.transform().position().x, 5, 1e-4);
    EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-5);
    // 90 degrees about y turns local +z into world +x.
    EXPECT_NEAR(a.transform().TransformDirection({0, 0, 1}).x, 1, 1e-5);
    EXPECT_EQ(a.transform().GetChild(0), &b.transform());
    EXPECT_EQ(b.Path(), "/A/B");
    EXPECT_EQ(Scene::Current().Find("/A/B"), &b);
    a.SetActive(false);
    EXPECT_FALSE(b.activeInHierarchy());
    EXPECT_EQ(Scene::Current().Find("B"), nullptr) << "a plain name finds active objects only";
    EXPECT_EQ(Scene::Current().Find("/A/B"), &b) << "a path finds inactive ones too";
}

// World values are cached; every kind of edit anywhere above a node must reach it. The
// reference composes the pose from the locals up the tree, as if nothing were cached.
TEST_F(Lifecycle, WorldPoseFollowsEveryEditAboveIt) {
    GameObject& a = CreateGameObject("A");
    GameObject& b = CreateGameObject("B", &a.transform());
    GameObject& c = CreateGameObject("C", &b.transform());
    GameObject& other = CreateGameObject("Other");
    other.transform().SetPosition({0, 4, 0});
    other.transform().SetLocalEulerAngles({0, 0, 30});
    Transform& leaf = c.transform();
    leaf.SetLocalPosition({1, 0, 2});
    // Walks from the node to the root, multiplying each ancestor's translate-rotate-scale matrix
    // on the left, so the root's ends up outermost. It reads nothing but local values and
    // therefore cannot share a stale cache with the code under test.
    auto composed = [](const Transform& t) {
        glm::mat4 m(1.0f);
        for (const Transform* p = &t; p; p = p->parent())
            m = glm::translate(glm::mat4(1.0f), p->localPosition()) *
                glm::mat4_cast(p->localRotation()) * glm::scale(glm::mat4(1.0f), p->localScale()) *
                m;
        return m;
    };
    struct Edit {
        const char* what;
        std::function<void()> apply;
    };
    // The edits accumulate: each one acts on the pose left by those before it, so their order
    // matters. Once the middle node has moved under the other parent, changes must reach the leaf
    // through that new chain.
    const std::vector<Edit> edits = {
        {"root moved",
         [&] {
             a.transform().SetLocalPosition({3, 0, -1});
         }},
        {"middle turned",
         [&] {
             b.transform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"root scaled",
         [&] {
             a.transform().SetLocalScale({2, 1, 0.5f});
         }},
        {"middle rotated",
         [&] {
             b.transform().Rotate({15, 0, 0});
         }},
        {"root set in world",
         [&] {
             a.transform().SetPosition({-2, 1, 0});
         }},
        {"middle re-parented", [&] { b.transform().SetParent(&other.transform(), false); }},
        {"new parent moved",
         [&] {
             other.transform().SetLocalPosition({0, 8, 1});
         }},
        {"leaf itself moved",
         [&] {
             leaf.SetLocalPosition({0, 0, 5});
         }},
    };
    for (const Edit& e : edits) {
        (void)leaf.position();  // fill the caches before the edit
        (void)leaf.rotation();
        (void)leaf.lossyScale();
        (void)leaf.worldToLocalMatrix();
        e.apply();
        const glm::mat4 want = composed(leaf);
        const glm::vec3 p = leaf.position();
        // Column 3 of a glm matrix holds the translation, which is the leaf's world position.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], want[3][i], 1e-4f) << e.what;
        // Sends the local point (1, 2, 3) to the world with the reference matrix and back through
        // the leaf. A stale inverse would not return it, even if the position above were right.
        const glm::vec3 back = leaf.InverseTransformPoint(glm::vec3(want * glm::vec4(1, 2, 3, 1)));
        EXPECT_NEAR(glm::distance(back, glm::vec3(1, 2, 3)), 0.0f, 1e-3f) << e.what;
        const glm::vec3 fwd = leaf.forward();
        // glm takes w first, so this is the identity. Rotation is composed apart from the matrix
        // because the uneven root scale (2, 1, 0.5) under a turned child would skew axes read from
        // it.
        glm::quat wantRot(1, 0, 0, 0);
        for (const Transform* t = &leaf; t; t = t->parent()) wantRot = t->localRotation() * wantRot;
        const glm::vec3 wantFwd = wantRot * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(fwd, wantFwd), 0.0f, 1e-4f) << e.what;
        const glm::vec3 s = leaf.lossyScale();
        // The expected world scale is the plain per-axis product of local scales, with rotation in
        // between left out of account.
        glm::vec3 wantScale(1.0f);
        for (const Transform* t = &leaf; t; t = t->parent()) wantScale *= t->localScale();
        EXPECT_NEAR(glm::distance(s, wantScale), 0.0f, 1e-5f) << e.what;
    }
}

TEST_F(Lifecycle, EulerAnglesRoundTripInZxyOrder) {
    struct Case {
        glm::vec3 in;
    };
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 90.5f, 1), glm::vec3(45, 0, 270)}) {
        const glm::quat q = Transform::FromEuler(e);
        const glm::vec3 back = Transform::ToEuler(q);
        const glm::quat q2 = Transform::FromEuler(back);
        // Compares rotations, not angles, since different triples can describe the same turn: 350
        // degrees may come back as -10. The absolute value is needed because q and -q are also the
        // same rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // z is applied before x: rotating +y by z=90 then x=90 gives -x then stays -x.
    const glm::vec3 v = Transform::FromEuler({90, 0, 90}) * glm::vec3(0, 1, 0);
    // In the other order x would first turn +y into +z, which z then leaves alone, and v.x would
    // be 0.
    EXPECT_NEAR(v.x, -1, 1e-5);
}

TEST_F(Lifecycle, FindObjectOfTypeSeesActiveObjectsOnly) {
    GameObject& hidden = CreateGameObject("Hidden");
    hidden.AddComponent<Probe>("h");
    hidden.SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    GameObject& shown = CreateGameObject("Shown");
    Probe& p = shown.AddComponent<Probe>("s");
    EXPECT_EQ(FindObjectOfType<Probe>(), &p);
}

// The throwing component is created first, so the probe's Update comes after the failure in the
// same step. The message must reach the log, and the exception must not leave Frames.
TEST_F(Lifecycle, ErrorInAStepEndsOnlyThatCall) {
    struct Thrower : Component {
        void Update() override { throw std::out_of_range("boom"); }
    };
    CreateGameObject("T").AddComponent<Thrower>();
    CreateGameObject("A").AddComponent<Probe>("a");
    Frames(1);
    EXPECT_TRUE(Logged("boom"));
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "a.Update"), g_calls.end());
}

TEST_F(Lifecycle, ScenesLoadAdditivelyOnALaterFrameAndPersistentObjectsSurvive) {
    auto& sm = SceneManager::Instance();
    sm.SetBuildList({"loading", "game"});
    // Stands in for real content: each build index creates one root object whose name tells the
    // tests which scene is present.
    sm.SetLoader([](int index, int) { CreateGameObject(index == 0 ? "LoadingRoot" : "GameRoot"); });
    sm.LoadScene(0);
    // Created after scene 0 was loaded, so without the call below it would go when the last
    // LoadScene replaces the scenes.
    GameObject& keeper = CreateGameObject("Keeper");
    DontDestroyOnLoad(keeper);
    auto op = sm.LoadSceneAsync(1, LoadSceneMode::Additive);
    bool completed = false;
    // Adding the callback after the request is early enough, because the load does not finish
    // before the next frame.
    op->completed.Add([&](AsyncOperation&) { completed = true; });
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(Scene::Current().Find("GameRoot"), nullptr);
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    EXPECT_NE(Scene::Current().Find("GameRoot"), nullptr);
    auto unload = sm.UnloadSceneAsync(0);
    Frames(1);
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(Scene::Current().Find("LoadingRoot"), nullptr);
    EXPECT_NE(Scene::Current().Find("GameRoot"), nullptr);
    sm.LoadScene(0);  // single load replaces every scene but what was kept
    // No frame is run after LoadScene, so the replacement has to be complete when the call
    // returns.
    EXPECT_EQ(Scene::Current().Find("GameRoot"), nullptr);
    EXPECT_NE(Scene::Current().Find("Keeper"), nullptr);
}

}  // namespace

#include "engine/scene/AutoDestroy.h"

namespace {

TEST_F(Lifecycle, AutoDestroyRemovesItsObjectAfterTheDelay) {
    GameObject& fx = CreateGameObject("Effect");
    // The delay is assigned after AddComponent has already run Awake and OnEnable; a countdown
    // fixed in either of those would use the default instead.
    fx.AddComponent<AutoDestroy>().delay = 0.5f;
    Ref<GameObject> ref(fx);
    RunFor(0.45f);
    EXPECT_TRUE(ref);
    RunFor(0.1f);
    EXPECT_FALSE(ref);
}

}  // namespace

// The renderer and the UI walk these per-kind lists instead of every component: they must hold
// exactly the live instances in creation order and forget destroyed ones, scene loads included.
struct TrackedProbe : Component, Tracked<TrackedProbe> {};

// Copies the walk into a vector so that content and order can be compared in one step.
std::vector<TrackedProbe*> LiveProbes() {
    std::vector<TrackedProbe*> out;
    for (TrackedProbe* p : TrackedProbe::All()) out.push_back(p);
    return out;
}

TEST_F(Lifecycle, PerKindListsHoldExactlyTheLiveComponentsInCreationOrder) {
    auto& sm = SceneManager::Instance();
    sm.SetBuildList({"one"});
    sm.SetLoader([](int, int) {});
    sm.LoadScene(0);
    GameObject& a = CreateGameObject("A");
    GameObject& b = CreateGameObject("B");
    TrackedProbe& pa = a.AddComponent<TrackedProbe>();
    TrackedProbe& pb = b.AddComponent<TrackedProbe>();
    // Two of a kind on one object are separate entries, and destroying that object must remove
    // both.
    TrackedProbe& pb2 = b.AddComponent<TrackedProbe>();
    EXPECT_EQ(LiveProbes(), (std::vector<TrackedProbe*>{&pa, &pb, &pb2}));
    Destroy(b);
    Frames(1);
    EXPECT_EQ(LiveProbes(), (std::vector<TrackedProbe*>{&pa}));
    // Loading the same index again still replaces the scene, and the list must be empty at once,
    // without a frame in between.
    sm.LoadScene(0);
    EXPECT_TRUE(TrackedProbe::All().empty()) << "a new scene leaves none of the old one behind";
}

// Kinds that mark themselves are found by a bit test; lookups must answer exactly what
// dynamic_cast answers, for the kind, its marked and unmarked subclasses and strangers.
struct MarkedBase : Component {
    using MarkedKind = MarkedBase;
    MarkedBase() { MarkKind<MarkedBase>(); }
};
struct MarkedChild : MarkedBase {
    using MarkedKind = MarkedChild;
    // The base constructor has already set its own mark, so a MarkedChild carries both and is
    // found as either kind.
    MarkedChild() { MarkKind<MarkedChild>(); }
};
// The inherited alias names MarkedBase, not this class. A lookup that took the inherited mark as
// proof would report any MarkedBase as an UnmarkedChild.
struct UnmarkedChild : MarkedBase {};  // inherits the base's mark, not a mark of its own
struct Stranger : Component {};

// Checks the direct cast and the lookup through the object. Both sides may be null, which is the
// right answer for a stranger. The second comparison relies on each object in the test holding a
// single component of these kinds.
template <class T>
bool AnswersAsDynamicCast(Component& c) {
    return c.As<T>() == dynamic_cast<T*>(&c) &&
           c.gameObject().GetComponent<T>() == dynamic_cast<T*>(&c);
}

TEST_F(Lifecycle, MarkedKindsAreFoundExactlyAsDynamicCastFindsThem) {
    GameObject& go = CreateGameObject("Kinds");
    std::vector<Component*> each{&go.AddComponent<MarkedBase>()};
    GameObject& child = CreateGameObject("Child");
    each.push_back(&child.AddComponent<MarkedChild>());
    GameObject& unmarked = CreateGameObject("Unmarked");
    each.push_back(&unmarked.AddComponent<UnmarkedChild>());
    GameObject& stranger = CreateGameObject("Stranger");
    each.push_back(&stranger.AddComponent<Stranger>());
    // Four objects against four types make 16 pairs, of which 6 should match: three for MarkedBase
    // and one for each other type.
    for (Component* c : each) {
        SCOPED_TRACE(c->gameObject().name);
        EXPECT_TRUE(AnswersAsDynamicCast<MarkedBase>(*c));
        EXPECT_TRUE(AnswersAsDynamicCast<MarkedChild>(*c));
        EXPECT_TRUE(AnswersAsDynamicCast<UnmarkedChild>(*c));
        EXPECT_TRUE(AnswersAsDynamicCast<Stranger>(*c));
    }
    EXPECT_NE(unmarked.GetComponent<UnmarkedChild>(), nullptr);
    EXPECT_EQ(stranger.GetComponent<MarkedBase>(), nullptr);
}

// The step lists keep whether each component is due in their own entries: every frame must
// still reach the right override on the right object, whatever sits before the Component part
// of a class, through switching off and on and through neighbours leaving the list.
namespace {
// Has virtual functions and data, so in SecondBase the Component part does not begin at the
// object's own address. A call made with the wrong address would be likely to read a wrong weight.
struct OtherBase {
    virtual ~OtherBase() = default;
    virtual int Weight() const { return 7; }
    int weight = 7;
};
struct SecondBase : OtherBase, Component {
    std::string id;
    explicit SecondBase(std::string i) : id(std::move(i)) {}
    // Logs the weight next to the id, so an entry like "c.Update3" shows that the override ran on
    // the intended object.
    void Update() override { g_calls.push_back(id + ".Update" + std::to_string(weight)); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
};
}  // namespace

TEST_F(Lifecycle, OverridesAreCalledEveryFrameOnTheirOwnObjects) {
    GameObject& a = CreateGameObject("A");
    auto& first = a.AddComponent<SecondBase>("a");
    first.weight = 1;
    GameObject& b = CreateGameObject("B");
    b.AddComponent<Probe>("b");
    GameObject& c = CreateGameObject("C");
    auto& third = c.AddComponent<SecondBase>("c");
    third.weight = 3;
    // The first frame contains b.Start, so it is run and cleared to leave two identical frames to
    // compare.
    Frames(1);
    g_calls.clear();
    Frames(2);
    const std::vector<std::string> frame = {"a.Update1",    "b.Update",     "c.Update3",
                                            "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"};
    std::vector<std::string> twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(g_calls, twice);

    // Off for a frame, then on again; the one in the middle leaves the lists for good.
    g_calls.clear();
    first.SetEnabled(false);
    Destroy(b);
    Frames(1);
    // The switched-off component is absent, while b still gets its whole last frame before
    // OnDisable and OnDestroy.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Update", "c.Update3", "b.LateUpdate",
                                                 "c.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    first.SetEnabled(true);
    GameObject& d = CreateGameObject("D");
    d.AddComponent<Probe>("d");
    g_calls.clear();
    Frames(2);
    // After being switched on, a is back ahead of c, its place by creation, and the new d comes
    // last. d.Start precedes every Update; d's Awake and OnEnable ran in AddComponent and were
    // cleared.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.Start", "a.Update1", "c.Update3", "d.Update",
                                                 "a.LateUpdate", "c.LateUpdate", "d.LateUpdate",
                                                 "a.Update1", "c.Update3", "d.Update",
                                                 "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
}

// Components of one size are cut side by side from shared blocks, and every slot comes back when
// its component is destroyed (each object's Transform is one too).
TEST_F(Lifecycle, ComponentsOfOneSizeSitSideBySideAndGiveTheirSlotsBack) {
    if (!component_arena::InUse()) GTEST_SKIP() << "plain allocation in sanitiser builds";
    // Taken as a baseline because other components may already hold slots; the checks below look
    // at differences.
    const std::size_t before = component_arena::LiveSlots();
    std::vector<GameObject*> objects;
    std::vector<const char*> at;
    for (int i = 0; i < 100; ++i) {
        objects.push_back(&CreateGameObject("P"));
        at.push_back(reinterpret_cast<const char*>(&objects.back()->AddComponent<Probe>()));
    }
    // Each of the 100 objects takes two slots, one for its Transform and one for its Probe.
    EXPECT_EQ(component_arena::LiveSlots(), before + 200);
    // Rounds the size up to a multiple of 16: 100 bytes would become 115 / 16 * 16 = 112.
    const std::ptrdiff_t slot = (sizeof(Probe) + 15) / 16 * 16;
    int adjacent = 0;
    // Adds 1 for each pair exactly one slot apart, in either direction. 100 addresses make 99
    // pairs, so a count of 95 allows four breaks.
    for (size_t i = 1; i < at.size(); ++i) adjacent += std::abs(at[i] - at[i - 1]) == slot;
    EXPECT_GE(adjacent, 95) << "one block holds the run, bar a break or two";
    for (GameObject* o : objects) Destroy(*o);
    Frames(1);
    EXPECT_EQ(component_arena::LiveSlots(), before);
    CreateGameObject("Q").AddComponent<Probe>();
    EXPECT_EQ(component_arena::LiveSlots(), before + 2) << "freed slots are handed out again";
}

namespace {

struct PrivateUpdater : Component {
private:
    // Outside code cannot name this function, yet a virtual call through Component still reaches
    // it.
    void Update() override { g_calls.push_back("private"); }
};

struct UpdaterThatGivesUp : Component {
    void Update() override {
        g_calls.push_back("gives up");
        // The qualified call runs the base version itself, not this override again; reaching it
        // tells the engine that the step can be dropped.
        Component::Update();
    }
};

}  // namespace

// The walk calls a class's own override straight when it can name it. A private override, and a
// component built elsewhere and adopted (as the content loader does), go through the virtual
// table; an override that ends in the empty default leaves the step after its first call.
TEST_F(Lifecycle, EveryWayAComponentIsMadeReachesItsOverrides) {
    CreateGameObject("A").AddComponent<PrivateUpdater>();
    CreateGameObject("B").AddComponent(std::make_unique<Probe>("b"));
    CreateGameObject("C").AddComponent<UpdaterThatGivesUp>();
    Frames(1);
    // Start comes before every Update, even that of the object created earlier. The Updates then
    // follow creation order, and only the probe overrides LateUpdate.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start", "private",
                                                 "b.Update", "gives up", "b.LateUpdate"}));
    g_calls.clear();
    Frames(2);
    // "gives up" is missing from both frames: having left the step, it is not called again.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"private", "b.Update", "b.LateUpdate", "private",
                                                 "b.Update", "b.LateUpdate"}));
}
