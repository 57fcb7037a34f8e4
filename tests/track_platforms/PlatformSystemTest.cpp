/*
 * Checks the generated track: platforms built from templates, obstacles placed along them, and
 * scenery placed around them. Most tests build small prefabs in memory, create the managers by
 * hand, call the platform manager's Init once the generators exist, and then create a platform,
 * which sets the generators to work. Where exact positions or counts are expected, the minimum and
 * maximum of a range are set equal so that random draws cannot change them. The last two tests
 * boot the real game instead, with the generators off and then on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "engine/app/Random.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "track_platforms/EnvironmentGenerator.h"
#include "track_platforms/ObstacleManager.h"
#include "track_platforms/PlatformManager.h"
#include "track_platforms/SplinePlatform.h"
#include "track_platforms/StraightPlatform.h"
#include "track_platforms/TemplateCreator.h"
#include "tests/support/GameTest.h"

using namespace Zanfor;
using namespace Zanfor::PlatformSystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace psfixture {
// Subclasses that must not stand in for their base when a template is asked for by class.
class LongStraightPlatform : public StraightPlatform {
public:
    // Passes the builder on to the base description, so the subclass reads the same authored
    // fields that StraightTemplate writes.
    static void Describe(engine::TypeBuilder<LongStraightPlatform>& t) { Platform::Describe(t); }
};
class TallObstacle : public Obstacle {
public:
    // No fields are described, because the obstacle templates here give nothing but the component
    // type.
    static void Describe(engine::TypeBuilder<TallObstacle>&) {}
};
}  // namespace psfixture
// The registered string has to match the "type" written in the test prefabs. It is also the name
// that shows up in the error for a class without a template.
MAKIRUN_COMPONENT(psfixture::LongStraightPlatform, "LongStraightPlatform")
MAKIRUN_COMPONENT(psfixture::TallObstacle, "TallObstacle")

namespace {

// The name goes into the JSON root as well as the prefab, and tests recognise instances by it. It
// has to be written before the root is moved away.
std::shared_ptr<engine::Prefab> MakePrefab(const std::string& name, engine::Json root) {
    auto p = std::make_shared<engine::Prefab>();
    p->name = name;
    p->file = "test/" + name + ".json";
    root["name"] = name;
    p->root = std::move(root);
    return p;
}

// A straight platform whose visuals have the given z scales, laid end to end from z 0, with its
// markers at `startZ` and `endZ`.
std::shared_ptr<engine::Prefab> StraightTemplate(const std::string& name,
                                                   std::vector<float> zScales, float startZ,
                                                   float endZ,
                                                   const char* type = "StraightPlatform") {
    engine::Json children = engine::Json::array();
    engine::Json visuals = engine::Json::array();
    float z = 0.0f;
    for (size_t i = 0; i < zScales.size(); ++i) {
        const std::string v = "Visual" + std::to_string(i);
        // A position is the centre of a piece, hence the half scale. For scales 10, 10 and 5 the
        // centres are 5, 15 and 22.5, and the deck ends at 25. A height of 0.5 centred at -0.25
        // puts the walking surface at y 0.
        children.push_back({{"name", v},
                            {"position", {0, -0.25, z + zScales[i] / 2}},
                            {"scale", {6, 0.5, zScales[i]}},
                            {"components", {{{"type", "MeshRenderer"}}}}});
        // The component refers to its visuals by name, so each piece needs a name of its own.
        visuals.push_back(v);
        z += zScales[i];
    }
    // The markers do not follow from the pieces, so a test can start the track at z 20 on a deck
    // that begins at 0.
    children.push_back({{"name", "Start"}, {"position", {0, 0, startZ}}});
    children.push_back({{"name", "End"}, {"position", {0, 0, endZ}}});
    return MakePrefab(name, {{"components",
                              {{{"type", type},
                                {"visuals", visuals},
                                {"startTransform", "Start"},
                                {"endTransform", "End"}}}},
                             {"children", children}});
}

std::shared_ptr<engine::Prefab> ObstacleTemplate(const std::string& name,
                                                   const char* type = "Obstacle") {
    return MakePrefab(name, {{"components", {{{"type", type}}}}});
}

// Scenery needs nothing but a name here, since the generator tests look only at transforms.
std::shared_ptr<engine::Prefab> SceneryTemplate(const std::string& name) {
    return MakePrefab(name, engine::Json::object());
}

// A spline platform along an S of about 80 units, its mesh with two channels.
std::shared_ptr<engine::Prefab> SplineTemplate() {
    // Automatic mesh updates start switched off, so a test can see Init turn them on. The first
    // channel has different minimum and maximum scales, which shows which of them the platform
    // width uses.
    return MakePrefab("SplineTemplate", engine::Json::parse(R"({
          "components": [{"type": "SplinePlatform", "spline": "Path", "pathMesh": "Path"}],
          "children": [{"name": "Path", "components": [
            {"type": "SplinePath", "space": "Local", "points": [
              {"position": [0, 0, 0]}, {"position": [0, 0, 20]}, {"position": [10, 0, 40]},
              {"position": [10, 0, 60]}, {"position": [0, 0, 80]}]},
            {"type": "SplineMesh", "spline": "Path", "width": 4, "autoUpdate": false,
             "channels": [{"minScale": [1.5, 1, 1], "maxScale": [2, 1, 1]}, {}]}]}]})"));
}

class PlatformSystemTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes template choices, gaps and offsets repeat from run to run.
        engine::Random::InitState(5);
    }
    // Creates and fills the manager but does not call Init. Tests with generators call it once
    // those exist; tests that only create platforms leave it out.
    PlatformManager& Manager(std::vector<std::shared_ptr<engine::Prefab>> templates,
                             bool active = true) {
        auto& pm = engine::CreateGameObject("PlatformManager").AddComponent<PlatformManager>();
        pm.isActive = active;
        pm.platformTemplates = std::move(templates);
        return pm;
    }
    // The sideways range is fixed at 1.5 to either side, which the placement test uses as its
    // bounds on x.
    ObstacleManager& Obstacles(std::vector<std::shared_ptr<engine::Prefab>> templates,
                               float gapMin, float gapMax, float startOffset, float endOffset) {
        auto& om = engine::CreateGameObject("ObstacleManager").AddComponent<ObstacleManager>();
        om.isActive = true;
        om.obstacleTemplates = std::move(templates);
        om.minimumDistanceBetweenObstacles = gapMin;
        om.maximumDistanceBetweenObstacles = gapMax;
        om.offsetFromStartPosition = startOffset;
        om.offsetFromEndPosition = endOffset;
        om.minimumOffsetFromCenter = -1.5f;
        om.maximumOffsetFromCenter = 1.5f;
        return om;
    }
    // Scenery stands 6 to 9 units to the side and 0 to 0.5 up. Later tests check against these
    // numbers, so change them together.
    EnvironmentGenerator& Scenery(GenerationType type, float stepMin, float stepMax) {
        auto& g =
            engine::CreateGameObject("EnvironmentGenerator").AddComponent<EnvironmentGenerator>();
        g.isActive = true;
        g.environmentObjects = {SceneryTemplate("Tree"), SceneryTemplate("Rock")};
        g.generationType = type;
        g.minimumDistanceBetweenObjects = stepMin;
        g.maximumDistanceBetweenObjects = stepMax;
        g.minimumOffsetFromPlatform = 6.0f;
        g.maximumOffsetFromPlatform = 9.0f;
        g.minimumYPosition = 0.0f;
        g.maximumYPosition = 0.5f;
        return g;
    }
    // Accepts a null parent and returns a list by value, so a generator that made nothing yields
    // an empty list instead of a crash.
    static std::vector<engine::Transform*> Children(const engine::Transform* t) {
        return t ? t->children() : std::vector<engine::Transform*>{};
    }
};

TEST_F(PlatformSystemTest, ObstaclesStandEveryGapBetweenTheMarkersAtHalfAUnitUp) {
    struct Case {
        float startZ, endZ, startOffset, endOffset, gapMin, gapMax;
        std::vector<float> expectedZ;
    };
    // The first obstacle stands at the start marker plus its offset, and the limit is the end
    // marker minus its offset. In the first case that is 10, then every 20 up to 90, giving five.
    // In the third, 25, 40 and 55 fit and 70 is past 60. In the last, the start at 8 is already
    // beyond the limit of 2.
    const Case cases[] = {
        {0, 100, 10, 10, 20, 20, {10, 30, 50, 70, 90}},
        // The limit itself still gets one.
        {0, 50, 0, 10, 10, 10, {0, 10, 20, 30, 40}},
        // Markers away from the platform's origin count in world z.
        {20, 60, 5, 0, 15, 15, {25, 40, 55}},
        // Start offset past the limit: none.
        {0, 10, 8, 8, 5, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "markers " << c.startZ << ".." << c.endZ);
        // Managers and objects from the previous case would otherwise still be in the scene and
        // take part in this one.
        engine::Engine::Reset();
        PlatformManager& pm = Manager({StraightTemplate("Deck", {100}, c.startZ, c.endZ)});
        ObstacleManager& om = Obstacles({ObstacleTemplate("Barrier")}, c.gapMin, c.gapMax,
                                        c.startOffset, c.endOffset);
        pm.Init();
        auto& root = engine::CreateGameObject("Level");
        root.transform().SetPosition({3, 0, 0});
        // Parent and platform are both given x 3, and the position is a world position. Adding the
        // parent's offset a second time would put the obstacles around x 6, outside the bounds
        // checked below.
        Platform& p = pm.CreatePlatform<StraightPlatform>({3, 0, 0}, {0, 0, 0}, &root.transform());

        std::vector<float> zs;
        for (const auto& o : om.CurrentObstacles()) {
            ASSERT_TRUE(o);
            const glm::vec3 at = o->transform().position();
            zs.push_back(at.z);
            EXPECT_FLOAT_EQ(at.y, 0.5f);
            EXPECT_GE(at.x, 3.0f - 1.5f);
            EXPECT_LE(at.x, 3.0f + 1.5f);
            EXPECT_TRUE(o->IsInteractable());
            EXPECT_EQ(o->transform().parent()->gameObject().name, "Obstacles");
            // The obstacles hang two levels below the platform, inside a container object named
            // "Obstacles".
            EXPECT_EQ(o->transform().parent()->parent(), &p.transform());
        }
        std::vector<testing::Matcher<float>> near;
        for (float z : c.expectedZ) near.push_back(testing::FloatNear(z, 1e-4f));
        // This compares count and order as well as values, so an extra obstacle past the limit
        // fails too. With no expected values the list must be empty.
        EXPECT_THAT(zs, ElementsAreArray(near));
    }
}

TEST_F(PlatformSystemTest, ObstacleTemplatesAreChosenByExactClass) {
    PlatformManager& pm = Manager({StraightTemplate("Deck", {100}, 0, 100)});
    // Both templates are plain obstacles: whichever is drawn, the first of the class is built.
    ObstacleManager& om =
        Obstacles({ObstacleTemplate("BarrierA"), ObstacleTemplate("BarrierB")}, 5, 5, 0, 0);
    pm.Init();
    pm.CreatePlatform<StraightPlatform>({0, 0, 0}, {0, 0, 0}, nullptr);
    // From 0 to 100 in steps of 5, both ends included, makes 21.
    ASSERT_EQ(om.CurrentObstacles().size(), 21u);
    for (const auto& o : om.CurrentObstacles()) EXPECT_EQ(o->gameObject().name, "BarrierA");

    EXPECT_EQ(om.CreateObstacle<Obstacle>({0, 0, 0}, {0, 0, 0}, nullptr).gameObject().name,
              "BarrierA");
    try {
        // The two plain obstacle templates must not be used for a subclass, so the request throws
        // and names the class.
        om.CreateObstacle<psfixture::TallObstacle>({0, 0, 0}, {0, 0, 0}, nullptr);
        FAIL() << "a class no template has";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "Requested obstacle type: TallObstacle could not found in the obstacles.");
    }
    try {
        // The cast gives the null pointer a type, which selects the overload that takes a template
        // directly.
        om.CreateObstacle(static_cast<const engine::Prefab*>(nullptr), {0, 0, 0}, {0, 0, 0},
                          nullptr);
        FAIL() << "no template";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Given obstacle prefab is null.");
    }
    // A subclass template is its own class.
    om.obstacleTemplates.push_back(ObstacleTemplate("Tall", "TallObstacle"));
    // The two plain templates come earlier in the list and are passed over, because the class has
    // to match exactly.
    Obstacle& tall = om.CreateObstacle<psfixture::TallObstacle>({0, 0, 0}, {0, 0, 0}, nullptr);
    EXPECT_EQ(tall.gameObject().name, "Tall");
}

TEST_F(PlatformSystemTest, AnObstacleGeneratorThatCannotWorkLeavesThePlatformBareAndSaysWhy) {
    PlatformManager& pm = Manager({StraightTemplate("Deck", {100}, 0, 100)});
    ObstacleManager& om = Obstacles({}, 5, 5, 0, 0);
    pm.Init();
    Platform& p = pm.CreatePlatform<StraightPlatform>({0, 0, 0}, {0, 0, 0}, nullptr);
    EXPECT_TRUE(om.CurrentObstacles().empty());
    // Not even an empty container is left on the platform.
    EXPECT_EQ(p.transform().Find("Obstacles"), nullptr);
    EXPECT_TRUE(Logged("obstacles: no obstacle templates on /Deck; it gets no obstacles"));

    // A gap of 0 would never move on.
    om.obstacleTemplates = {ObstacleTemplate("Barrier")};
    // Both ends of the range are 0, so the drawn gap is certain to be 0.
    om.minimumDistanceBetweenObstacles = om.maximumDistanceBetweenObstacles = 0.0f;
    // Called directly on the existing platform, so the second failure can be checked without
    // creating another one.
    om.GenerateObstacles(p);
    EXPECT_TRUE(om.CurrentObstacles().empty());
    EXPECT_TRUE(Logged("the gap between obstacles is not more than 0"));
}

TEST_F(PlatformSystemTest, TheManagerTakesTheFirstTemplateOfExactlyTheClassAskedFor) {
    // The subclass template is put first on purpose: a match that accepted subclasses would build
    // "Long" when a plain straight platform is requested.
    PlatformManager& pm =
        Manager({StraightTemplate("Long", {50}, 0, 50, "LongStraightPlatform"),
                 StraightTemplate("First", {10}, 0, 10), StraightTemplate("Second", {20}, 0, 20)});
    std::vector<Platform*> announced;
    // The listener is attached before the creation because the event is raised during that call.
    pm.OnPlatformCreated.Add([&](Platform* p) { announced.push_back(p); });
    auto& parent = engine::CreateGameObject("Level");
    Platform& p = pm.CreatePlatform<StraightPlatform>({1, 2, 3}, {0, 90, 0}, &parent.transform());
    EXPECT_EQ(p.gameObject().name, "First");
    EXPECT_EQ(p.transform().parent(), &parent.transform());
    EXPECT_NEAR(glm::distance(p.transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(p.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(p.meshRenderers.size(), 1u) << "Init ran";
    // Exactly one announcement, carrying the same object that the call returned.
    EXPECT_THAT(announced, ElementsAreArray({&p}));

    EXPECT_EQ(pm.CreatePlatform<psfixture::LongStraightPlatform>({0, 0, 0}, {0, 0, 0}, nullptr)
                  .gameObject()
                  .name,
              "Long");
    try {
        // Requesting a class without a template is an error for direct callers, and the message
        // names the class.
        pm.CreatePlatform<SplinePlatform>({0, 0, 0}, {0, 0, 0}, nullptr);
        FAIL() << "no spline template";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "Requested platform type: SplinePlatform could not found in the platforms.");
    }
    try {
        pm.CreatePlatform(static_cast<const engine::Prefab*>(nullptr), {0, 0, 0}, {0, 0, 0},
                          nullptr);
        FAIL() << "no template";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Given platform prefab is null.");
    }

    // Only a subclass: the level hook logs and the level gets no platform.
    pm.platformTemplates = {StraightTemplate("Long", {50}, 0, 50, "LongStraightPlatform")};
    // Unlike CreatePlatform, the level hook does not let the exception out. It logs the message
    // and leaves the level without a platform, so the level can still load.
    pm.BuildLevelPlatforms(&parent.transform());
    EXPECT_TRUE(pm.CurrentPlatforms().empty());
    EXPECT_TRUE(
        Logged("platforms: Requested platform type: StraightPlatform could not found in "
               "the platforms.; this level gets no generated platform"));
}

TEST_F(PlatformSystemTest, LengthWidthAndMaterialsComeFromTheVisualPieces) {
    PlatformManager& pm = Manager({StraightTemplate("Deck", {10, 10, 5}, 0, 25)});
    // Instantiated directly, not through the manager, so that Init has not run yet. The checks
    // before Init depend on this.
    auto& made = engine::Instantiate(*pm.platformTemplates[0]);
    Platform& p = *made.GetComponent<Platform>();
    // Length adds up the z scales, 10 + 10 + 5, while width is the x scale of one piece: 6, not
    // 18.
    EXPECT_FLOAT_EQ(p.Length(), 25.0f);
    EXPECT_FLOAT_EQ(p.Width(), 6.0f);
    // Only the root is scaled, so the doubled length shows that the parents' scale is included.
    made.transform().SetLocalScale({2, 1, 2});
    EXPECT_FLOAT_EQ(p.Length(), 50.0f) << "world scale";

    auto steel = std::make_shared<engine::Material>();
    try {
        // The renderer list is filled by Init, so setting a material earlier throws instead of
        // silently doing nothing.
        p.SetMaterial(steel);
        FAIL() << "before Init";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Mesh renderers that are being tried to set the material are null.");
    }
    EXPECT_THROW(p.SetMaterials({steel}), std::logic_error);
    p.Init();
    p.SetMaterial(steel);
    for (const auto& r : p.meshRenderers) EXPECT_EQ(r->sharedMaterial(), steel);
    auto wood = std::make_shared<engine::Material>();
    // The whole list goes to each renderer. The materials are not shared out between the pieces,
    // so all three hold two.
    p.SetMaterials({wood, steel});
    for (const auto& r : p.meshRenderers) EXPECT_EQ(r->materials.size(), 2u);
}

TEST_F(PlatformSystemTest, ASplinePlatformMeasuresItsSplineAndGuardsItsChannels) {
    PlatformManager& pm = Manager({SplineTemplate()});
    // The manager returns the base class; the cast is valid because the exact class was requested.
    SplinePlatform& p = static_cast<SplinePlatform&>(
        pm.CreatePlatform<SplinePlatform>({0, 0, 0}, {0, 0, 0}, nullptr));
    EXPECT_TRUE(p.PathMesh()->autoUpdate) << "Init switches the mesh's updates on";
    EXPECT_GT(p.PathMesh()->mesh().indices.size(), 0u) << "and builds it";
    EXPECT_FLOAT_EQ(p.Length(), p.Spline()->CalculateLength(0, 1));
    // The points span 80 along z with a sideways shift of 10, so the curve must be longer than the
    // straight distance.
    EXPECT_GT(p.Length(), 80.0f);
    // Width uses the first channel's minimum scale times the mesh width, 6. The maximum scale
    // would give 8.
    EXPECT_FLOAT_EQ(p.Width(), 1.5f * 4.0f);

    EXPECT_NO_THROW(p.GetChannel(1));
    try {
        // There are two channels, so 1 is the last valid index and 2 is the first to throw.
        p.GetChannel(2);
        FAIL() << "past the last channel";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Requsted channel at index:2 is out of range.");
    }
    EXPECT_NEAR(glm::distance(p.GetLastPoint().position, glm::vec3(0, 0, 80)), 0.0f, 1e-4f);
    // The point setters write through to the spline.
    const float before = p.Length();
    // Index 4 is the last of the five points. Moving it from z 80 to 120 adds roughly 40, so a
    // gain of 30 leaves room for the curve's shape.
    p.SetPointPosition(4, {0, 0, 120});
    EXPECT_GT(p.Length(), before + 30.0f);
}

TEST_F(PlatformSystemTest, AreaSceneryIsATenByTenGridFiftyUnitsLeft) {
    PlatformManager& pm = Manager({StraightTemplate("Deck", {100}, 0, 100)});
    EnvironmentGenerator& g = Scenery(GenerationType::Area, 3, 5);
    int raised = 0;
    // Counts how often generation is announced: once for the whole grid, not once per object.
    g.OnEnvironmentCreated.Add([&] { ++raised; });
    pm.Init();
    pm.CreatePlatform<StraightPlatform>({0, 0, 0}, {0, 0, 0}, nullptr);
    ASSERT_TRUE(g.parent);
    EXPECT_EQ(g.parent->gameObject().name, "Environment");
    EXPECT_EQ(g.parent->position(), glm::vec3(-50, 0, 0));
    const auto objects = Children(g.parent.Get());
    ASSERT_EQ(objects.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        // Objects come row by row, so i % 10 is the column and i / 10 the row. Object 10, for
        // example, is in the first column of the second row: x is 0 but z is not checked against
        // 0.
        const glm::vec3 at = objects[static_cast<size_t>(i)]->localPosition();
        if (i % 10 == 0) {
            EXPECT_FLOAT_EQ(at.x, 0.0f) << "first column";
        }
        if (i < 10) {
            EXPECT_FLOAT_EQ(at.z, 0.0f) << "first row";
        }
        // The last column is nine steps from the first, and a step is at most 5, so 45 is the
        // bound. The same holds for the rows.
        EXPECT_LE(at.x, 9 * 5.0f);
        EXPECT_LE(at.z, 9 * 5.0f);
        EXPECT_GE(at.y, 0.0f);
        EXPECT_LE(at.y, 0.5f);
    }
    EXPECT_EQ(raised, 1);

    // A second generation replaces the first.
    engine::Transform* first = g.parent.Get();
    pm.CreatePlatform<StraightPlatform>({0, 0, 0}, {0, 0, 0}, nullptr);
    // The count below comes a frame later, when the replaced root must no longer be among the
    // scene's roots.
    Frames(1);
    EXPECT_NE(g.parent.Get(), first);
    int roots = 0;
    // The comparison adds 1 for each root object of that name.
    for (auto* r : engine::Scene::Current().RootObjects()) roots += r->name == "Environment";
    EXPECT_EQ(roots, 1);
}

TEST_F(PlatformSystemTest, SurroundingSceneryLinesBothSidesFromZeroToTheLength) {
    struct Case {
        float length;
        float step;
        int perSide;
    };
    // 0 to the length inclusive: a platform of length 0 still gets one object each side.
    const Case cases[] = {{0.0f, 5.0f, 1}, {20.0f, 5.0f, 5}, {22.0f, 5.0f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length);
        engine::Engine::Reset();
        PlatformManager& pm = Manager({StraightTemplate("Deck", {c.length}, 0, c.length)});
        EnvironmentGenerator& g = Scenery(GenerationType::Surrounding, c.step, c.step);
        pm.Init();
        pm.CreatePlatform<StraightPlatform>({0, 0, 0}, {0, 0, 0}, nullptr);
        ASSERT_TRUE(g.parent);
        // The deck lies along x 0, so the sign of x tells the sides apart, and the conditional
        // picks the counter to increase.
        int right = 0, left = 0;
        for (engine::Transform* t : Children(g.parent.Get())) {
            const glm::vec3 at = t->position();
            (at.x > 0 ? right : left) += 1;
            EXPECT_GE(std::abs(at.x), 6.0f);
            EXPECT_LE(std::abs(at.x), 9.0f);
            EXPECT_LE(at.z, c.length);
        }
        EXPECT_EQ(right, c.perSide);
        EXPECT_EQ(left, c.perSide);
    }
}

TEST_F(PlatformSystemTest, SplineSceneryFollowsTheCurveAndNeverReachesItsEnd) {
    PlatformManager& pm = Manager({SplineTemplate()});
    // Area is requested, yet a spline platform gets its scenery along the curve: the kind of
    // platform decides here, not this setting.
    EnvironmentGenerator& g = Scenery(GenerationType::Area, 4, 7);
    pm.Init();
    SplinePlatform& p = static_cast<SplinePlatform&>(
        pm.CreatePlatform<SplinePlatform>({0, 0, 0}, {0, 0, 0}, nullptr));
    const auto objects = Children(g.parent.Get());
    // Steps of at most 7 along more than 80 units, on two sides, call for more than 160 / 7, which
    // is 22 in integer division.
    ASSERT_GT(objects.size(), 2u * 80 / 7);
    for (engine::Transform* t : objects) {
        const glm::vec3 at = t->position();
        // Projects the object back to the nearest place on the curve, as a fraction from 0 to 1.
        // Staying below 1 means that nothing stands level with the very end.
        const double percent = p.Spline()->Project(at);
        EXPECT_LT(percent, 1.0);
        const glm::vec3 onCurve = p.Spline()->EvaluatePosition(percent);
        // Height is left out, because scenery is also raised by up to 0.5 and that would lengthen
        // the measured distance.
        const float sideways = glm::length(glm::vec2(at.x - onCurve.x, at.z - onCurve.z));
        // The slack of 0.05 allows for the projection not landing on exactly the place the object
        // was offset from.
        EXPECT_GE(sideways, 6.0f - 0.05f);
        EXPECT_LE(sideways, 9.0f + 0.05f);
    }
}

TEST_F(PlatformSystemTest, SceneryWithoutAPlatformManagerWarnsOnceAndWaits) {
    EnvironmentGenerator& g = Scenery(GenerationType::Area, 1, 1);
    // No platform manager has been created, so Init has nothing to attach to.
    g.Init();
    // Counts the log lines that begin with the warning; exactly one is expected.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) {
                                return l.find(
                                           "Environment Generator : There is no platform "
                                           "manager in the current context!") == 0;
                            }),
              1);
    EXPECT_FALSE(g.parent);
}

TEST_F(PlatformSystemTest, TheTemplateCreatorBuildsByIdentifierAndTheLastOneWins) {
    auto& first = engine::CreateGameObject("A").AddComponent<TemplateCreator>();
    auto& second = engine::CreateGameObject("B").AddComponent<TemplateCreator>();
    // The shared instance follows the most recently added creator, not the first.
    EXPECT_EQ(TemplateCreator::Instance.Get(), &second);
    (void)first;
    auto enemy = SceneryTemplate("Enemy");
    // The prefab gets its own position, so the two ways of creating can be told apart: without a
    // position the authored one is kept, and with one it is replaced.
    enemy->root["position"] = {4, 0, 4};
    second.TemplateItems = {{TemplateId::enemy, enemy}};
    engine::GameObject* made = second.CreateFromTemplate(TemplateId::enemy);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->transform().position(), glm::vec3(4, 0, 4));
    auto& under = engine::CreateGameObject("Under");
    made = second.CreateFromTemplate(TemplateId::enemy, {1, 2, 3}, &under.transform());
    EXPECT_EQ(made->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(made->transform().parent(), &under.transform());
    // An identifier without an entry gives null, unlike the managers above, which throw.
    EXPECT_EQ(second.CreateFromTemplate(TemplateId::player), nullptr);
}

// The shipped game scene carries the generators switched off.
class PlatformGameTest : public test::GameTest {
protected:
    // Objects already marked for destruction are left out, so something on its way out does not
    // count as present.
    static int CountOf(const char* name) {
        int n = 0;
        for (const auto& o : engine::Scene::Current().Objects())
            if (!o->IsDestroyRequested() && o->name == name) ++n;
        return n;
    }
};

TEST_F(PlatformGameTest, SwitchedOffTheAuthoredLevelsAreAllTheTrackThereIs) {
    Boot();
    // Gives the game a few frames to reach the main menu and load its level, which the next two
    // checks require.
    Frames(3);
    ASSERT_EQ(GameManager::Instance().CurrentGameState(), GameState::MAIN_MENU);
    ASSERT_TRUE(LevelManager::Instance().CurrentLevel);
    // The generated classes are searched for across the whole scene, so a stray object that no
    // manager lists would be noticed as well.
    EXPECT_TRUE(engine::Scene::Current().FindObjectsOfType<Platform>().empty());
    EXPECT_TRUE(engine::Scene::Current().FindObjectsOfType<Obstacle>().empty());
    EXPECT_EQ(CountOf("Environment"), 0);
    EXPECT_TRUE(PlatformManager::Instance().CurrentPlatforms().empty());
}

TEST_F(PlatformGameTest, SwitchedOnEveryLevelGetsAFilledPlatformAsItsChild) {
    Boot(false);
    // The flags are switched on before the frames run, because the level and its platform come
    // into being during them. Setting them afterwards would be too late for this level.
    for (bool* on : {&PlatformManager::Instance().isActive, &ObstacleManager::Instance().isActive,
                     &EnvironmentGenerator::Instance().isActive})
        *on = true;
    Frames(3);
    ASSERT_EQ(GameManager::Instance().CurrentGameState(), GameState::MAIN_MENU);
    BaseLevel* level = LevelManager::Instance().CurrentLevel.Get();
    ASSERT_TRUE(level);
    const auto& platforms = PlatformManager::Instance().CurrentPlatforms();
    ASSERT_EQ(platforms.size(), 1u);
    // The platform is a child of the level, so its place in the hierarchy is tied to the level it
    // was made for.
    EXPECT_EQ(platforms[0]->transform().parent(), &level->transform());
    EXPECT_FALSE(ObstacleManager::Instance().CurrentObstacles().empty());
    // The ten-by-ten grid of area scenery again.
    EXPECT_EQ(EnvironmentGenerator::Instance().parent->childCount(), 100);
}

}  // namespace
