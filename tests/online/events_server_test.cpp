// The events mode, the token shop and the arena's shop against the real game server, by touch.
#include "base/json.h"
#include "battle/field/battle_field.h"
#include "battle/scene/scn_battle.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/mgr_settings.h"
#include "common/ui/ui_label.h"
#include "drive/battle_setup.h"
#include "game/overlays/overlay_test.h"
#include "game/ui/scene_params.h"
#include "online/events/usd_items.h"
#include "platform/dialogs/desktop_plugin_library.h"
#include "support/game_server.h"

namespace gm {
namespace {

class EventsServerTest : public WithGameServer, public OverlayTest {
protected:
    EventsServerTest() : OverlayTest({.server = server.url()}) {
        // The launch report has told the game of the server's advert settings.
        untilRepliesArrive();
        wait(100);
    }

    /// A squad well above the events of the first region.
    void squadUp() {
        std::vector<int> sids;
        for (const char* career : {"c_knight", "c_ranger", "c_mage", "c_cleric"}) sids.push_back(hire(career, 12));
        game().setSquad(sids);
    }
    void settle() {
        untilRepliesArrive();
        wait(200);
    }
    /// The row of the grid whose title is that, counted from 1.
    int rowTitled(const std::string& title) {
        const std::vector<NodePtr> titles = findAll("layerList/lblTitle");
        for (std::size_t at = 0; at < titles.size(); ++at) {
            if (static_cast<TuiLabel&>(*titles[at]).getText() == title) return static_cast<int>(at) + 1;
        }
        ADD_FAILURE() << "no event is called " << title;
        return 1;
    }
    /// The server's own content, beside the game's resources.
    static Value serverContent(const std::string& file) {
        const Path path = builtInResources().parent_path() / "server/data" / file;
        const auto bytes = readFile(path);
        if (!bytes) fail("cannot read {}", path.string());
        return decodeJson(*bytes);
    }
};

TEST_F(EventsServerTest, AnEventIsFoughtOnAutoAndItsWinIsCounted) {
    const List events = serverContent("events.json").asList();
    ASSERT_FALSE(events.empty());
    const Value& first = events.front();
    ASSERT_TRUE(first["career"].toText().empty()) << "the first event takes the squad as it is";
    const std::string title = first["title_" + app().mgr_lang.getLang()].toText();
    squadUp();
    gotoScene(app(), "scn_events", ReturnTo{.nextScene = "scn_tavern"});
    untilScene("scn_events");
    settle();
    EXPECT_EQ(text("lblStar"), fmt::format("0/{}", events.size()));
    const int row = rowTitled(title);

    tap(fmt::format("layerList/row:{}/btnBattle", row));
    untilScene("scn_battle");
    // An event offers no auto battle, so it is switched on as the console does, once the rounds have begun.
    until("the rounds to begin", [this] {
        const BattleScene* battle = battleScene(*this);
        return battle && battle->battleState() >= S_ROUND_BEGAN;
    });
    app().cst.AUTO = true;
    battleField(*this).resetAuto(true);
    untilOverlay("pop_battle_end");
    EXPECT_EQ(game().battlesWon(), 1);
    tap("btnClose");
    untilScene("scn_events");
    settle();
    // The server has counted the win, for the event and for the player.
    EXPECT_EQ(text(fmt::format("layerList/row:{}/lblCompleted", rowTitled(title))),
              app().mgr_lang.getString("item_event_stage.root.row.lblCompleted", {1}));
    EXPECT_THAT(text("lblStar"), testing::StartsWith("1/"));
    tap("btnClose");
    untilScene("scn_tavern");
}

TEST_F(EventsServerTest, ATokenIsEarnedByAnAdvertAndSpentInTheShop) {
    ASSERT_TRUE(app().mgr_settings.getBool("ad_rewarded")) << "the server turns rewarded adverts on";
    app().mgr_plugin.init();
    gotoScene(app(), "scn_tavern");
    untilScene("scn_tavern");
    openOverlay(app(), "pop_usditems");
    untilOverlay("pop_usditems");
    tap("layerList/btnBuy:1");
    wait(DesktopPluginLibrary::WATCH_TIME + 500);
    tap("advertClose");
    wait(300);
    EXPECT_EQ(text("lblToken"), "1");
    const int emblems = game().getItemAmount(ItemKey("emblem"));
    tap("layerList/btnBuy:2");
    wait(300);
    EXPECT_EQ(game().getItemAmount(ItemKey(TOKEN_ITEM)), 0);
    EXPECT_EQ(game().getItemAmount(ItemKey("emblem")), emblems + 1);
}

TEST_F(EventsServerTest, TheArenaShopListsTheServersRecipes) {
    std::vector<std::string> hats;
    const Value recipes = serverContent("recipes.json");
    for (const Value& recipe : recipes["arena"].asList()) {
        const ItemKey product(recipe["item_id"].asText());
        if (game().getItemData(product)->style == "hat") hats.push_back(game().getItemName(product));
    }
    ASSERT_FALSE(hats.empty());
    emptyScene();
    openOverlay(app(), "pop_craft_remote", RemoteCraftParams{"arena", "hat"});
    untilOverlay("pop_craft_remote");
    settle();
    EXPECT_FALSE(isShown("layerLoading"));
    EXPECT_EQ(findAll("layerList/lblText").size(), hats.size());
    tap("layerList/btnObserver");
    std::vector<std::string> costs;
    for (const NodePtr& label : findAll("listDetail/lblName"))
        costs.push_back(static_cast<TuiLabel&>(*label).getText());
    EXPECT_THAT(costs, testing::Contains(game().getItemName(ItemKey("arena_badge"))));
}

}  // namespace
}  // namespace gm
