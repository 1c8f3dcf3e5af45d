// Buying, withdrawing and collecting: the market's operations that the server carries out and the device then books.
#include "common/cfg.h"
#include "common/mgr_plugin.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "online/market/scn_market.h"
#include "platform/device.h"

namespace gm {
namespace {

constexpr double DEAL_TIMEOUT = 300;
/// The server's raw answers.
constexpr std::string_view DONE = "1";
// Only buy tells this answer apart; cancel and claim treat it like any other refusal.
constexpr std::string_view BANNED = "2";

}  // namespace

// The checks here only spare a useless request. Goods and coins change hands on the device after
// the server has answered DONE, so a refused or failed deal costs nothing here.
void MarketScene::buy(const MarketItem& item, TuiButton& pressed) {
    GameManager& game = app.mgr_game;
    if (!hasGameNetwork()) return;
    if (!game.canGetItem(item.item_id)) return game.showtip("tip.cannot_get_this_item");
    // Price and key are copied for the callback, because item is a reference to a row's listing
    // that may be gone when the answer arrives.
    const double price = item.priceValue();
    const ItemKey key = item.item_id;
    if (game.getCoin() < price) return game.showtip("tip.no_enough_coin");

    Record params = identity();
    params.set("id", item.id);
    deal("market_buy", std::move(params), pressed, [this, price, key](const std::string& answer) {
        GameManager& game = app.mgr_game;
        if (answer == DONE) {
            app.mgr_quest.inc("try_market_buy", "buy_count", 1);
            // Bought goods are bound, so that they cannot be sold on.
            game.addToInventory(key.bound(), 1);
            game.addCoin(-price, true);
            return afterDeal();
        }
        game.showtip(answer == BANNED ? "tip.you_r_banned" : "tip.buy_failed");
        // A refusal may mean that the listing has changed, so the page is fetched again.
        pages_->reload();
    });
}

void MarketScene::cancel(const MarketItem& item, TuiButton& pressed) {
    GameManager& game = app.mgr_game;
    if (!hasGameNetwork()) return;
    // Only the seller may withdraw a listing. If the player's id no longer matches, the page is
    // fetched anew and nothing is sent.
    if (item.gc_id != app.mgr_plugin.getGCPlayerID()) return pages_->reload();
    // The server gives the item up for good: a bag without room would lose it.
    if (!game.canGetItem(item.item_id)) return game.showtip("tip.cannot_get_this_item");
    const ItemKey key = item.item_id;

    Record params = identity();
    params.set("id", item.id);
    deal("market_cancel", std::move(params), pressed, [this, key](const std::string& answer) {
        if (answer != DONE) {
            app.mgr_game.showtip("tip.cancel_failed");
            return pages_->reload();
        }
        // The item returns under its own key, not bound as a bought one is, so it can be offered
        // again.
        app.mgr_game.addToInventory(key, 1);
        afterDeal();
    });
}

// Needs no room in the bag, since only coins come in. Any answer but DONE just reloads the page,
// without a toast.
void MarketScene::claim(const MarketItem& item, TuiButton& pressed) {
    if (!hasGameNetwork()) return;
    const double price = item.priceValue();

    Record params = identity();
    params.set("id", item.id);
    deal("market_claim", std::move(params), pressed, [this, price](const std::string& answer) {
        if (answer != DONE) return pages_->reload();
        app.mgr_game.addCoin(price);
        afterDeal();
    });
}

// The shared path of the three operations: it sends the request and hands onAnswer the raw text of
// a completed reply. On a connection failure onAnswer is not called, so nothing is booked.
void MarketScene::deal(const std::string& key, Record params, TuiButton& pressed,
                       std::function<void(const std::string& answer)> onAnswer) {
    // Keeps a second press from sending the same deal again while the first is under way.
    pressed.setEnabled(false);
    busy_->send(lifetime(), {.key = key,
                             .method = ConnMethod::POST,
                             .params = std::move(params),
                             .event =
                                 [this, onAnswer = std::move(onAnswer)](const ConnEvent& event) {
                                     // Progress reports come through the same callback and carry
                                     // no final answer, so taking one for a reply would look like
                                     // a refusal.
                                     if (event.ret == CONN_PROGRESS) return;
                                     // The pressed button stays disabled until the next page.
                                     if (event.isFailure()) return app.mgr_game.showtip("tip.server_failed");
                                     onAnswer(event.response);
                                 },
                             .timeout = DEAL_TIMEOUT});
}

// Built afresh for each request, so the coins sent are the balance before the deal is booked. The
// callers add the listing's id.
Record MarketScene::identity() const {
    PluginBridge& plugin = app.mgr_plugin;
    return {{"gc_id", plugin.getGCPlayerID()},
            {"gc_name", plugin.getGCPlayerName()},
            {"ver", app.cfg.ver()},
            {"coins", app.mgr_game.getCoin()},
            {"os", app.device.platformName}};
}

// Call it after the goods or coins are booked: the counters and the save take the state as it is
// now. The reload then replaces the rows, and with them the disabled button.
void MarketScene::afterDeal() {
    GameManager& game = app.mgr_game;
    game.updateHud(tui().node("layerHud"));
    // Coins are not saved by themselves, and the server has acted for good.
    game.save();
    pages_->reload();
}

}  // namespace gm
