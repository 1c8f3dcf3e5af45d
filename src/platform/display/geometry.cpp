/*
 * Computes boxes and 2D affine mappings by plain arithmetic on values, with no shared state. A
 * mapping starts in placement, operator* chains it with an outer one, and inverse leads back.
 * Boxes taken through a mapping stay parallel to the axes.
 */
#include "platform/display/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gm {

Box overlapOf(const Box& a, const Box& b) {
    const double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    // Boxes that lie apart give a negative difference, which becomes 0: spans 0 to 10 and 15 to 20
    // give left 15 and width 0.
    return {left, top, std::max(0.0, std::min(a.right(), b.right()) - left),
            std::max(0.0, std::min(a.bottom(), b.bottom()) - top)};
}

Box boxAround(const Box& a, const Box& b) {
    const double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

Affine Affine::placement(Point position, double xScale, double yScale, double degrees) {
    if (degrees == 0) return {xScale, 0, 0, yScale, position.x, position.y};
    const double radians = degrees * std::numbers::pi / 180;
    double sine = std::sin(radians), cosine = std::cos(radians);
    if (std::fmod(degrees, 90) == 0) {  // Right angles must be exact to count as upright.
        // At 180 degrees the computed sine is about 1e-16, and isUpright compares with exactly 0.
        sine = std::round(sine);
        cosine = std::round(cosine);
    }
    return {cosine * xScale, sine * xScale, -sine * yScale, cosine * yScale, position.x, position.y};
}

Box Affine::apply(const Box& box) const {
    const Point centre = apply(box.centre());
    // The centre maps to the centre, so only the extent is needed. Turned by 90 degrees, a 4 by 2
    // box has a = d = 0, b = 1 and c = -1, which gives 2 by 4.
    const double width = std::abs(a * box.width) + std::abs(c * box.height);
    const double height = std::abs(b * box.width) + std::abs(d * box.height);
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

Affine Affine::operator*(const Affine& inner) const {
    const Point origin = apply(Point{inner.tx, inner.ty});
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            origin.x,
            origin.y};
}

Affine Affine::inverse() const {
    const double area = determinant();
    if (area == 0) return {1, 0, 0, 1, -tx, -ty};
    // The move is taken back through the inverted scale: with scale 2 and tx 10 it becomes -20 / 4
    // * 2 / 2 = -5, and 30 returns to 10.
    return {d / area, -b / area, -c / area, a / area, (c * ty - d * tx) / area, (b * tx - a * ty) / area};
}

}  // namespace gm
