// A full save as the game makes it (record from the managers, serialise, atomic replace), and
// its percentiles: levels pay out piece by piece and each payment saves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveLoadManager.h"
#include "economy/CurrencyManager.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"

namespace {

void BM_SaveLoadManagerSave(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "makirun-bench-save";
    fs::create_directories(dir);
    // Set before content and scene load, so whatever goes through DataFolder from here on uses the
    // temporary folder, which is removed at the end.
    engine::DataFolder::SetOverride(dir);
    engine::Engine::Reset();
    engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
    engine::SceneManager::Instance().LoadScene(0);
    engine::FrameLoop::Instance().Frame(1.0f / 60.0f);
    std::vector<double> us;
    int32_t i = 0;
    for (auto _ : state) {
        // A new balance each pass, so no two saves in a row hold the same record.
        Zanfor::CurrencyManager::Instance().balance = ++i;
        const auto t0 = std::chrono::steady_clock::now();
        Zanfor::SaveLoadManager::Save();
        // The elapsed time is worked out before push_back runs, so growth of the vector never
        // enters a sample, though it does count in the benchmark's own time.
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(us.begin(), us.end());
    // Indexes into the sorted samples: with 200 of them, p50 is number 100 and p99 number 198,
    // counted from 0. Both stay below the size for any count above zero.
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    engine::Engine::Reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveLoadManagerSave)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
