/*
 * Drives the level through the game's states, which reach it by the subscriptions made in Init.
 * MAIN_MENU unloads the old level, picks a template by level number, instantiates, checks and
 * builds it; PLAY activates it. A refused template leaves CurrentLevel null and its reason in
 * g_refusal, and the methods that use the level pass over a null one. When a level ends, its
 * result goes back to the game manager as an end state.
 */
#include "core/LevelManager.h"

#include <filesystem>

#include "core/GameHooks.h"
#include "core/GameManager.h"
#include "engine/app/Debug.h"
#include "engine/app/LaunchOptions.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLint.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "engine/time/Engine.h"

MAKIRUN_COMPONENT(Zanfor::LevelManager, "LevelManager")

namespace Zanfor {

void LevelManager::Describe(engine::TypeBuilder<LevelManager>& t) {
    t.Field("StartingLevels", &LevelManager::StartingLevels)
        .Field("LoopLevels", &LevelManager::LoopLevels);
    t.Field("CurrentLevel", &LevelManager::CurrentLevel)
        .Field("LevelIndex", &LevelManager::LevelIndex);
    t.Field("_startingLevels", &LevelManager::_startingLevels)
        .Field("sushiIndex", &LevelManager::sushiIndex);
    t.Field("roadMaterial", &LevelManager::roadMaterial).Field("colors", &LevelManager::colors);
}

void LevelManager::Init() {
    GameManager& gm = GameManager::Instance();
    gm.OnStateChanged.Add(this, &LevelManager::OnGameStateChanged);
    gm.StatsLoaded.Add(this, &LevelManager::OnStatsLoaded);
    BaseLevel::OnLevelEnd().Add(this, &LevelManager::OnLevelEnded);
}

// Only the number is taken here; the template is chosen at the next MAIN_MENU, so the stats have
// to arrive before that change. From then on LevelIndex is the live number, and the save file is
// written from it.
void LevelManager::OnStatsLoaded(std::shared_ptr<PlayerStats> stats) {
    LevelIndex = stats->LevelId;
}

void LevelManager::OnGameStateChanged(GameState gameState) {
    if (gameState == GameState::PLAY) {
        ActivateCurrentLevel();
    } else if (gameState == GameState::MAIN_MENU) {
        SetCurrentLevel();
        if (BaseLevel* level = CurrentLevel.Get()) level->Build();
    }
}

namespace {
// A level file given on the command line replaces the authored lists (test fixtures).
std::shared_ptr<engine::Prefab> CommandLineLevel() {
    static std::shared_ptr<engine::Prefab> cached;
    static std::filesystem::path cachedPath;
    const auto& path = engine::LaunchOptions::levelFile;
    if (path.empty()) return nullptr;
    // A level file may bring templates of its own in a "prefabs" folder beside it (test
    // fixtures); the shipped content keeps its names. The asset database may have been emptied
    // since the last level (an engine reset), so they are looked for every time.
    std::error_code ec;
    const std::filesystem::path own = path.parent_path() / "prefabs";
    // With the error code passed in, a missing folder reads as "not a directory" and throws
    // nothing, so a level file without templates of its own simply goes on.
    if (std::filesystem::is_directory(own, ec)) {
        auto& db = engine::AssetDatabase::Instance();
        for (const auto& entry : std::filesystem::directory_iterator(own, ec)) {
            if (entry.path().extension() != ".json") continue;
            if (db.Find<engine::Prefab>(entry.path().stem().string())) continue;
            db.Add(engine::ContentLoader::LoadPrefabFile(entry.path(), entry.path().string()));
        }
    }
    // The parsed level is kept until the path changes, so an edit to the same file during a
    // session is not picked up. The path is stored after the load: if loading throws, the next
    // call tries again.
    if (!cached || cachedPath != path) {
        cached = engine::ContentLoader::LoadPrefabFile(path, path.string());
        cachedPath = path;
    }
    return cached;
}
}  // namespace

namespace {
std::string g_refusal;
// The constant exists for its side effect: the comma expression registers the hook during static
// initialisation, then yields true.
[[maybe_unused]] const bool g_refusalResetHooked =
    (engine::Engine::AddResetHook(+[] { g_refusal.clear(); }), true);

void Refuse(const std::string& file, const std::string& fault) {
    g_refusal = fmt::format("level {} refused: {}", file, fault);
    engine::Debug::Alert(fmt::format("level manager : {}", g_refusal));
}
}  // namespace

const std::string& LevelManager::Refusal() {
    return g_refusal;
}

// The old level is unloaded before the new one is known to be usable. Each refusal below therefore
// sets CurrentLevel to null, so that it does not stay on a level already unloaded.
void LevelManager::SetCurrentLevel() {
    UnLoadCurrentLevel();
    g_refusal.clear();
    std::shared_ptr<engine::Prefab> chosen;
    try {
        chosen = CommandLineLevel();
    } catch (const std::exception& e) {
        Refuse(engine::LaunchOptions::levelFile.string(), e.what());
        CurrentLevel = nullptr;
        return;
    }
    if (!chosen) {
        // The level number comes from the save: any int32 must give a defined answer, so the
        // arithmetic is done in 64 bits.
        const int64_t level = LevelIndex;
        // With _startingLevels at 6, levels 1 to 6 come from StartingLevels and level 7 onwards
        // from LoopLevels.
        auto* list = level < int64_t{_startingLevels} + 1 ? &StartingLevels : &LoopLevels;
        // An empty list has no level to give; the other list is better than no level at all.
        if (list->empty()) list = list == &StartingLevels ? &LoopLevels : &StartingLevels;
        if (list->empty()) {
            engine::Debug::LogError("level manager : no level templates are authored");
            CurrentLevel = nullptr;
            return;
        }
        const int64_t count = static_cast<int64_t>(list->size());
        // The full level number is used for both lists, so the loop list need not begin at its
        // first entry: level 7 with four loop templates gives (7 - 1) % 4 = 2, the third one.
        // Level 0 gives -1, which the next step turns into 3, the last one.
        int64_t index = (level - 1) % count;
        // A level number below 1 (a damaged record) must not index before the list.
        if (index < 0) index += count;
        chosen = (*list)[static_cast<size_t>(index)];
    }
    // The level is checked before any of its components wakes: a level the linter would refuse
    // is refused here too, instead of failing half-way through a run.
    engine::Scene& scene = engine::Scene::Current();
    // Each way out from here on has to resume the lifecycle, the exception path included, or the
    // scene would stay suspended.
    scene.SuspendLifecycle();
    engine::GameObject* built = nullptr;
    try {
        built = &engine::Instantiate(*chosen);
    } catch (const std::exception& e) {
        scene.ResumeLifecycle();
        Refuse(chosen->file, e.what());
        CurrentLevel = nullptr;
        return;
    }
    engine::GameObject& go = *built;
    // One entry in faults refuses the level; entries in survivable are logged and the level is
    // still played.
    std::vector<std::string> faults, survivable;
    engine::ContentLint::CheckObject(go, chosen->file, faults, &survivable);
    for (const auto& fault : survivable)
        engine::Debug::LogError(fmt::format("level manager : {}", fault));
    if (!faults.empty()) {
        for (const auto& fault : faults)
            engine::Debug::LogError(fmt::format("level manager : {}", fault));
        engine::Debug::LogError(
            fmt::format("level manager : level template \"{}\" refused", chosen->name));
        // All faults are in the log by now; the first one stands as the reason that Refusal()
        // returns.
        Refuse(chosen->file, faults.front());
        // Destroyed while the lifecycle is still suspended, so that nothing of the refused level
        // is left to wake on resuming.
        scene.DestroyImmediate(&go);
        scene.ResumeLifecycle();
        CurrentLevel = nullptr;
        return;
    }
    scene.ResumeLifecycle();
    BaseLevel* level = go.GetComponent<BaseLevel>();
    if (!level) {
        Refuse(chosen->file,
               fmt::format("level template \"{}\" has no level component", chosen->name));
        engine::Destroy(go);
        CurrentLevel = nullptr;
        return;
    }
    CurrentLevel = level;
    // The level carries the player's level number, not the template's index, so a repeated loop
    // template still reports its real number. Number and road colour are set before LevelLoaded,
    // so listeners find both in place.
    level->LevelId = LevelIndex;
    SetColors();
    LevelLoaded.Invoke(level);
}

void LevelManager::BuildCurrentLevel() {
    if (BaseLevel* level = CurrentLevel.Get()) level->Build();
}

void LevelManager::ActivateCurrentLevel() {
    BaseLevel* level = CurrentLevel.Get();
    if (!level) return;
    level->Activate();
    GameHooks::LevelStarted()(level->LevelId);
}

void LevelManager::UnLoadCurrentLevel() {
    if (BaseLevel* level = CurrentLevel.Get()) level->UnLoad();
}

// The bands repeat every 25 levels: 30 leaves 5 and gives band 0, 31 leaves 6 and gives band 1, 49
// leaves 24 and gives band 4. Multiples of 25 leave 0 and fall in band 0. A negative remainder, as
// from level -3, gives -1.
int LevelManager::BandOf(int32_t levelIndex) {
    const int r = levelIndex % 25;
    if (r < 0) return -1;
    if (r <= 5) return 0;
    if (r <= 10) return 1;
    if (r <= 15) return 2;
    if (r <= 20) return 3;
    return 4;
}

void LevelManager::SetColors() {
    const int band = BandOf(LevelIndex);
    if (band < 0) return;
    // Set before the colour is looked up, so the band still counts when no colour is authored for
    // it. A negative band has returned above and leaves both index and tint as they were.
    sushiIndex = band;
    if (band >= static_cast<int>(colors.size())) {
        engine::Debug::LogError(fmt::format(
            "level manager : no road colour for band {} ({} authored)", band, colors.size()));
        return;
    }
    if (roadMaterial) roadMaterial->color = colors[static_cast<size_t>(band)];
}

// The hooks fire only for Complete and Fail and need a live level, while the game manager is told
// in every case. Any status other than Complete reaches it as END_GAME_FAIL.
void LevelManager::OnLevelEnded(LevelEndStatus endStatus, int32_t) {
    engine::Debug::Log("level manager : level ended.");
    BaseLevel* level = CurrentLevel.Get();
    if (level) {
        if (endStatus == LevelEndStatus::Complete)
            GameHooks::LevelCompleted()(level->LevelId);
        else if (endStatus == LevelEndStatus::Fail)
            GameHooks::LevelFailed()(level->LevelId);
    }
    GameManager::Instance().OnLevelEndedState(endStatus == LevelEndStatus::Complete
                                                  ? GameState::END_GAME_COMPLETE
                                                  : GameState::END_GAME_FAIL);
}

}  // namespace Zanfor
