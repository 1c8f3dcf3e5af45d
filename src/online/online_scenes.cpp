#include "online/online_scenes.h"

#include "online/arena/pop_arena_list.h"
#include "online/arena/scn_arena.h"
#include "online/pop_craft.h"
#include "online/pop_decompose.h"
#include "online/pop_enchant.h"
#include "online/pop_shop.h"

namespace gm {

void registerOnlineScenes(App& app) {
    addScreen<ArenaScene>(app, "scn_arena");
    addScreen<PopArenaList>(app, "pop_arena_list");
    addScreen<PopCraft>(app, "pop_craft");
    addScreen<PopDecompose>(app, "pop_decompose");
    addScreen<PopEnchant>(app, "pop_enchant");
    addScreen<PopShop>(app, "pop_shop");
}

}  // namespace gm
