#include "battle/rules/grid.h"

#include <cmath>
#include <numbers>

#include "base/number.h"

namespace gm {

double straightDistance(Cell from, Cell to) {
    return std::hypot(to.x - from.x, to.y - from.y);
}

int gridDistance(Cell from, Cell to) {
    return std::abs(to.x - from.x) + std::abs(to.y - from.y);
}

double angleBetween(Cell from, Cell to) {
    if (from == to) return 0;
    // y grows downward, so the usual counter-clockwise angle of the screen's mirror image is clockwise here.
    const double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

Cell turned(Cell offset, double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    return {toInt(roundHalfUp(offset.x * cosine - offset.y * sine)),
            toInt(roundHalfUp(offset.x * sine + offset.y * cosine))};
}

}  // namespace gm
