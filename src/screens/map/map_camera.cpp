/*
 * Tries a grid of map shifts and keeps the one that leaves the fewest points covered, and among
 * equals the shortest. A point counts as covered when it is not wholly on the screen or meets a
 * control. Shifts that would show more empty screen along either axis than the map shows at rest
 * are thrown out before any point is tested.
 */
#include "screens/map/map_camera.h"

#include <algorithm>
#include <cstddef>

namespace gm {
namespace {

/// The search steps in whole pixels of this size, up to half the screen's longer side each way.
constexpr double SHIFT_STEP = 4;

bool isClear(const Box& point, Point shift, const std::vector<Box>& controls, const Box& screen) {
    const Box moved{point.x + shift.x, point.y + shift.y, point.width, point.height};
    // A point flush with the screen's rim still counts as on it.
    if (moved.x < screen.x || moved.y < screen.y || moved.right() > screen.right() || moved.bottom() > screen.bottom())
        return false;
    return std::ranges::none_of(controls, [&](const Box& control) { return !overlapOf(moved, control).isEmpty(); });
}

/// How much of the screen the landscape leaves bare along one axis.
double bare(double from, double to, double screenFrom, double screenTo) {
    // A landscape from -20 to 300 on a screen from 0 to 320 leaves 0 + 20 = 20 bare.
    return std::max(0.0, from - screenFrom) + std::max(0.0, screenTo - to);
}

}  // namespace

Point clearingShift(const std::vector<Box>& points, const std::vector<Box>& controls, const Box& screen,
                    const Box& map) {
    const auto covered = [&](Point shift) {
        return std::ranges::count_if(points,
                                     [&](const Box& point) { return !isClear(point, shift, controls, screen); });
    };
    const std::ptrdiff_t coveredAtRest = covered({0, 0});
    if (coveredAtRest == 0) return {0, 0};

    const double bareX = bare(map.x, map.right(), screen.x, screen.right());
    const double bareY = bare(map.y, map.bottom(), screen.y, screen.bottom());
    // A screen of 320 by 480 gives 480 / 2 / 4 = 60 steps, so shifts from -240 to 240 on both
    // axes.
    const int reach = static_cast<int>(std::max(screen.width, screen.height) / 2 / SHIFT_STEP);
    Point best{0, 0};
    std::ptrdiff_t bestCovered = coveredAtRest;
    double bestDistance = 0;
    for (int stepX = -reach; stepX <= reach; ++stepX) {
        const double dx = stepX * SHIFT_STEP;
        // Bareness across depends on dx alone, so one test here rules out a whole column of
        // shifts.
        if (bare(map.x + dx, map.right() + dx, screen.x, screen.right()) > bareX) continue;
        for (int stepY = -reach; stepY <= reach; ++stepY) {
            const double dy = stepY * SHIFT_STEP;
            if (bare(map.y + dy, map.bottom() + dy, screen.y, screen.bottom()) > bareY) continue;
            const double distance = dx * dx + dy * dy;
            // Once a shift clears everything only a shorter one can beat it, which spares the
            // costly count for the rest.
            if (bestCovered == 0 && distance >= bestDistance) continue;
            const std::ptrdiff_t count = covered({dx, dy});
            // Squared distances are enough for comparing. The search starts from rest at distance
            // 0, so a shift must clear at least one more point to be taken at all. Of two equally
            // good shifts the first tried stays, the one with the smaller dx and then the smaller
            // dy.
            if (count < bestCovered || (count == bestCovered && distance < bestDistance)) {
                best = {dx, dy};
                bestCovered = count;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace gm
