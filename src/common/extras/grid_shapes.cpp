#include "common/extras/grid_shapes.h"

#include <cmath>

#include "base/number.h"
#include "common/text_utils.h"

namespace gm {
namespace {

constexpr std::size_t RECT_NUMBERS = 4;

/// Twice the area of the triangle.
double doubledArea(Point p, Point q, Point r) {
    return std::abs(p.x * q.y + q.x * r.y + r.x * p.y - q.x * p.y - r.x * q.y - p.x * r.y);
}

}  // namespace

Point getTransPos(Point cell, std::string_view direction) {
    static constexpr std::array<Point, MAP_DIRS_8.size()> STEPS = {
        {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
    for (std::size_t at = 0; at < MAP_DIRS_8.size(); ++at) {
        if (MAP_DIRS_8[at] == direction) return {cell.x + STEPS[at].x, cell.y + STEPS[at].y};
    }
    return cell;
}

bool checkPointHitRect(Point point, const Box& rect) {
    return point.x >= rect.x && point.x <= rect.right() && point.y >= rect.y && point.y <= rect.bottom();
}

bool checkRectHitRect(const Box& a, const Box& b) {
    return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

List strToRect(std::string_view text) {
    List pieces;
    for (const std::string& piece : splitString(text, ",")) {
        if (pieces.size() >= RECT_NUMBERS) {
            pieces.emplace_back(piece);
        } else if (const auto number = parseNumber(piece)) {
            pieces.emplace_back(*number);
        } else {
            pieces.emplace_back();
        }
    }
    return pieces;
}

Box rectTrans(double centreX, double centreY, double width, double height) {
    return {centreX - width / 2, centreY - height / 2, width, height};
}

bool isInTriangle(Point& point, Point& a, Point& b, Point& c) {
    for (Point* corner : {&point, &a, &b, &c}) *corner = {std::floor(corner->x), std::floor(corner->y)};
    return doubledArea(a, b, c) == doubledArea(a, b, point) + doubledArea(a, c, point) + doubledArea(b, c, point);
}

}  // namespace gm
