// Whether coins can be made out of nothing by buying, crafting, decomposing and selling alone.
#pragma once

#include <string>
#include <vector>

namespace gm {

struct GameData;

/// An item that sells for more than the cheapest way to come by it with coins.
struct Arbitrage {
    std::string item;
    double cost = 0;  ///< Of the cheapest way: bought, crafted or broken out of something bought.
    int sale = 0;
    std::string how;
};

/// Works out for each item the fewest coins that get it through the traders, the crafters and the salvager, then
/// compares what the bag pays for it.
std::vector<Arbitrage> findArbitrage(const GameData& data);

}  // namespace gm
