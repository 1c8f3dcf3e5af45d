// Two players and the real game server: one sells by touch, the other buys, and the seller collects the coins.
#include "base/file.h"
#include "base/json.h"
#include "common/enc.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "platform/scenes.h"
#include "support/game_server.h"
#include "support/game_test.h"

namespace gm {
namespace {

constexpr double START_COINS = 1000;
constexpr double PRICE = 150;

/// The seller is the test's own game; the buyer is a second one on another home.
class MarketServerTest : public WithGameServer, public GameTest {
protected:
    MarketServerTest() : GameTest({.server = server.url()}) {
        prepare(*this, "Wren");
        prepare(buyer, "Joon");
    }

    static void prepare(Driver& player, const std::string& name) {
        GameManager& game = player.app().mgr_game;
        game.set("android_gc_name", name);
        game.addCoin(START_COINS - game.getCoin(), true);
        game.save();
    }
    static GameManager& game(Driver& player) { return player.app().mgr_game; }
    static int held(Driver& player, std::string_view key) {
        int units = 0;
        for (const BagEntry& entry : game(player).bagEntries()) {
            if (entry.id == ItemKey(key)) units += entry.amount;
        }
        return units;
    }
    static void enterMarket(Driver& player) {
        gotoScene(player.app(), "scn_market", ReturnTo{.nextScene = "scn_tavern"});
        player.untilScene("scn_market");
        player.untilRepliesArrive();
        player.wait(100);
    }
    static void settle(Driver& player) {
        player.untilRepliesArrive();
        player.wait(200);
        player.untilRepliesArrive();
    }
    /// The save as the file on disk holds it, once the save task has had time to write.
    static Value onDisk(Driver& player) {
        player.wait(1500);
        const auto file = readFile(player.app().platform.folders().documents / SETTINGS_FILE);
        return decodeJson(player.app().enc.fromNzText(file.value_or("")));
    }
    static double savedUnits(const Value& save, std::string_view key) {
        double units = 0;
        for (const Value& entry : save["bag"].asList()) {
            if (entry["id"].toText() == key) units += entry["amount"].toNumber().value_or(0);
        }
        return units;
    }

    Driver buyer{{.server = server.url()}};
};

TEST_F(MarketServerTest, OnePlayerSellsAnotherBuysAndTheSellerCollects) {
    ASSERT_TRUE(game(*this).addToInventory(ItemKey("iron"), 2, true));
    enterMarket(*this);

    // The seller lists one unit by touch.
    tap("btnNew");
    untilScene("scn_market_newsale");
    tap("btnPick");
    untilOverlay("pop_market_bag");
    tap("pcResource/btnFilter");
    until("the bag", [&] { return isShown("lblCount"); });
    tap("layerList/btnUse");
    untilOverlay("");
    for (const char* key : {"btnP1", "btnP5", "btnP0"}) tap(key);
    tap("btnSell");
    untilScene("scn_market");
    settle(*this);
    EXPECT_EQ(held(*this, "iron"), 1);

    // The buyer finds it and buys it.
    enterMarket(buyer);
    ASSERT_EQ(buyer.text("layerList/lblText"), game(buyer).getItemName(ItemKey("iron")));
    EXPECT_EQ(buyer.text("layerList/lblPublisher"), "Wren");
    EXPECT_EQ(buyer.text("layerList/lblPrice"), "150");
    buyer.tap("layerList/btnBuy");
    settle(buyer);
    EXPECT_EQ(held(buyer, "*iron"), 1);
    EXPECT_EQ(game(buyer).getCoin(), START_COINS - PRICE);
    const Value buyerSave = onDisk(buyer);
    EXPECT_EQ(savedUnits(buyerSave, "*iron"), 1);
    EXPECT_EQ(buyerSave["coin"], Value(START_COINS - PRICE));
    EXPECT_FALSE(buyer.isShown("layerList/btnBuy")) << "the listing has gone from the market";

    // The seller sees it sold, collects once, and the save keeps it.
    tap("btnMySell");
    settle(*this);
    EXPECT_EQ(text("layerList/lblPublisher"),
              app().mgr_lang.getString("item_market_myitem.root.row.lblPublisher", {"Joon"}));
    tap("layerList/btnClaim");
    settle(*this);
    EXPECT_EQ(game(*this).getCoin(), START_COINS + PRICE);
    EXPECT_FALSE(isShown("layerList/btnClaim")) << "claimed coins cannot be claimed again";
    const Value sellerSave = onDisk(*this);
    EXPECT_EQ(sellerSave["coin"], Value(START_COINS + PRICE));
    EXPECT_EQ(savedUnits(sellerSave, "iron"), 1);
    EXPECT_EQ(held(buyer, "iron"), 0);
}

}  // namespace
}  // namespace gm
