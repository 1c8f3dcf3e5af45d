// Random play on the real game and server: touches, drags, double presses, typing, suspends and restarts, until a
// fault or the end of the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/file.h"

namespace gm {

struct SoakOptions {
    std::uint64_t seed = 1;
    std::string from = "early";  ///< A home of `soakHomes()`, or "empty".
    std::int64_t touches = 0;    ///< 0 is no limit.
    double minutes = 0;          ///< 0 is no limit.
    /// Touches in a row that change nothing a player sees before the screen counts as one with no way out.
    int stuckAfter = 400;
};

struct SoakResult {
    std::int64_t touches = 0;
    std::optional<std::string> failure;  ///< Why it stopped early.
};

/// The folder of the early, middle and late homes, each holding a save.
Path soakHomes();

/// Prints a line a minute. Counts into `result` as it goes, so that a crash can still tell how far it came. Throws
/// only for options that make no run.
void soak(const SoakOptions& options, SoakResult& result);

}  // namespace gm
