// The market and the rankings, against a server whose stalls have been busy for a while.
#include <fmt/format.h>

#include "common/mgr_plugin.h"
#include "gallery/canned_server.h"
#include "gallery/pages.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"

namespace gm {
namespace {

// One row of a stall. The seller "me" stands for the player, whose id is known only once the game
// runs; listingsJson() puts it in. The buyer's fields matter for sold rows and stay empty
// otherwise.
struct Listing {
    const char* item;
    int price;
    const char* time;
    const char* seller;
    const char* country;
    bool isSold = false;
    const char* buyer = "";
    const char* buyerCountry = "";
};

// Builds the JSON array that answers "/market_list". The flag becomes the name of an extra key
// with the value "1" in each row: "list" for the whole market, "my" for the player's own stall. An
// empty list gives "[]".
std::string listingsJson(const std::vector<Listing>& listings, const std::string& flag, const std::string& sellerId) {
    std::string json = "[";
    int id = 100;
    for (const Listing& each : listings) {
        // The text starts as "[", so it is longer than one character only after the first row.
        if (json.size() > 1) json += ",";
        const std::string seller = std::string(each.seller) == "me" ? sellerId : each.seller;
        // Doubled braces come out as single ones. Texts go in unescaped, so a listing must not
        // contain quotes or backslashes. The ids start at 101: the third row of STALLS gets id
        // 103, the player's id as "gc_id" and "Wren" as "gc_name", while the first has "Tamsin"
        // for both.
        json += fmt::format(
            R"({{"id": {}, "item_id": "{}", "price": {}, "createtime": "{}", "gc_id": "{}", "gc_name": "{}",
                "country": "{}", "is_paid": {}, "buyer_gc_name": "{}", "buyer_country": "{}", "{}": "1"}})",
            ++id, each.item, each.price, each.time, seller, seller == sellerId ? "Wren" : each.seller, each.country,
            each.isSold ? 1 : 0, each.buyer, each.buyerCountry, flag);
    }
    return json + "]";
}

// Newest first. One row is the player's own and the last has no country, so the list shows both
// cases.
const std::vector<Listing> STALLS = {
    {"sword_2;keen_2", 1450, "12-28 19:04", "Tamsin", "gb"},
    {"leather_2;stout_2", 980, "12-28 18:51", "Aldous", "de"},
    {"hood_1", 120, "12-28 18:20", "me", "aq"},
    {"pearl", 75, "12-28 17:45", "Yuki", "jp"},
    {"potion_2", 40, "12-28 17:02", "Mireille", "fr"},
    {"bow_1", 310, "12-28 16:33", "Hal", ""},
};

// The unsold hood is the one that also stands in STALLS. The two sold rows agree with the sales in
// the "/market_log" answer of serve(), buyer and price included; change them together.
const std::vector<Listing> MY_STALL = {
    {"hood_1", 120, "12-28 18:20", "me", "aq"},
    {"ring_1", 640, "12-28 11:10", "me", "aq", true, "Tamsin", "gb"},
    {"iron", 35, "12-27 22:41", "me", "aq", true, "Joon", "kr"},
};

// Gives the player goods to sell and coin to spend: stacks with an amount first, then single
// pieces of gear.
void stock(Driver& driver) {
    GameManager& game = driver.app().mgr_game;
    // The list's type is spelled out because a range-for cannot deduce one from nested braces.
    for (const auto& [item, amount] :
         std::initializer_list<std::pair<const char*, int>>{{"iron", 5}, {"herb", 9}, {"pearl", 2}, {"emblem", 3}})
        game.addToInventory(ItemKey(item), amount, true);
    for (const char* item : {"sword_2;keen_2", "*helm_1", "hood_1", "leather_2;stout_2;hard_2", "bow_1", "ring_1"})
        game.addToInventory(ItemKey(item), 1, true);
    game.addCoin(2150, true);
    game.save();
}

// Sets the answers for the market, its log and both rankings. The game must already be running, as
// the player's id comes from its plugin; with that id in the rows, the game can tell which are the
// player's own.
void serve(Driver& driver) {
    const std::string me = driver.app().mgr_plugin.getGCPlayerID();
    // The log is a plain raw string with single braces. The two rankings pass through fmt::format
    // to take in the player's id, so their literal braces are doubled.
    CannedServer::shared().serve({{"/market_list", listingsJson(STALLS, "list", me)},
                                  {"/market_log", R"({"list": [
            {"buyer_gc_name": "Joon", "gc_name": "Wren", "item_id": "iron", "price": 35, "sale_time": "12-28 20:12"},
            {"buyer_gc_name": "Tamsin", "gc_name": "Wren", "item_id": "ring_1", "price": 640, "sale_time": "12-28 19:55"},
            {"buyer_gc_name": "Hal", "gc_name": "Yuki", "item_id": "potion_1", "price": 22, "sale_time": "12-28 18:02"},
            {"buyer_gc_name": "Aldous", "gc_name": "Mireille", "item_id": "sword_3", "price": 2400, "sale_time": "12-28 16:40"}],
            "total": {"count": 1287}, "today_products_created": {"count": 43}, "today_products_sold": {"count": 17}})"},
                                  {"/market_rank", fmt::format(R"([
            {{"rank": 1, "gc_id": "t", "gc_name": "Tamsin", "coins_earn": 1234567, "country": "gb"}},
            {{"rank": 2, "gc_id": "a", "gc_name": "Aldous", "coins_earn": 402310, "country": "de"}},
            {{"rank": 3, "gc_id": "{}", "gc_name": "Wren", "coins_earn": 98650, "country": "aq"}},
            {{"rank": 4, "gc_id": "y", "gc_name": "Yuki", "coins_earn": 51200, "country": "jp"}},
            {{"rank": 5, "gc_id": "h", "gc_name": "Hal", "coins_earn": 999, "country": ""}}])",
                                                               me)},
                                  {"/arena_rank", fmt::format(R"([
            {{"rank": 1, "gc_id": "j", "gc_name": "Joon", "score": 2210, "country": "kr"}},
            {{"rank": 2, "gc_id": "{}", "gc_name": "Wren", "score": 1980, "country": "aq"}},
            {{"rank": 3, "gc_id": "m", "gc_name": "Mireille", "score": 1745, "country": "fr"}},
            {{"rank": 4, "gc_id": "house_1", "gc_name": "The Barrow Watch", "score": 1500, "country": ""}}])",
                                                              me)}});
}

