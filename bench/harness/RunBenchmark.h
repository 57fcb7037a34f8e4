// RunBenchmark: the run's second phase at a given chain length, for the benchmark program and
// `makirun --headless --bench`: the runner sways along a straight track at play speed with the
// whole chain following it, every piece re-aiming its follow tween each frame.
#pragma once

#include <string>
#include <vector>

#include "platform/time/FrameLoop.h"
#include "run/PlayerController.h"

namespace Zanfor {

class RunBenchmark {
public:
    struct Samples {
        std::vector<double> total, physics, update, scheduled, tweens, late;
        void Reserve(size_t n);
        void Add(const platform::FrameProfile& p);
    };

    // A level with a runner under way in its second phase and `n` pieces in its chain.
    static PlayerController& BuildLevel(int n);
    // Fresh engine, the level, warm-up frames until pools and lists are steady.
    static void Prepare(int n);
    // One frame of the finger swaying the runner across the band.
    static void Frame();
    static double Percentile(std::vector<double> v, double q);
    // allocsPerFrame < 0 leaves the allocation count out.
    static std::string Report(int n, const Samples& s, double allocsPerFrame);
    static void Finish();
    // The headless report of makirun --headless --bench: chains of 10, 100 and 1000 pieces,
    // `frames` steady frames each, per-phase percentiles (allocations are counted by bench_run).
    static int RunAll(int frames);

private:
    static inline long frame_ = 0;
};

}  // namespace Zanfor
