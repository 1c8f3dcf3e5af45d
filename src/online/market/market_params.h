// What the market's scenes are opened with, and hand on to one another.
#pragma once

#include <any>
#include <string>

namespace gm {

/// Where the market's Close leads, and the parameters that the scene there was opened with, kept whole. The new-sale
/// and ranking scenes get it from the market and give it back when they return.
struct MarketReturn {
    std::string nextScene = "scn_tavern";
    std::any params;

    /// From whatever the opener passed: the tavern's and the map's ReturnTo, the stage point's own parameters, or a
    /// MarketReturn coming back from a scene of the market.
    static MarketReturn from(const std::any& opened);
};

}  // namespace gm
