// The crafting overlays' entry in the scene list.
#pragma once

namespace gm {

struct App;

/// pop_craft (CraftParams), and pop_shop, pop_decompose and pop_enchant (NpcServiceParams); the market
/// (MarketReturn, or whatever a hub passes), pop_market_bag (MarketBagParams), pop_market_log and both rankings.
void registerOnlineScenes(App& app);

}  // namespace gm
