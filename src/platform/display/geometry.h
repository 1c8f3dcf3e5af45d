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
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const Box&) const = default;
};

/// What two boxes share; empty when they do not meet.
Box overlapOf(const Box& a, const Box& b);
/// The smallest box around both.
Box boxAround(const Box& a, const Box& b);

/// Whole pixels of a texture or of the window.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

/// Takes (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Scales, then turns clockwise, then moves.
    static Affine placement(Point position, double xScale, double yScale, double degrees = 0);

    Point apply(Point point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    /// The smallest box around the mapped one.
    Box apply(const Box& box) const;
    /// `inner` comes first.
    Affine operator*(const Affine& inner) const;
    double determinant() const { return a * d - b * c; }
    /// A mapping that flattens everything has no inverse, and gives the one that only undoes its move.
    Affine inverse() const;
    /// Whether edges stay parallel to the axes they were parallel to.
    bool isUpright() const { return b == 0 && c == 0; }
};

/// Channels from 0 to 1; anything beyond is clamped when drawn.
struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    static constexpr Color fromBytes(double r, double g, double b, double a = 255) {
        return {r / 255, g / 255, b / 255, a / 255};
    }
    Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    double luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
    bool operator==(const Color&) const = default;
};

}  // namespace gm
