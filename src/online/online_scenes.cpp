#include "online/online_scenes.h"

#include "online/board/pop_image_viewer.h"
#include "online/board/pop_newmsg.h"
#include "online/board/scn_msgboard.h"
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

    // The board keeps whatever its opener gave, to hand it back on Close.
    app.scenes.add("scn_msgboard",
                   [&app](const std::any& params) { return std::make_unique<MsgboardScene>(app, params); });
    addScreen<PopNewmsg>(app, "pop_newmsg");
    addScreen<PopImageViewer>(app, "pop_image_viewer");
}

}  // namespace gm
