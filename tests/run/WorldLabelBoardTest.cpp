// The labels in the 3D view, over all shipped content: every one holds its text inside its own
// rectangle, and that text inside the board it is written on (tests/support/SignBoard.h),
// whatever it shows; the labels the run writes are measured with the longest text they can be
// given. Then the signs of the track stand clear of the runner's price tag: a sign whose foot is
// above the tag's top, seen from the cameras that look down the track from behind and above the
// runner, is never behind the tag. Last, in every level, each sign reads the right way round to
// the runner coming down the track, and no two signs stand so close along it that one is written
// over the other.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/LevelEndCube.h"
#include "run/PlayerController.h"
#include "run/RestaurantController.h"
#include "run/RunContext.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SignBoard.h"

using namespace engine;

namespace {

// The text a label the run writes can reach: the chain's value, a cube's score high up the
// tallest tower, a table's bonus after ten thousand levels, a piece's price paid out.
std::map<std::string, std::string> LongestTexts() {
    const int32_t s = Zanfor::RunContext::Tuning().levelEndScoreIncremental;
    return {{"/Runner/PriceTag/Price", "$99999"},
            {"/ScoreCube/Label/Text", std::to_string(Zanfor::LevelEndCube::ScoreFor(199, s))},
            {"/Bistro/Tables/Table0/Bonus/BonusText", "$20010"},
            {"/MoneyPop/Label/Text", "+$99999"}};
}

class WorldLabelBoard : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
        Scene::Current().SuspendLifecycle();
    }
    void TearDown() override {
        Scene::Current().ResumeLifecycle();
        EngineTest::TearDown();
    }
};

TEST_F(WorldLabelBoard, EveryWorldLabelFitsItsBoardWithTheLongestTextItShows) {
    const std::map<std::string, std::string> longest = LongestTexts();
    std::map<std::string, bool> dynamicSeen;
    int labels = 0;
    for (const auto& prefab : AssetDatabase::Instance().All<Prefab>()) {
        if (prefab->file.rfind("prefabs/", 0) != 0) continue;
        GameObject& root = Instantiate(*prefab);
        std::vector<Text*> texts;
        root.GetComponentsInChildren(texts, true);
        for (Text* text : texts) {
            Canvas* canvas = text->canvas();
            if (!canvas || canvas->rootCanvas()->isScreenSpace()) continue;
            const std::string path = text->gameObject().Path();
            if (auto it = longest.find(path); it != longest.end()) {
                text->text = it->second;
                dynamicSeen[path] = true;
            }
            if (text->text.empty()) continue;
            ++labels;
            auto* rt = text->GetComponent<RectTransform>();
            rt->UpdateLayout();
            const glm::vec2 room = rt->rect().size();
            const std::string what = fmt::format("{}: {} \"{}\"", prefab->file, path, text->text);
            const glm::vec2 over = text->Overhang(room);
            EXPECT_TRUE(over.x <= 0.0f && over.y <= 0.0f)
                << what << " reaches " << over.x << " x " << over.y << " past its rectangle";
            const test::SignBoard board = test::BoardOf(*text, root);
            EXPECT_TRUE(test::OnBoard(board, test::TextBox(*text)))
                << what << " spills off its board " << board.path;
        }
        Scene::Current().DestroyImmediate(&root);
    }
    EXPECT_GT(labels, 20);
    for (const auto& [path, text] : longest) EXPECT_TRUE(dynamicSeen[path]) << path;
}

// The price tag's top as it rides over a running runner, and the foot of every sign of the
// track's elements: every sign stands above the tag. A gate's value is written on the panel the
// pieces run through, not on a sign over it, and is left out.
TEST_F(WorldLabelBoard, TrackSignsStandAboveThePriceTag) {
    auto runnerPrefab = AssetDatabase::Instance().Find<Prefab>("Runner");
    ASSERT_TRUE(runnerPrefab);
    GameObject& runner = Instantiate(*runnerPrefab);
    Transform* tagAt = runner.transform().Find("PriceTag");
    ASSERT_TRUE(tagAt);
    GameObject* tag = &tagAt->gameObject();
    float tagTop = -1e9f;
    for (const glm::vec3& c : tag->GetComponent<RectTransform>()->GetWorldCorners())
        tagTop = std::max(tagTop, c.y);
    tagTop += Zanfor::PlayerController::kRunningHeight;
    int signs = 0;
    for (const auto& prefab : AssetDatabase::Instance().All<Prefab>()) {
        if (prefab->file.rfind("prefabs/track/", 0) != 0 || prefab->name == "UpgradeGate") continue;
        GameObject& root = Instantiate(*prefab);
        std::vector<Canvas*> canvases;
        root.GetComponentsInChildren(canvases, true);
        for (Canvas* canvas : canvases) {
            if (!canvas->isRootCanvas()) continue;
            float foot = 1e9f;
            for (const glm::vec3& c : canvas->GetComponent<RectTransform>()->GetWorldCorners())
                foot = std::min(foot, c.y);
            // A board behind the sign may reach lower than its letters.
            std::vector<MeshRenderer*> boards;
            canvas->gameObject().GetComponentsInChildren(boards, true);
            for (const MeshRenderer* b : boards) foot = std::min(foot, b->bounds().min.y);
            ++signs;
            EXPECT_GT(foot, tagTop) << prefab->file << ": " << canvas->gameObject().Path()
                                    << " stands at " << foot << ", below the price tag's top";
        }
        Scene::Current().DestroyImmediate(&root);
    }
    EXPECT_GE(signs, 6) << "the toppings, the sauce, the counter and the slicing approach";
}

