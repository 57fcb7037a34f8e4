/*
 * Runs a tap level from build to end and checks its content. Build places the two figures and
 * creates the stats; a press in Update is cast into the scene, a figure that dies raises the
 * shared death event, OnDie passes it to the stats, and their end event calls LevelEnd. The death
 * listener is added in Awake, the end listener in Build, and StopListening drops both when the
 * level is unloaded or destroyed.
 */
#include "template_kit/example/ExampleLevel.h"

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/app/Debug.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLint.h"
#include "platform/content/ContentLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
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
void CheckExampleLevels(platform::GameObject& root, const std::string& file,
                        std::vector<std::string>& faults) {
    std::vector<ExampleLevel*> levels;
    root.GetComponentsInChildren<ExampleLevel>(levels, true);
    for (ExampleLevel* level : levels) {
        const std::pair<const char*, const std::shared_ptr<platform::Prefab>*> figures[] = {
            {"ExamplePlayerClickTemplate", &level->ExamplePlayerClickTemplate},
            {"ExamplePlayerDontClickTemplate", &level->ExamplePlayerDontClickTemplate}};
        for (auto& [field, prefab] : figures) {
            std::string what;
            if (!*prefab) {
                what = "the example level needs this figure";
            } else {
                // A figure that places another prefab is judged when that one is built.
                const platform::Json& r = (*prefab)->root;
                // The test reads the template's JSON as text without building it. The quotes are
                // part of the search, so a longer type name that starts with ExamplePlayer does
                // not match.
                const bool hasPlayer =
                    r.contains("components") &&
                    r.at("components").dump().find("\"ExamplePlayer\"") != std::string::npos;
                if (!r.contains("prefab") && !hasPlayer)
                    what = fmt::format("the figure \"{}\" has no ExamplePlayer on its root",
                                       (*prefab)->name);
            }
            if (!what.empty())
                faults.push_back(platform::ContentError(file, level->gameObject().Path(),
                                                        std::string("ExampleLevel.") + field, what)
                                     .what());
        }
    }
}

}  // namespace

void ExampleLevel::Describe(platform::TypeBuilder<ExampleLevel>& t) {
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

// Both UnLoad and OnDestroy come here, so a second call must do nothing: the flag and the zeroed
// token record what has already been removed.
void ExampleLevel::StopListening() {
    if (listeningToDeaths_) ExamplePlayer::OnDie().Remove(this, &ExampleLevel::OnDie);
    listeningToDeaths_ = false;
    if (CurrentExampleLevelStats && statsToken_)
        CurrentExampleLevelStats->OnLevelEnd.Remove(statsToken_);
    statsToken_ = 0;
}

// Returns null when the template is unset, fails to build or lacks an ExamplePlayer. The last two
// are logged; an unset one is left to the content check.
ExamplePlayer* ExampleLevel::Place(const std::shared_ptr<platform::Prefab>& figure, float x,
                                   ExamplePlayerType type) {
    if (!figure) return nullptr;
    platform::Transform* parent = LevelParent ? LevelParent.Get() : &transform();
    platform::GameObject* go = nullptr;
    try {
        go = &platform::Instantiate(*figure, glm::vec3(x, 0.0f, 0.0f), glm::quat(1, 0, 0, 0),
                                    parent);
    } catch (const std::exception& e) {
        platform::Debug::LogError(fmt::format("example level : {}", e.what()));
        return nullptr;
    }
    auto* player = go->GetComponent<ExamplePlayer>();
    if (!player) {
        platform::Debug::LogError(
            fmt::format("example level : the figure \"{}\" has no ExamplePlayer; it is left out",
                        figure->name));
        // The object already stands in the level, so it is removed rather than left there without
        // a role.
        platform::Destroy(*go);
        return nullptr;
    }
    // Awake has already set the lives by now. A template authored as Click and placed as DontClick
    // keeps its five lives, but its death is announced as DontClick.
    player->PlayerType = type;
    return player;
}

void ExampleLevel::Build() {
    BaseLevel::Build();
    ExamplePlayers.clear();
    // Left of the origin the click figure, right of it the one not to tap.
    for (ExamplePlayer* p :
         {Place(ExamplePlayerClickTemplate, -kFigureOffset, ExamplePlayerType::Click),
          Place(ExamplePlayerDontClickTemplate, kFigureOffset, ExamplePlayerType::DontClick)})
        ExamplePlayers.emplace_back(p);
    // On a second Build the old stats let go of this level first, so only the new ones can call
    // LevelEnd.
    if (CurrentExampleLevelStats && statsToken_)
        CurrentExampleLevelStats->OnLevelEnd.Remove(statsToken_);
    // The count is 1 because one click figure is placed: its death takes the count from 1 to 0,
    // which completes the level.
    CurrentExampleLevelStats = std::make_shared<ExampleLevelStats>(1);
    statsToken_ = CurrentExampleLevelStats->OnLevelEnd.Add(
        this, std::function<void(LevelEndStatus)>([this](LevelEndStatus s) { LevelEnd(s); }));
}

void ExampleLevel::Activate() {
    BaseLevel::Activate();
}

void ExampleLevel::OnDie(ExamplePlayerType playerType) {
    if (CurrentExampleLevelStats) CurrentExampleLevelStats->OnEnemyDied(playerType);
}

void ExampleLevel::UnLoad() {
    // Listeners go first, so a figure dying while the base class unloads cannot end the level.
    StopListening();
    BaseLevel::UnLoad();
}

void ExampleLevel::Update() {
    if (!IsActive || !platform::Input::GetMouseButtonDown(0)) return;
    const glm::vec2 at = platform::Input::mousePosition();
    // A scene without an event system has no control to claim the press, so it goes on to the
    // figures.
    if (auto* events = platform::EventSystem::current();
        events && events->IsPointerOverGameObject())
        return;
    const std::vector<platform::Camera*> cameras = platform::Camera::allCameras();
    if (cameras.empty()) return;
    platform::PhysicsClick::ClickAt(cameras.back()->ScreenPointToRay(glm::vec3(at, 0.0f)));
}

}  // namespace Zanfor

MAKIRUN_LINT_CHECK(&Zanfor::CheckExampleLevels)
