// Plain shapes, coloured by the node's fill. They take touches even when fully transparent.
#pragma once

#include <vector>

#include "platform/display/node.h"

namespace gm {

class Rect : public Node {
public:
    explicit Rect(Size size, Color color = {}, double cornerRadius = 0);

    Size size;
    double cornerRadius;
    double strokeWidth = 0;
    Color strokeColor;

    Box localBounds() const override;
    void paint(Canvas& canvas) override;

private:
    bool isTouchableUnseen() const override { return true; }
};

class Circle : public Rect {
public:
    explicit Circle(double radius, Color color = {}) : Rect({2 * radius, 2 * radius}, color, radius) {}
};

/// Straight strokes through points given in the node's own coordinates.
class Line : public Node {
public:
    explicit Line(std::vector<Point> points, Color color = {}, double strokeWidth = 1);

    std::vector<Point> points;
    double strokeWidth;

    Box localBounds() const override;
    void paint(Canvas& canvas) override;

private:
    bool isTouchableUnseen() const override { return true; }
};

}  // namespace gm
