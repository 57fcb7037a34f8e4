/*
 * Runs a level with two figures, one to tap and one to leave alone, and ends it through its
 * statistics object. Build places the figures and creates the statistics, and Update turns a press
 * into a physics click. A death announced by ExamplePlayer goes through OnDie to the statistics,
 * whose OnLevelEnd event calls LevelEnd. Awake and Build each make a subscription, and
 * StopListening withdraws both. A content check reports levels whose figures are unset or lack
 * their player component.
 */
#include "template_kit/example/ExampleLevel.h"

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/app/Debug.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLint.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
// The level's fields (from BaseLevel) name the run's parts; registering it needs their types.
#include "run/LevelEndController.h"
#include "run/PlayerController.h"
#include "run/RestaurantController.h"
#include "run/Slicer.h"
#include "run/SushiController.h"

MAKIRUN_COMPONENT(Zanfor::ExampleLevel, "ExampleLevel")

namespace Zanfor {

namespace {

// A level of this type needs both figures, each carrying an ExamplePlayer on its root.
void CheckExampleLevels(engine::GameObject& root, const std::string& file,
                        std::vector<std::string>& faults) {
    std::vector<ExampleLevel*> levels;
    root.GetComponentsInChildren<ExampleLevel>(levels, true);
    for (ExampleLevel* level : levels) {
        const std::pair<const char*, const std::shared_ptr<engine::Prefab>*> figures[] = {
            {"ExamplePlayerClickTemplate", &level->ExamplePlayerClickTemplate},
            {"ExamplePlayerDontClickTemplate", &level->ExamplePlayerDontClickTemplate}};
        for (auto& [field, prefab] : figures) {
            std::string what;
            if (!*prefab) {
                what = "the example level needs this figure";
            } else {
                // A figure that places another prefab is judged when that one is built.
                const engine::Json& r = (*prefab)->root;
                // Searches the text of the root's component list; the quotes around the name keep
                // longer names such as ExamplePlayerType from matching.
                const bool hasPlayer =
                    r.contains("components") &&
                    r.at("components").dump().find("\"ExamplePlayer\"") != std::string::npos;
                if (!r.contains("prefab") && !hasPlayer)
                    what = fmt::format("the figure \"{}\" has no ExamplePlayer on its root",
                                       (*prefab)->name);
            }
            // The error object is built for its message and not thrown, so one pass can report
            // both figures of a level.
            if (!what.empty())
                faults.push_back(engine::ContentError(file, level->gameObject().Path(),
                                                      std::string("ExampleLevel.") + field, what)
                                     .what());
        }
    }
}

}  // namespace

void ExampleLevel::Describe(engine::TypeBuilder<ExampleLevel>& t) {
    BaseLevel::Describe(t);
    t.Field("ExamplePlayers", &ExampleLevel::ExamplePlayers)
        .Field("ExamplePlayerClickTemplate", &ExampleLevel::ExamplePlayerClickTemplate)
        .Field("ExamplePlayerDontClickTemplate", &ExampleLevel::ExamplePlayerDontClickTemplate)
        .DumpOnly("CurrentExampleLevelStats",
                  [](const ExampleLevel& l) { return l.CurrentExampleLevelStats; });
}

void ExampleLevel::Awake() {
    ExamplePlayer::OnDie().Add(this, &ExampleLevel::OnDie);
    listeningToDeaths_ = true;
}

void ExampleLevel::OnDestroy() {
    StopListening();
}

// Can run twice, from UnLoad and again from OnDestroy: the cleared flag and the zeroed token make
// the second call do nothing.
void ExampleLevel::StopListening() {
    if (listeningToDeaths_) ExamplePlayer::OnDie().Remove(this, &ExampleLevel::OnDie);
    listeningToDeaths_ = false;
    if (CurrentExampleLevelStats && statsToken_)
        CurrentExampleLevelStats->OnLevelEnd.Remove(statsToken_);
    statsToken_ = 0;
}

// Returns nullptr when the figure is unset, fails to instantiate or has no ExamplePlayer. The last
// two are logged, and in the last case the object just created is destroyed again.
ExamplePlayer* ExampleLevel::Place(const std::shared_ptr<engine::Prefab>& figure, float x,
                                   ExamplePlayerType type) {
    if (!figure) return nullptr;
    engine::Transform* parent = LevelParent ? LevelParent.Get() : &transform();
    engine::GameObject* go = nullptr;
    try {
        go = &engine::Instantiate(*figure, glm::vec3(x, 0.0f, 0.0f), glm::quat(1, 0, 0, 0), parent);
    } catch (const std::exception& e) {
        engine::Debug::LogError(fmt::format("example level : {}", e.what()));
        return nullptr;
    }
    auto* player = go->GetComponent<ExamplePlayer>();
    if (!player) {
        engine::Debug::LogError(
            fmt::format("example level : the figure \"{}\" has no ExamplePlayer; it is left out",
                        figure->name));
        engine::Destroy(*go);
        return nullptr;
    }
    player->PlayerType = type;
    return player;
}

void ExampleLevel::Build() {
    BaseLevel::Build();
    // A braced list is evaluated left to right, so the click figure is placed first and takes
    // index 0. A figure that could not be placed leaves an empty entry, which keeps the other at
    // its index.
    ExamplePlayers.clear();
    // Left of the origin the click figure, right of it the one not to tap.
    for (ExamplePlayer* p :
         {Place(ExamplePlayerClickTemplate, -kFigureOffset, ExamplePlayerType::Click),
          Place(ExamplePlayerDontClickTemplate, kFigureOffset, ExamplePlayerType::DontClick)})
        ExamplePlayers.emplace_back(p);
    // On a repeated Build the handler is taken off the old statistics before they are replaced, so
    // they can no longer end the level through it.
    if (CurrentExampleLevelStats && statsToken_)
        CurrentExampleLevelStats->OnLevelEnd.Remove(statsToken_);
    CurrentExampleLevelStats = std::make_shared<ExampleLevelStats>(1);
    statsToken_ = CurrentExampleLevelStats->OnLevelEnd.Add(
        this, std::function<void(LevelEndStatus)>([this](LevelEndStatus s) { LevelEnd(s); }));
}

void ExampleLevel::Activate() {
    BaseLevel::Activate();
}

// The subscription dates from Awake, so a death can arrive before Build has made the statistics;
// it is then ignored.
void ExampleLevel::OnDie(ExamplePlayerType playerType) {
    if (CurrentExampleLevelStats) CurrentExampleLevelStats->OnEnemyDied(playerType);
}

void ExampleLevel::UnLoad() {
    // Comes first so that a death during the base class's unload no longer reaches the statistics
    // through this level.
    StopListening();
    BaseLevel::UnLoad();
}

// The interface has priority: a press over one of its elements goes no further. Otherwise the ray
// is cast from the last camera in the list, and without a camera the press is dropped.
void ExampleLevel::Update() {
    if (!IsActive || !engine::Input::GetMouseButtonDown(0)) return;
    const glm::vec2 at = engine::Input::mousePosition();
    if (auto* events = engine::EventSystem::current(); events && events->IsPointerOverGameObject())
        return;
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    if (cameras.empty()) return;
    engine::PhysicsClick::ClickAt(cameras.back()->ScreenPointToRay(glm::vec3(at, 0.0f)));
}

}  // namespace Zanfor

MAKIRUN_LINT_CHECK(&Zanfor::CheckExampleLevels)
