/*
 * Turns rectangles and polylines into boxes and convex polygons for the canvas. Rect fills its
 * body in the node's fill, then adds a stroke described by two outlines, half a stroke outside and
 * inside its edge. Line sends one quadrilateral for each stretch between neighbouring points that
 * differ.
 */
#include "platform/display/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/display/canvas.h"

namespace gm {
namespace {

constexpr int STEPS_PER_CORNER = 12;

Box grown(const Box& box, double margin) {
    return {box.x - margin, box.y - margin, box.width + 2 * margin, box.height + 2 * margin};
}

std::vector<Point> roundedOutline(const Box& box, double radius) {
    if (box.isEmpty()) return {};
    // Half the shorter side is the limit: a 100 by 40 box with radius 30 gets 20, and its ends
    // become half circles. A negative radius becomes 0, which the inner outline of a thick stroke
    // relies on.
    radius = std::clamp(radius, 0.0, std::min(box.width, box.height) / 2);
    const Box hubs = grown(box, -radius);
    const std::array<Point, 4> corners{
        {{hubs.right(), hubs.bottom()}, {hubs.x, hubs.bottom()}, {hubs.x, hubs.y}, {hubs.right(), hubs.y}}};
    if (radius == 0) return {corners.begin(), corners.end()};

    std::vector<Point> outline;
    double quarter = 0;
    for (const Point& hub : corners) {
        // Both ends of the arc are included, so a corner gives 13 points and the outline 52. The
        // corners run from bottom right to bottom left, top left and top right, in step with the
        // growing angle.
        for (int step = 0; step <= STEPS_PER_CORNER; ++step) {
            const double angle = (quarter + static_cast<double>(step) / STEPS_PER_CORNER) * std::numbers::pi / 2;
            outline.push_back({hub.x + radius * std::cos(angle), hub.y + radius * std::sin(angle)});
        }
        ++quarter;
    }
    return outline;
}

/// No stroke is thinner than a pixel, or parts of it would fall between two rows.
double halfStroke(double strokeWidth, const Canvas& canvas) {
    // At density 2 a stroke of 0.2 is raised to 0.5, and half of that is 0.25.
    return std::max(strokeWidth, 1 / canvas.density()) / 2;
}

}  // namespace

Rect::Rect(Size size, Color color, double cornerRadius) : size(size), cornerRadius(cornerRadius) {
    fill = color;
}

Box Rect::localBounds() const {
    return anchoredBox(size);
}

void Rect::paint(Canvas& canvas) {
    const Box box = localBounds();
    if (!canvas.shows(grown(box, strokeWidth))) return;
    if (cornerRadius > 0) {
        canvas.fillConvex(roundedOutline(box, cornerRadius));
    } else {
        canvas.fillBox(box);
    }
    if (strokeWidth <= 0) return;
    const double half = halfStroke(strokeWidth, canvas);
    const Canvas::Scope scope(canvas);
    // The stroke brings its own colour, so the fill is set aside, but not before the body has been
    // painted with it.
    canvas.ignoreNodeFill();
    // Radii grow and shrink with the outlines, so the arcs share their centres and the stroke
    // keeps its width round a corner: radius 8 with a stroke of 4 gives 10 and 6. Square corners
    // stay square.
    canvas.fillConvex(roundedOutline(grown(box, half), cornerRadius > 0 ? cornerRadius + half : 0),
                      roundedOutline(grown(box, -half), cornerRadius - half), strokeColor);
}

Line::Line(std::vector<Point> points, Color color, double strokeWidth)
    : points(std::move(points)), strokeWidth(strokeWidth) {
    fill = color;
}

Box Line::localBounds() const {
    if (points.empty()) return {};
    Box around{points.front().x, points.front().y};
    for (const Point& point : points) around = boxAround(around, {point.x, point.y});
    return grown(around, strokeWidth / 2);
}

void Line::paint(Canvas& canvas) {
    if (strokeWidth <= 0) return;
    const double half = halfStroke(strokeWidth, canvas);
    for (std::size_t index = 1; index < points.size(); ++index) {
        const Point from = points[index - 1], to = points[index];
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        // Two equal points have no direction, and the division below would be by zero.
        if (length == 0) continue;
        // At right angles to the stretch and half a stroke long: from (0, 0) to (10, 0) with half
        // 1 it is (0, 1), so the corners lie at y 1 and -1.
        const Point side{(from.y - to.y) * half / length, (to.x - from.x) * half / length};
        canvas.fillConvex(std::array<Point, 4>{{{from.x + side.x, from.y + side.y},
                                                {to.x + side.x, to.y + side.y},
                                                {to.x - side.x, to.y - side.y},
                                                {from.x - side.x, from.y - side.y}}});
    }
}

}  // namespace gm
