// The crafting overlays' entry in the scene list.
#pragma once

namespace gm {

struct App;

/// pop_craft (CraftParams), and pop_shop, pop_decompose and pop_enchant (NpcServiceParams).
void registerOnlineScenes(App& app);

}  // namespace gm
