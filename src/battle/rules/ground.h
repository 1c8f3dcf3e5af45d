// The ground of a generated battlefield: terrain, the main road and its branches, thicket, water, coast, crossroad,
// signpost, decorations and bridge.
#pragma once

#include "battle/rules/battlefield_data.h"

namespace gm {

class Random;

/// The anchors of a grid, numbered 1 to 9 in reading order.
Cell gridAnchor(int number, int w, int h);

/// The cells of `shape`, 1 to 8, that widen a road or water cell, in the order in which they are painted.
const std::vector<Cell>& brushShape(int shape);

/// Lays the ground of a field whose size, tile lists and layout are set. Every draw comes from `random`, in a fixed
/// order, so equal fields follow from equal seeds. Writes outside the grid are left out.
void layGround(BattlefieldData& bfd, const MapPoint& point, Random& random);

}  // namespace gm
