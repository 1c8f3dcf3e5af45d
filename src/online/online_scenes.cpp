#include "online/online_scenes.h"

#include "online/events/pop_usditems.h"
#include "online/events/scn_events.h"
#include "online/pop_craft.h"
#include "online/pop_craft_remote.h"
#include "online/pop_decompose.h"
#include "online/pop_enchant.h"
#include "online/pop_shop.h"

namespace gm {

void registerOnlineScenes(App& app) {
    addScreen<PopCraft>(app, "pop_craft");
    addScreen<PopCraftRemote>(app, "pop_craft_remote");
    addScreen<PopDecompose>(app, "pop_decompose");
    addScreen<PopEnchant>(app, "pop_enchant");
    addScreen<PopShop>(app, "pop_shop");
    addTokenShop(app);
    addEventsScene(app);
}

}  // namespace gm
