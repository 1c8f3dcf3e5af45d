#include "online/online_scenes.h"

#include "online/pop_craft.h"
#include "online/pop_decompose.h"
#include "online/pop_enchant.h"
#include "online/pop_shop.h"

namespace gm {

void registerOnlineScenes(App& app) {
    addScreen<PopCraft>(app, "pop_craft");
    addScreen<PopDecompose>(app, "pop_decompose");
    addScreen<PopEnchant>(app, "pop_enchant");
    addScreen<PopShop>(app, "pop_shop");
}

}  // namespace gm
