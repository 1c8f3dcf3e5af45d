// Runs the benchmarks and prints one table: each figure beside the bound that it must keep. Exits with 1 when a
// figure misses its bound, unless --ignore-bounds is given (for builds whose speed means nothing, such as those
// with sanitizers).
#include <fmt/core.h>

#include <cstring>
#include <optional>
#include <vector>

#include "bench.h"

namespace gm::bench {
namespace {

constexpr std::string_view IGNORE_BOUNDS = "--ignore-bounds";

// Brings a benchmark's time to the table's unit whatever unit it was registered with: 2500
// microseconds become 2.5.
double toMilliseconds(double time, benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond: return time / 1e6;
        case benchmark::kMicrosecond: return time / 1e3;
        case benchmark::kMillisecond: return time;
        case benchmark::kSecond: return time * 1e3;
    }
    return time;
}

// Empty when the benchmark never set the counter, which keeps a missing bound apart from a bound
// of 0.
std::optional<double> counter(const benchmark::BenchmarkReporter::Run& run, std::string_view name) {
    const auto found = run.counters.find(std::string(name));
    if (found == run.counters.end()) return {};
    return found->second.value;
}

// The library hands finished runs to ReportRuns, which prints a row for each and remembers across
// all calls whether one missed its bound or failed. That memory is never reset, and main reads it
// after the last run to choose the exit code.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override {
        fmt::print("{:<36} {:>32} {:>14}\n", "benchmark", "figure", "bound");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates over repetitions, such as a mean, are left out; only measured runs are
            // judged.
            if (run.run_type != Run::RT_Iteration) continue;
            if (run.error_occurred) {
                fmt::print("{:<36} failed: {}\n", run.benchmark_name(), run.error_message);
                // A benchmark that stopped with an error counts as a missed bound, so it cannot
                // pass unnoticed.
                isWithinBounds_ = false;
                continue;
            }
            const std::optional<double> own = counter(run, FIGURE);
            const double figure = own.value_or(toMilliseconds(run.GetAdjustedRealTime(), run.time_unit));
            const std::string unit = own ? run.report_label : "ms";
            std::string bound = "", verdict = "";
            // An upper bound wins if both are set, and a figure equal to its bound passes. With
            // at_most 0.5, a figure of 0.62 gives TOO SLOW. Without a bound the verdict stays
            // empty and the run passes.
            if (const std::optional<double> most = counter(run, AT_MOST)) {
                bound = fmt::format("at most {:g}", *most);
                verdict = figure <= *most ? "ok" : "TOO SLOW";
            } else if (const std::optional<double> least = counter(run, AT_LEAST)) {
                bound = fmt::format("at least {:g}", *least);
                verdict = figure >= *least ? "ok" : "TOO SLOW";
            }
            if (verdict == "TOO SLOW") isWithinBounds_ = false;
            fmt::print("{:<36} {:>10.3f} {:<21} {:>14}  {}\n", run.benchmark_name(), figure, unit, bound, verdict);
        }
        // Shows the rows at once even when stdout is a buffered pipe, while later benchmarks still
        // run.
        std::fflush(stdout);
    }

    bool isWithinBounds() const { return isWithinBounds_; }

private:
    bool isWithinBounds_ = true;
};

}  // namespace
}  // namespace gm::bench

// Takes out its own flag before the library sees the arguments, since the library would report it
// as unrecognized and the program would exit with 2.
int main(int argc, char** argv) {
    bool ignoreBounds = false;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (argv[i] == gm::bench::IGNORE_BOUNDS) {
            ignoreBounds = true;
        } else {
            arguments.push_back(argv[i]);
        }
    }
    // Initialize removes the flags that it knows and lowers this count, so whatever remains after
    // the program's name is unknown.
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;
    gm::bench::TableReporter table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return table.isWithinBounds() || ignoreBounds ? 0 : 1;
}
