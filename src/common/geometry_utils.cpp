/*
 * Works out screen distances, angles, rotations and summed positions from plain coordinates,
 * keeping no state between calls.
 */
#include "common/geometry_utils.h"

#include <numbers>

#include "base/number.h"
#include "platform/display/node.h"

namespace gm {

using std::numbers::pi;

double getDistance(Point from, Point to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    return std::sqrt(dx * dx + dy * dy);
}

double getAngle(Point from, Point to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / pi;
}

Point rotatePt(Point point, double degrees) {
    if (degrees == 0) return point;
    const double cosine = std::cos(degrees * pi / 180);
    const double sine = std::sin(degrees * pi / 180);
    // Each coordinate is rounded by itself, so the distance from the origin can change: (1, 0)
    // turned by 45 gives 0.707 twice and becomes (1, 1).
    return {roundHalfUp(point.x * cosine - point.y * sine), roundHalfUp(point.x * sine + point.y * cosine)};
}

Point getRealPos(const Node& node) {
    Point position;
    for (const Node* step = &node; step; step = step->parent()) {
        position.x += step->x;
        position.y += step->y;
    }
    return position;
}

}  // namespace gm
