#include "flitter/flitter_stage.h"

#include <algorithm>
#include <cmath>

namespace gm::flitter {
namespace {

// y grows downward: the gap may stand 130 units above the middle and 160 below it.
constexpr int GAP_ABOVE_MIDDLE = 130;
constexpr int GAP_BELOW_MIDDLE = 160;
constexpr double MOST_TILT = 10;

}  // namespace

GapRange gapRange(double screenHeight, double offset) {
    const int middle = static_cast<int>(std::floor((screenHeight - offset) / 2));
    return {middle - GAP_ABOVE_MIDDLE, middle + GAP_BELOW_MIDDLE};
}

double tiltAfter(double rotation, bool hasRisen) {
    if (hasRisen) {
        --rotation;
    } else {
        rotation = std::max(rotation, 0.0) + 1;
    }
    return std::clamp(rotation, -MOST_TILT, MOST_TILT);
}

}  // namespace gm::flitter
