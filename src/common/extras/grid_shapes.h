// Steps on a grid and tests of points, rectangles and triangles. The grid's y grows downward, so "up" lowers it.
#pragma once

#include <array>
#include <string_view>

#include "base/value.h"
#include "platform/display/geometry.h"

namespace gm {

inline constexpr std::array<std::string_view, 4> MAP_DIRS_4 = {"up", "right", "down", "left"};
/// Clockwise from up.
inline constexpr std::array<std::string_view, 8> MAP_DIRS_8 = {"up",   "up_right",  "right", "down_right",
                                                               "down", "down_left", "left",  "up_left"};

/// The cell one step that way; any other name leaves the cell where it is.
Point getTransPos(Point cell, std::string_view direction);

/// Edges included.
bool checkPointHitRect(Point point, const Box& rect);
/// Whether the rectangles share a point, edges included.
bool checkRectHitRect(const Box& a, const Box& b);
/// "x,y,w,h" as its pieces, the first four read as numbers; absent where one is not a number.
List strToRect(std::string_view text);
Box rectTrans(double centreX, double centreY, double width, double height);
/// Whether the point lies in the triangle, edges and corners included. All four points are first rounded down to whole
/// numbers, in place.
bool isInTriangle(Point& point, Point& a, Point& b, Point& c);

}  // namespace gm
