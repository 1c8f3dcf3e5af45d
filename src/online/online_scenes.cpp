/*
 * Gives the scene list a factory for each screen name, so that a screen can be opened by its name
 * with a std::any of params. No screen is built here: a factory makes its scene when the list
 * calls it. Plain screens go through addScreen, while the market scenes, the rankings and the
 * message board have factories of their own, because they keep their opener's params or need extra
 * arguments.
 */
#include "online/online_scenes.h"

#include "online/arena/pop_arena_list.h"
#include "online/arena/scn_arena.h"
#include "online/board/pop_image_viewer.h"
#include "online/board/pop_newmsg.h"
#include "online/board/scn_msgboard.h"
#include "online/events/pop_usditems.h"
#include "online/events/scn_events.h"
#include "online/market/pop_market_bag.h"
#include "online/market/pop_market_log.h"
#include "online/market/scn_market.h"
#include "online/market/scn_market_newsale.h"
#include "online/pop_craft.h"
#include "online/pop_craft_remote.h"
#include "online/pop_decompose.h"
#include "online/pop_enchant.h"
#include "online/pop_shop.h"
#include "online/ranking_scene.h"

namespace gm {
namespace {

/// The market's scenes accept what each of their openers passes, and hand it on whole.
template <class Kind>
void addMarketScreen(App& app, const std::string& name) {
    // The factory outlives this call and holds app by reference, so app has to outlive the scene
    // list's use of it. The name is only the key, and Kind alone decides what is built.
    app.scenes.add(name, [&app](const std::any& params) -> std::unique_ptr<Scene> {
        return std::make_unique<Kind>(app, MarketReturn::from(params));
    });
}

void registerMarket(App& app) {
    addMarketScreen<MarketScene>(app, "scn_market");
    addMarketScreen<NewSaleScene>(app, "scn_market_newsale");
    addScreen<PopMarketBag>(app, "pop_market_bag");
    addScreen<PopMarketLog>(app, "pop_market_log");
    // Both rankings share RankingScene and differ in the table, the scene named for the way back
    // and the params for it. The market's carries its MarketReturn along.
    app.scenes.add("scn_market_leaderboard", [&app](const std::any& params) -> std::unique_ptr<Scene> {
        return std::make_unique<RankingScene>(app, MARKET_RANKING, "scn_market", MarketReturn::from(params));
    });
    // The arena needs nothing handed back, so the opener's params are ignored and an empty
    // std::any takes their place.
    app.scenes.add("scn_arena_leaderboard", [&app](const std::any&) -> std::unique_ptr<Scene> {
        return std::make_unique<RankingScene>(app, ARENA_RANKING, "scn_arena", std::any());
    });
}

}  // namespace

void registerOnlineScenes(App& app) {
    addScreen<ArenaScene>(app, "scn_arena");
    addScreen<PopArenaList>(app, "pop_arena_list");
    addScreen<PopCraft>(app, "pop_craft");
    addScreen<PopCraftRemote>(app, "pop_craft_remote");
    addScreen<PopDecompose>(app, "pop_decompose");
    addScreen<PopEnchant>(app, "pop_enchant");
    addScreen<PopShop>(app, "pop_shop");
    registerMarket(app);
    addTokenShop(app);
    addEventsScene(app);

    // The board keeps whatever its opener gave, to hand it back on Close.
    app.scenes.add("scn_msgboard",
                   [&app](const std::any& params) { return std::make_unique<MsgboardScene>(app, params); });
    addScreen<PopNewmsg>(app, "pop_newmsg");
    addScreen<PopImageViewer>(app, "pop_image_viewer");
}

}  // namespace gm
