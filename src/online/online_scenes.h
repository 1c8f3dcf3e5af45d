// The crafting overlays and the online screens in the scene list.
#pragma once

namespace gm {

struct App;

/// pop_craft (CraftParams), pop_craft_remote (RemoteCraftParams), pop_shop, pop_decompose and pop_enchant
/// (NpcServiceParams), the token shop pop_usditems, the events mode scn_events; the market (MarketReturn, or
/// whatever a hub passes), pop_market_bag (MarketBagParams), pop_market_log and both rankings.
void registerOnlineScenes(App& app);

}  // namespace gm
