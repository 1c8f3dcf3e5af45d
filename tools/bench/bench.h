// What a benchmark reports to the table of scripts/bench: the figure that it is judged by and the bound that it
// must keep. Without a figure of its own, a benchmark is judged by the real time of one iteration, in milliseconds.
//
// Each topic has a file of its own in this folder, which registers its benchmarks with BENCHMARK and links with the
// whole game, so a benchmark may run the real game headless as the tests do.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

namespace gm::bench {

/// Names of the counters that carry the figure and its bounds to the table.
inline constexpr std::string_view FIGURE = "figure", AT_MOST = "at_most", AT_LEAST = "at_least";

inline void keepAtMost(benchmark::State& state, double bound) {
    state.counters[std::string(AT_MOST)] = bound;
}
inline void keepAtLeast(benchmark::State& state, double bound) {
    state.counters[std::string(AT_LEAST)] = bound;
}
/// Judges the benchmark by this figure, such as a 99th percentile or a speed against real time, in place of its time.
/// `unit` is shown beside it.
inline void reportFigure(benchmark::State& state, double figure, std::string_view unit) {
    state.counters[std::string(FIGURE)] = figure;
    state.SetLabel(std::string(unit));
}

/// Times each iteration on its own, for figures such as a 99th percentile.
class Stopwatch {
public:
    void start() { started_ = Clock::now(); }
    void stop() { samples_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started_).count()); }
    /// In milliseconds; 0 without samples.
    double percentile(double percent) {
        if (samples_.empty()) return 0;
        const auto rank = static_cast<std::size_t>(percent / 100 * static_cast<double>(samples_.size() - 1));
        std::nth_element(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(rank), samples_.end());
        return samples_[rank];
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point started_;
    std::vector<double> samples_;
};

}  // namespace gm::bench
