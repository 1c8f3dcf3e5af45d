// Points, boxes and colours. Lengths are content units; x grows to the right and y downward.
#pragma once

namespace gm {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Box {
    double x = 0, y = 0, width = 0, height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point centre() const { return {x + width / 2, y + height / 2}; }
    bool contains(Point point) const { return point.x >= x && point.x < right() && point.y >= y && point.y < bottom(); }
    bool operator==(const Box&) const = default;
};

/// Channels from 0 to 1; anything beyond is clamped when drawn.
struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    static constexpr Color fromBytes(double r, double g, double b, double a = 255) {
        return {r / 255, g / 255, b / 255, a / 255};
    }
    bool operator==(const Color&) const = default;
};

}  // namespace gm
