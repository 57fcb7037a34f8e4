// Nothing drawn opaque stands between the camera that fills the picture and the runner, in any
// shipped level, at any moment of a run: every level is played to its end with no input, and a
// few times a second the line from the camera to the middle of the runner's model (its roll,
// later its hand) is tested against the box of every mesh the picture would draw.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "engine/app/LaunchOptions.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "run/PlayerController.h"
#include "tests/support/GameTest.h"

class SightLineTest : public test::GameTest {};

namespace {

namespace fs = std::filesystem;

const char* const kSell = "/Canvas/GameUI/Content/RestaurantParent/SellButton";

// The camera the picture shows: the last of those that clear the whole screen, as the renderer
// draws them (each such camera hides the ones below it).
const engine::Camera* ShownCamera() {
    const engine::Camera* shown = nullptr;
    for (const engine::Camera* c : engine::Camera::allCameras()) {
        const engine::Rect r = c->rect;
        if (c->clearFlags == engine::CameraClearFlags::SolidColor && r.x <= 0.0f && r.y <= 0.0f &&
            r.x + r.width >= 1.0f && r.y + r.height >= 1.0f)
            shown = c;
    }
    return shown;
}

bool Under(const engine::Transform* t, const engine::Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

// The middle of what the runner shows of itself now (the roll, or the hand that leads).
bool ModelCentre(const Zanfor::PlayerController& runner, glm::vec3& centre) {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    bool any = false;
    for (engine::MeshRenderer* mr : engine::MeshRenderer::All()) {
        if (!mr->isActiveAndEnabled() || !mr->mesh()) continue;
        const engine::Transform* t = &mr->transform();
        const bool model = (runner.rice && Under(t, runner.rice.Get())) ||
                           (runner.hand && Under(t, &runner.hand->transform()));
        if (!model) continue;
        const engine::Bounds b = mr->bounds();
        lo = glm::min(lo, b.min);
        hi = glm::max(hi, b.max);
        any = true;
    }
    if (any) centre = (lo + hi) * 0.5f;
    return any;
}

// Whether the segment a..b passes through the renderer's mesh box, tested in the mesh's own
// frame (a box, a cylinder or a pole turned and scaled as placed).
bool SegmentHitsMesh(const engine::MeshRenderer& mr, glm::vec3 a, glm::vec3 b) {
    const engine::Mesh* mesh = mr.mesh();
    if (!mesh) return false;
    const glm::mat4 toWorld = mr.transform().localToWorldMatrix();
    if (!(std::fabs(glm::determinant(glm::mat3(toWorld))) > 1e-12f)) return false;  // not drawn
    const glm::mat4 toLocal = glm::inverse(toWorld);
    return mesh->bounds().MeetsSegment(glm::vec3(toLocal * glm::vec4(a, 1.0f)),
                                       glm::vec3(toLocal * glm::vec4(b, 1.0f)));
}

TEST_F(SightLineTest, NothingOpaqueStandsBetweenTheCameraAndTheRunnerInAnyLevel) {
    std::vector<fs::path> levels;
    for (const auto& e : fs::directory_iterator(fs::path(MAKIRUN_SOURCE_CONTENT_DIR) / "levels"))
        if (e.path().extension() == ".json") levels.push_back(e.path());
    std::sort(levels.begin(), levels.end());
    ASSERT_FALSE(levels.empty());
    for (const fs::path& file : levels) {
        const std::string level = file.stem().string();
        TearDown();
        SetUp();
        engine::LaunchOptions::levelFile = file;
        // As in a window: pictures are drawn (here by nobody), so the runner keeps itself in sight.
        engine::FrameLoop::Instance().AddHook(engine::FramePhase::Render, [](float) {});
        Boot();
        Frames(3);
        Zanfor::GameManager& game = Zanfor::GameManager::Instance();
        ASSERT_EQ(game.CurrentGameState(), Zanfor::GameState::MAIN_MENU) << level;
        game.OnGameStartState();
        // Each object in the way once, with the first moment and camera it was seen.
        std::map<std::string, std::string> inTheWay;
        for (int frame = 0; frame < 60 * 150; ++frame) {
            Frames(1);
            if (game.CurrentGameState() != Zanfor::GameState::PLAY) break;
            if (engine::GameObject* sell = engine::Scene::Current().Find(kSell);
                sell && sell->activeInHierarchy())
                sell->GetComponent<engine::Button>()->Click();
            if (frame % 4 != 0) continue;
            const Zanfor::BaseLevel* current = Zanfor::LevelManager::Instance().CurrentLevel.Get();
            const Zanfor::PlayerController* runner =
                current ? current->playerController.Get() : nullptr;
            const engine::Camera* camera = ShownCamera();
            glm::vec3 target;
            if (!runner || !camera || !ModelCentre(*runner, target)) continue;
            const glm::vec3 eye = camera->transform().position();
            for (engine::MeshRenderer* mr : engine::MeshRenderer::All()) {
                if (!mr->isActiveAndEnabled() || !mr->GetComponent<engine::MeshFilter>()) continue;
                if (Under(&mr->transform(), &runner->transform())) continue;
                if (!camera->DrawsLayer(mr->gameObject().layer)) continue;
                if (mr->sightOpacity < 1.0f) continue;  // drawn see-through, or not at all
                const auto material = mr->sharedMaterial();
                if (material && material->color.a < 0.999f) continue;
                if (!SegmentHitsMesh(*mr, eye, target)) continue;
                const std::string path = mr->gameObject().Path();
                if (!inTheWay.count(path))
                    inTheWay[path] =
                        fmt::format("{:.2f} s, {}", engine::Time::time, camera->gameObject().name);
            }
        }
        EXPECT_EQ(game.CurrentGameState(), Zanfor::GameState::END_GAME_COMPLETE) << level;
        for (const auto& [path, when] : inTheWay)
            ADD_FAILURE() << level << ": " << path << " stands between the camera and the runner ("
                          << when << ")";
    }
}

}  // namespace