// The common way into a market or ranking scene. Goods and answers are in place before the scene
// opens, since it may ask the server as soon as it starts.
void enter(Driver& driver, const std::string& scene) {
    stock(driver);
    serve(driver);
    gotoScene(driver.app(), scene, ReturnTo{.nextScene = "scn_tavern"});
    driver.untilScene(scene);
    // The scene can show before its data has come, and a tap on a list row needs the row to be
    // there.
    driver.untilRepliesArrive();
    driver.wait(200);
}

void market(Driver& driver) {
    enter(driver, "scn_market");
}

// The market is entered with the full list first, and its replies have arrived before the answer
// is swapped. Swapped any earlier, the player's stall could turn up as the general list.
void myStall(Driver& driver) {
    market(driver);
    // The same path now answers with the player's rows, so this has to come before the tap that
    // asks for them.
    CannedServer::shared().serve(
        {{"/market_list", listingsJson(MY_STALL, "my", driver.app().mgr_plugin.getGCPlayerID())}});
    driver.tap("btnMySell");
    driver.untilRepliesArrive();
    driver.wait(200);
}

// Both choices are buttons named "btnFilter", so the name before the slash tells them apart.
void filter(Driver& driver) {
    market(driver);
    driver.tap("btnShowFilter");
    driver.tap("pcSword/btnFilter");
    driver.tap("pc6_10/btnFilter");
}

void detail(Driver& driver) {
    market(driver);
    driver.tap("layerList/btnObserver");
}

// Goes through two screens, waiting for each before tapping what belongs to it. It ends with the
// bag open over the sale scene, which is where priced() carries on.
void newSale(Driver& driver) {
    enter(driver, "scn_market");
    driver.tap("btnNew");
    driver.untilScene("scn_market_newsale");
    driver.tap("btnPick");
    driver.untilOverlay("pop_market_bag");
    driver.wait(300);
}

void priced(Driver& driver) {
    newSale(driver);
    driver.tap("layerList/btnUse:2");
    // The price keys belong to the sale scene under the bag, so the bag must be gone before they
    // are tapped.
    driver.untilOverlay("");
    // The order counts: the digits 1, 2, 5 and 0 make a price of 1250.
    for (const char* key : {"btnP1", "btnP2", "btnP5", "btnP0"}) driver.tap(key);
}

// The replies are awaited a second time, because the log is fetched apart from the list that
// market() waited for.
void log(Driver& driver) {
    market(driver);
    driver.tap("btnLog");
    driver.untilOverlay("pop_market_log");
    driver.untilRepliesArrive();
}

void marketRanking(Driver& driver) {
    enter(driver, "scn_market_leaderboard");
}

void arenaRanking(Driver& driver) {
    enter(driver, "scn_arena_leaderboard");
}

// Repeats the steps of enter() instead of calling it, since enter() would set the usual answers;
// here the table is empty.
void serverDown(Driver& driver) {
    stock(driver);
    CannedServer::shared().serve({});
    gotoScene(driver.app(), "scn_market", ReturnTo{.nextScene = "scn_tavern"});
    driver.untilScene("scn_market");
    driver.untilRepliesArrive();
    driver.wait(300);
}

// Constructing this constant registers the pages before main() runs. Each page sets usesServer,
// the failing one too, so that the game talks to the canned server that these functions fill.
const GalleryPages PAGES = {
    {.name = "market_list", .open = market, .usesServer = true},
    {.name = "market_my_stall", .open = myStall, .usesServer = true},
    {.name = "market_filter", .open = filter, .usesServer = true},
    {.name = "market_detail", .open = detail, .usesServer = true},
    {.name = "market_new_sale_bag", .open = newSale, .usesServer = true},
    {.name = "market_new_sale_priced", .open = priced, .usesServer = true},
    {.name = "market_log", .open = log, .usesServer = true},
    {.name = "market_leaderboard", .open = marketRanking, .usesServer = true},
    {.name = "market_arena_leaderboard", .open = arenaRanking, .usesServer = true},
    {.name = "market_server_failed", .open = serverDown, .usesServer = true},
};

}  // namespace
}  // namespace gm
