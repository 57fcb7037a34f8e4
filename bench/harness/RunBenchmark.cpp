/*
 * Sets up two workloads, a run with a chain of n pieces and the opened shop menu, steps them at a
 * fixed 1/60 s and prints percentiles of the profiled phases. RunAll drives both. A run goes
 * through Prepare, then Frame and Samples::Add for each measured frame, then Report and Finish;
 * the menu has its own set of the same steps. Both preparations begin with an engine reset, load
 * the content before anything is built from it, and throw when the scene to be measured is not
 * shown. The frame counter and the menu's data folder are static, so one workload is live at a
 * time.
 */
#include "bench/harness/RunBenchmark.h"

#include <fmt/format.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "core/BaseLevel.h"
#include "core/GameManager.h"
#include "economy/CurrencyManager.h"
#include "engine/app/LaunchOptions.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "run/CarriageController.h"
#include "run/Piece.h"
#include "screens/GameUI.h"
#include "screens/MainMenuUI.h"
#include "screens/shop/SushiShopManager.h"

namespace Zanfor {

using namespace engine;

namespace {

// The collider belongs to `go`. BuildLevel keeps the reference to the head's box to pass it to
// OnTriggerEnter later.
engine::BoxCollider& Trigger(GameObject& go, glm::vec3 size) {
    auto& box = go.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return box;
}

}  // namespace

// Wires the level's components by hand instead of loading a prefab, and steps the engine by one
// frame on the way. With n = 0 the chain holds just the head.
PlayerController& RunBenchmark::BuildLevel(int n) {
    GameObject& levelGo = CreateGameObject("BenchLevel");
    auto& level = levelGo.AddComponent<Zanfor::LevelController>();
    GameObject& track = CreateGameObject("Track", &levelGo.transform());
    auto& spline = track.AddComponent<SplinePath>();
    // Two points make a straight path of 200000 units toward negative z, so no bend affects the
    // frames and the end is far off.
    spline.SetPoints({SplinePoint{{0, 0, 0}}, SplinePoint{{0, 0, -200000}}});

    GameObject& runnerGo = CreateGameObject("Runner", &levelGo.transform());
    runnerGo.tag = "Player";
    auto& follower = runnerGo.AddComponent<SplineFollower>();
    follower.spline = &spline;
    follower.followSpeed = 0;
    follower.offsets = {SplineOffsetKey{}, SplineOffsetKey{}};
    Trigger(runnerGo, {1, 2, 1});
    auto& runner = runnerGo.AddComponent<Zanfor::PlayerController>();
    runner.follower = &follower;
    runner._playerSpeed = 10;
    level.playerController = &runner;

    GameObject& hand = CreateGameObject("Hand", &runnerGo.transform());
    GameObject& headGo = CreateGameObject("Player", &hand.transform());
    auto& head = headGo.AddComponent<Zanfor::Piece>();
    head.firstPiece = true;
    BoxCollider& headBox = Trigger(headGo, {1, 1, 1});
    GameObject& chainGo = CreateGameObject("Chain", &runnerGo.transform());
    // Half a turn about y points the chain's local z opposite to the runner's.
    chainGo.transform().SetLocalEulerAngles({0, 180, 0});
    auto& chain = chainGo.AddComponent<Zanfor::CarriageController>();
    chain.pieces.emplace_back(&head);
    chain.lerpRatio = 0.1f;

    std::vector<Zanfor::Piece*> pieces;
    for (int i = 0; i < n; ++i) {
        GameObject& go = CreateGameObject("Piece", &levelGo.transform());
        // Waiting pieces stand at z = 2.0, 3.2, 4.4 and so on, away from the track, which runs
        // toward negative z. A step of 1.2 against boxes of 0.9 leaves a gap of 0.3, so neighbours
        // do not touch.
        go.transform().SetPosition({0, 1, 2.0f + 1.2f * static_cast<float>(i)});
        auto& p = go.AddComponent<Zanfor::Piece>();
        Trigger(go, {0.9f, 0.9f, 0.9f});
        // The look a piece carries: one set with its level variant and topping children.
        GameObject& set = CreateGameObject("Set01", &go.transform());
        GameObject& variant = CreateGameObject("Level0", &set.transform());
        for (const char* child : {"Body", "Sesame", "BlackCumin", "Wasabi", "Caviar"})
            CreateGameObject(child, &variant.transform());
        p.sushiSets.emplace_back(&set);
        pieces.push_back(&p);
    }
    auto& loop = FrameLoop::Instance();
    loop.Frame(1.0f / 60.0f);  // first frames: every Start runs
    // The trigger is called directly with the head's box, so joining does not wait for a physics
    // contact and follows the order of creation.
    for (Zanfor::Piece* p : pieces) {
        p->canCollectible = true;
        p->OnTriggerEnter(headBox);
    }
    // This comes after the first frame for the reason given in GameManager::LevelReadyToStart: a
    // runner that sets off before it has read its speed never moves.
    runner.StartMoving();
    runner.MoveActivate();
    return runner;
}

// Needs the content loaded, since the prefab comes from the asset database. The screen is placed
// under a canvas made here, and the scene owns what the returned reference points to.
GameUI& RunBenchmark::BuildHud() {
    CreateGameObject("EventSystem").AddComponent<EventSystem>();
    GameObject& canvas = CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    const auto prefab = AssetDatabase::Instance().Find<Prefab>("GameUI");
    if (!prefab) throw std::runtime_error("bench: the content has no GameUI prefab");
    auto* hud = Instantiate(*prefab, &canvas.transform()).GetComponent<GameUI>();
    if (!hud) throw std::runtime_error("bench: the GameUI prefab has no GameUI screen");
    hud->Init();
    hud->Activate();
    hud->SetLevelText(1);
    return *hud;
}

// Raises the event alone; the manager's own balance is not assigned here.
void RunBenchmark::ChangeBalance(int32_t amount) {
    CurrencyManager::Instance().BalanceChanged.Invoke(amount);
}

// Takes the room for n frames up front, so Add does not reallocate between measured frames. The
// loop goes over pointers because a list of the vectors themselves would hold copies.
void RunBenchmark::Samples::Reserve(size_t n) {
    for (auto* v : {&total, &physics, &update, &scheduled, &tweens, &late}) v->reserve(n);
}

void RunBenchmark::Samples::Add(const FrameProfile& p) {
    total.push_back(p.total);
    physics.push_back(p.physics);
    update.push_back(p.update);
    scheduled.push_back(p.scheduled);
    tweens.push_back(p.tweens);
    late.push_back(p.lateUpdate);
}

// Sorts its own copy, so the caller's samples keep frame order. The index is cut down, not
// rounded: for 10 values and q = 0.99 it is 0.99 * 9 = 8.91, so 8, the second largest. q must lie
// in 0 to 1; an empty list gives 0.
double RunBenchmark::Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

void RunBenchmark::Prepare(int n, const std::filesystem::path& contentDir) {
    Engine::Reset();
    Screen::width = 1080;
    Screen::height = 1920;
    FontMetrics::SetFontFolder(contentDir / "fonts");
    ContentLoader::LoadAll(contentDir);
    // The capacity GameManager::Start asks for; neither BuildLevel nor BuildHud adds a GameManager
    // that would do it.
    Tweens::SetCapacity(500, 20);
    BuildLevel(n);
    GameUI& hud = BuildHud();
    // Sent after BuildHud so that the HUD is there to receive it; the check below expects this
    // same 100.
    ChangeBalance(100);
    // The finger stays down until Finish lifts it, so the moves fed by Frame are a drag.
    Input::FeedPointerDown({540, 960});
    frame_ = 0;
    // Joins settle, pools and lists reach their steady size, the HUD fades in and pops once.
    for (int i = 0; i < 240; ++i) Frame();
    // What is measured is a run under a HUD that is shown and follows the balance.
    if (!hud.canvasGroup || hud.canvasGroup->alpha < 1.0f || !hud.balanceText ||
        hud.balanceText->text != "100")
        throw std::runtime_error("bench: the HUD is not shown with the balance");
}

// The finger swings between x = 240 and x = 840 about the middle of the 1080 wide screen, one
// swing taking about 126 frames (2 pi / 0.05). The move is fed before the frame is stepped, so
// that frame handles it.
void RunBenchmark::Frame() {
    const float x = 540.0f + 300.0f * std::sin(static_cast<float>(frame_) * 0.05f);
    Input::FeedPointerMove({x, 960});
    ++frame_;
    FrameLoop::Instance().Frame(1.0f / 60.0f);
}

// Each Percentile call copies and sorts a list, so this belongs after the measured frames. Values
// are printed unscaled as microseconds, and "routines" is the scheduled phase.
std::string RunBenchmark::Report(int n, const Samples& s, double allocs) {
    return fmt::format(
        "chain {:4}: frame p50 {:7.1f} us p90 {:7.1f} p99 {:7.1f} | physics p50 {:6.1f} p99 "
        "{:6.1f} | "
        "update p50 {:6.1f} p99 {:6.1f} | routines p50 {:5.1f} | tweens p50 {:6.1f} p99 {:6.1f} | "
        "late p50 {:5.1f}{}",
        n, Percentile(s.total, 0.5), Percentile(s.total, 0.9), Percentile(s.total, 0.99),
        Percentile(s.physics, 0.5), Percentile(s.physics, 0.99), Percentile(s.update, 0.5),
        Percentile(s.update, 0.99), Percentile(s.scheduled, 0.5), Percentile(s.tweens, 0.5),
        Percentile(s.tweens, 0.99), Percentile(s.late, 0.5),
        allocs >= 0 ? fmt::format(" | allocs/frame {:.3g}", allocs) : std::string());
}

// Zero frames print zeros, but a negative count would turn into a huge size in Reserve. Failures
// leave as exceptions from the preparations; the return value is 0 otherwise.
int RunBenchmark::RunAll(int frames, const std::filesystem::path& contentDir) {
    auto run = [&](int n, bool balanceChanges) {
        Prepare(n, contentDir);
        Samples s;
        s.Reserve(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            // Frames 0, 10 and 20 send 100, 110 and 120. The change goes out before Frame, so the
            // update it causes in that frame is part of the sample.
            if (balanceChanges && i % kBalanceEvery == 0) ChangeBalance(100 + i);
            Frame();
            s.Add(FrameLoop::Instance().LastProfile());
        }
        const std::string changes =
            balanceChanges ? fmt::format(" | balance changing every {}th frame", kBalanceEvery)
                           : std::string();
        std::printf("%s%s\n", Report(n, s, -1.0).c_str(), changes.c_str());
        Finish();
    };
    for (int n : {10, 100, 1000}) run(n, false);
    run(100, true);

    PrepareShopMenu(contentDir);
    Samples s;
    s.Reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        MenuFrame();
        s.Add(FrameLoop::Instance().LastProfile());
    }
    std::printf("%s\n", MenuReport(s, -1.0).c_str());
    FinishShopMenu();
    return 0;
}

