// The game's memory, in a process of its own (bench_memory) that plays battle after battle, drawn on the software
// renderer at 720 x 1280: its peak, and how far that peak still grows between the early battles and the late ones.
#include <fmt/core.h>

#include <optional>
#include <sstream>

#include "base/error.h"
#include "bench.h"
#include "process.h"

namespace gm::bench {
namespace {

constexpr int EARLY = 20, LATE = 200;
constexpr double MOST_PEAK_MIB = 80, MOST_GROWTH_PERCENT = 2, KIB_PER_MIB = 1024;

struct Memory {
    double peakEarly = 0, peakLate = 0, residentEarly = 0, residentLate = 0;
};

/// Both benchmarks read the one run, which takes minutes.
const Memory& measured() {
    static const Memory memory = [] {
        Memory read;
        std::istringstream figures(
            run({(buildFolder() / "bench_memory").string(), std::to_string(EARLY), std::to_string(LATE)}));
        if (!(figures >> read.peakEarly >> read.peakLate >> read.residentEarly >> read.residentLate)) {
            fail("bench_memory printed no figures");
        }
        return read;
    }();
    return memory;
}

void peakMemory(benchmark::State& state) {
    for (auto _ : state) {
        const Memory& memory = measured();
        reportFigure(state, memory.peakLate / KIB_PER_MIB,
                     fmt::format("MiB peak over {} battles ({:.1f} MiB resident at the end)", LATE,
                                 memory.residentLate / KIB_PER_MIB));
    }
    keepAtMost(state, MOST_PEAK_MIB);
}
BENCHMARK(peakMemory)->Name("peak memory, 720 x 1280")->Iterations(1)->Unit(benchmark::kMillisecond);

void peakGrowth(benchmark::State& state) {
    for (auto _ : state) {
        const Memory& memory = measured();
        reportFigure(state, (memory.peakLate / memory.peakEarly - 1) * 100,
                     fmt::format("% more peak after {} battles than after {} (resident {:+.1f} %)", LATE, EARLY,
                                 (memory.residentLate / memory.residentEarly - 1) * 100));
    }
    keepAtMost(state, MOST_GROWTH_PERCENT);
}
BENCHMARK(peakGrowth)->Name("memory growth, 20 to 200 battles")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gm::bench