// A sign of a level as the runner meets it: where along the track, its lateral and vertical
// extent beside the track there, and whether its face is turned to the runner.
struct TrackSign {
    std::string path;
    float along = 0, left = 0, right = 0, bottom = 0, top = 0;
    bool facesRunner = false;
    const GameObject* holder = nullptr;  // the object the sign hangs on (its faces share it)
};

std::vector<TrackSign> SignsOf(GameObject& level) {
    std::vector<SplinePath*> paths;
    level.GetComponentsInChildren(paths, true);
    SplinePath* track = nullptr;
    for (SplinePath* p : paths)
        if (p->gameObject().name == "Track") track = p;
    std::vector<TrackSign> signs;
    if (!track) return signs;
    track->Rebuild();  // the level is built with its lifecycle held: no Awake made the curve
    std::vector<Canvas*> canvases;
    level.GetComponentsInChildren(canvases, true);
    for (Canvas* canvas : canvases) {
        if (!canvas->isRootCanvas() || canvas->isScreenSpace()) continue;
        bool skip = !canvas->gameObject().GetComponentInChildren<Text>(true);
        // The runner's own tag travels with it; the bistro's labels face the bistro's camera.
        for (Transform* t = &canvas->transform(); t && !skip; t = t->parent())
            skip = t->gameObject().GetComponent<Zanfor::PlayerController>() ||
                   t->gameObject().GetComponent<Zanfor::RestaurantController>();
        if (skip) continue;
        auto* rt = canvas->GetComponent<RectTransform>();
        const glm::vec3 centre = canvas->transform().position();
        const SplineSample at = track->Evaluate(track->Project(centre));
        TrackSign sign;
        sign.path = canvas->gameObject().Path();
        sign.along = at.distance;
        sign.left = sign.bottom = std::numeric_limits<float>::max();
        sign.right = sign.top = -sign.left;
        for (const glm::vec3& c : rt->GetWorldCorners()) {
            const float side = glm::dot(c - at.position, at.right);
            const float up = glm::dot(c - at.position, at.up);
            sign.left = std::min(sign.left, side);
            sign.right = std::max(sign.right, side);
            sign.bottom = std::min(sign.bottom, up);
            sign.top = std::max(sign.top, up);
        }
        // A label reads from the side its forward points away from: from behind, along the track.
        sign.facesRunner = glm::dot(canvas->transform().forward(), at.forward) > 0.0f;
        sign.holder =
            canvas->transform().parent() ? &canvas->transform().parent()->gameObject() : nullptr;
        signs.push_back(sign);
    }
    return signs;
}

// Two signs stand apart when the runner can read each: side by side, one above the other, or at
// least this far apart along the track (the nearer one's board then hides the farther one whole
// until it is passed, as with the gates of a row, 8 apart).
constexpr float kSignsApart = 6.0f;

std::vector<std::string> SignFaults(GameObject& level) {
    const std::vector<TrackSign> signs = SignsOf(level);
    std::vector<std::string> faults;
    for (const TrackSign& s : signs) {
        if (s.facesRunner) continue;
        bool twin = false;
        for (const TrackSign& o : signs) twin = twin || (o.holder == s.holder && o.facesRunner);
        if (!twin) faults.push_back(s.path + " shows the runner its back (its text mirrored)");
    }
    for (size_t i = 0; i < signs.size(); ++i)
        for (size_t j = i + 1; j < signs.size(); ++j) {
            const TrackSign &a = signs[i], &b = signs[j];
            if (a.holder == b.holder || std::abs(a.along - b.along) >= kSignsApart) continue;
            if (a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom)
                continue;
            faults.push_back(
                fmt::format("{} and {} stand {:.1f} apart along the track, one over "
                            "the other",
                            a.path, b.path, std::abs(a.along - b.along)));
        }
    return faults;
}

TEST_F(WorldLabelBoard, EveryLevelsSignsReadTheRightWayRoundAndStandApart) {
    std::vector<std::shared_ptr<Prefab>> levels;
    for (const auto& prefab : AssetDatabase::Instance().All<Prefab>())
        if (prefab->file.rfind("levels/", 0) == 0) levels.push_back(prefab);
    ASSERT_GE(levels.size(), 16u);
    // The lost level of the screens' tests is played as a level too (--level).
    levels.push_back(ContentLoader::LoadPrefabFile(
        std::string(MAKIRUN_TEST_DIR) + "/screens/fixtures/failing_level/FailingLevel.json",
        "FailingLevel.json"));
    // And a level on a curved track, its elements placed along it.
    levels.push_back(ContentLoader::LoadPrefabFile(
        std::string(MAKIRUN_TEST_DIR) + "/run/fixtures/curved_level/CurvedLevel03.json",
        "CurvedLevel03.json"));
    for (const auto& prefab : levels) {
        GameObject& level = Instantiate(*prefab);
        const std::vector<TrackSign> signs = SignsOf(level);
        EXPECT_GE(signs.size(), 2u) << prefab->file;
        for (const std::string& fault : SignFaults(level))
            ADD_FAILURE() << prefab->file << ": " << fault;
        Scene::Current().DestroyImmediate(&level);
    }
}

}  // namespace
