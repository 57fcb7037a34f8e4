// RunBenchmark: the run's second phase at a given chain length, for the benchmark program and
// `makirun --headless --bench`: the runner sways along a straight track at play speed with the
// whole chain following it, every piece re-aiming its follow tween each frame, under the game
// scene's HUD (its canvas with the GameUI screen, shown as a run shows it, and the event system
// that routes the finger over it). Steady frames change nothing the HUD shows; a balance change
// reaches the HUD through the currency manager's event, as a payment does, without the save a
// payment writes.
//
// The shop menu: the game scene booted from the content in a fresh data folder (a new player),
// waited into its main menu, and the cosmetic shop opened as its door opens it: the 3D display
// turning under the shop's camera, the shop's sheet on its first tab, the level built behind.
// Nothing is touched while it is measured.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/time/FrameLoop.h"
#include "run/PlayerController.h"

namespace Zanfor {

class GameUI;

class RunBenchmark {
public:
    struct Samples {
        std::vector<double> total, physics, update, scheduled, tweens, late;
        void Reserve(size_t n);
        void Add(const engine::FrameProfile& p);
    };

    // A level with a runner under way in its second phase and `n` pieces in its chain.
    static PlayerController& BuildLevel(int n);
    // The HUD of the game scene from the content's GameUI prefab, shown as when a run starts.
    static GameUI& BuildHud();
    // Fresh engine, the content of `contentDir`, the level and the HUD, warm-up frames until
    // pools and lists are steady and the HUD has faded in.
    static void Prepare(int n, const std::filesystem::path& contentDir);
    // One frame of the finger swaying the runner across the band.
    static void Frame();
    // The balance the HUD shows changes to `amount` before the next frame.
    static void ChangeBalance(int32_t amount);
    static double Percentile(std::vector<double> v, double q);
    // allocsPerFrame < 0 leaves the allocation count out.
    static std::string Report(int n, const Samples& s, double allocsPerFrame);
    static void Finish();

    // Fresh engine, the game scene in its main menu with the cosmetic shop open, warm-up frames.
    static void PrepareShopMenu(const std::filesystem::path& contentDir);
    // One frame of the menu with nothing touched.
    static void MenuFrame();
    static std::string MenuReport(const Samples& s, double allocsPerFrame);
    // Engine reset, the menu's data folder removed.
    static void FinishShopMenu();
    // The headless report of makirun --headless --bench: chains of 10, 100 and 1000 pieces,
    // `frames` steady frames each, then chain 100 with the balance changing every
    // `kBalanceEvery`-th frame; then the shop menu; per-phase percentiles (allocations are
    // counted by bench_run).
    static int RunAll(int frames, const std::filesystem::path& contentDir);
    static constexpr int kBalanceEvery = 10;

private:
    static inline long frame_ = 0;
    static inline std::filesystem::path menuData_;
};

}  // namespace Zanfor
