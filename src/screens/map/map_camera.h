// Where the map's camera stands so that the points the party may walk to stay within a finger's reach.
#pragma once

#include <vector>

#include "platform/display/geometry.h"

namespace gm {

/// The boxes are in screen coordinates with the map where the plain focus would bring it. `points` must each lie
/// wholly on the `screen` and meet none of the `controls`; `map` is the drawn landscape, which may not leave more of
/// the screen bare than the plain focus leaves. Returns the smallest move of the map that clears every point, or,
/// when none does, the smallest that clears the most of them; nothing moves when all are clear already.
Point clearingShift(const std::vector<Box>& points, const std::vector<Box>& controls, const Box& screen,
                    const Box& map);

}  // namespace gm