void RunBenchmark::PrepareShopMenu(const std::filesystem::path& contentDir) {
    Engine::Reset();
    Screen::width = 1080;
    Screen::height = 1920;
    LaunchOptions::headless = true;
    // The process id keeps benchmarks running at the same time in separate folders.
    menuData_ =
        std::filesystem::temp_directory_path() / fmt::format("makirun-bench-menu-{}", ::getpid());
    // Clears what an earlier process with the same id may have left, so the game finds no save and
    // starts as a new player. The override must be in place before the scene loads.
    std::filesystem::remove_all(menuData_);
    std::filesystem::create_directories(menuData_);
    DataFolder::SetOverride(menuData_);
    FontMetrics::SetFontFolder(contentDir / "fonts");
    ContentLoader::LoadAll(contentDir);
    auto& scenes = SceneManager::Instance();
    const auto& list = scenes.BuildList();
    const auto game = std::find(list.begin(), list.end(), "game");
    if (game == list.end()) throw std::runtime_error("bench: no \"game\" scene in the build list");
    scenes.LoadScene(static_cast<int>(game - list.begin()));
    auto& loop = FrameLoop::Instance();
    // Allows up to 600 frames, 10 s of game time, and stops at the first one that ends in the main
    // menu. The manager is looked up anew each time because it may not exist yet.
    for (int i = 0; i < 600; ++i) {
        loop.Frame(1.0f / 60.0f);
        const GameManager* gm = FindObjectOfType<GameManager>();
        if (gm && gm->CurrentGameState() == GameState::MAIN_MENU) break;
    }
    const GameManager* gm = FindObjectOfType<GameManager>();
    if (!gm || gm->CurrentGameState() != GameState::MAIN_MENU)
        throw std::runtime_error("bench: the game did not reach its main menu");
    MainMenuUI* menu = FindObjectOfType<MainMenuUI>();
    if (!menu) throw std::runtime_error("bench: the game scene has no main menu");
    menu->ShowShop();
    // The menu fades in, the shop's sheet and display settle, pools reach their steady size.
    for (int i = 0; i < 240; ++i) MenuFrame();
    const SushiShopManager* shop = FindObjectOfType<SushiShopManager>();
    // A missing shop and a camera that is inactive, itself or through a parent, both end in the
    // throw below.
    const GameObject* camera = shop ? shop->shopCamera.Get() : nullptr;
    if (!camera || !camera->activeInHierarchy())
        throw std::runtime_error("bench: the shop's 3D display is not shown");
}

void RunBenchmark::MenuFrame() {
    FrameLoop::Instance().Frame(1.0f / 60.0f);
}

std::string RunBenchmark::MenuReport(const Samples& s, double allocs) {
    return fmt::format(
        "shop menu:  frame p50 {:7.1f} us p90 {:7.1f} p99 {:7.1f} | physics p50 {:6.1f} | "
        "update p50 {:6.1f} | tweens p50 {:6.1f} | late p50 {:5.1f}{}",
        Percentile(s.total, 0.5), Percentile(s.total, 0.9), Percentile(s.total, 0.99),
        Percentile(s.physics, 0.5), Percentile(s.update, 0.5), Percentile(s.tweens, 0.5),
        Percentile(s.late, 0.5),
        allocs >= 0 ? fmt::format(" | allocs/frame {:.3g}", allocs) : std::string());
}

// The engine is reset while the override still holds, so a write during teardown would go to the
// temporary folder. The error code overload keeps a failed removal from throwing once the report
// is printed.
void RunBenchmark::FinishShopMenu() {
    Engine::Reset();
    DataFolder::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(menuData_, ignored);
}

void RunBenchmark::Finish() {
    Input::FeedPointerUp({540, 960});
    Engine::Reset();
}

}  // namespace Zanfor
