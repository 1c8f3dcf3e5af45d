// The earlier form of the grid path search, kept beside the one in use: a step costs 10, nodes are found by scanning
// the lists, and a search that succeeds says what it cost.
#pragma once

#include <functional>

#include "battle/rules/path_finder.h"

namespace gm {

/// What a search did, and how long it took in real time.
struct SearchCounters {
    int opened = 0, closed = 0, largestOpen = 0, passes = 0, sorts = 0;
    double longestPassMs = 0, popMs = 0, searchMs = 0;

    std::string text() const;
};

/// The goal first and the start last, as aStarPath gives them; nothing when the goal cannot be reached. A search that
/// succeeds writes its counters to the console.
std::optional<CellPath> astar_path_backup_20201028(Cell start, Cell goal, int w, int h, const BlockTest& isBlocked = {},
                                                   const std::function<void(std::string_view line)>& console = {});

}  // namespace gm
