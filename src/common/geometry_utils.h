// Distances, directions and positions. Angles are degrees, clockwise on the screen from the x axis.
#pragma once

#include "platform/display/geometry.h"

namespace gm {

class Node;

double getDistance(Point from, Point to);
/// From -180 to 180; 0 when the points coincide.
double getAngle(Point from, Point to);
/// Turns a point about the origin and rounds it to whole numbers. A turn of 0 leaves it unrounded.
Point rotatePt(Point point, double degrees);
/// The node's position plus those of all its ancestors. Their scales and rotations are ignored.
Point getRealPos(const Node& node);

}  // namespace gm
