// A home late in a long game, made through the game's own code: fourteen heroes and five hundred entries in the bag.
#pragma once

#include "drive/driver.h"

namespace gm::bench {

inline constexpr int LARGE_HOME_HEROES = 14, LARGE_HOME_BAG_ENTRIES = 500;

/// Hires the heroes, of the careers in turn, and fills the bag with items that take one entry per unit, bound and not,
/// then saves. Throws when the items on offer cannot fill that many entries.
void makeLargeHome(Driver& driver);

}  // namespace gm::bench
