// PeerTimes: runs a program's benchmarks with the usual console output and keeps each one's
// adjusted real time by name, so that main can print a figure beside its peer from the same run
// (the ratio is what holds on a busy machine, not either time alone).
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

class PeerTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for them all; the spreads (stddev, cv) are no time.
        for (const Run& r : runs)
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name == "median")
                times_.emplace_back(r.benchmark_name(), r.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    // The last time of the benchmark whose name starts with `prefix` (with repetitions, their
    // median), in its own unit; 0 when it did not run (filtered out).
    double Of(std::string_view prefix) const {
        double t = 0.0;
        for (const auto& [name, time] : times_)
            if (std::string_view(name).substr(0, prefix.size()) == prefix) t = time;
        return t;
    }
    // Initialises the library from the command line, runs what it selects and shuts it down.
    void RunAll(int& argc, char** argv) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
    }

private:
    std::vector<std::pair<std::string, double>> times_;
};

}  // namespace bench
