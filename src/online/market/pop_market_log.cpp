/*
 * Requests the sales log when the overlay opens and turns the reply into list rows and a line of
 * totals. The request's callback writes to the list and the labels, so both closing and destroying
 * the overlay abort it by its key.
 */
#include "online/market/pop_market_log.h"

#include "base/error.h"
#include "common/conn.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "online/server_list.h"

namespace gm {
namespace {

constexpr double ROW_HEIGHT = 48;

}  // namespace

void PopMarketLog::create() {
    loadLayout("pop_market_log.tui");
    list_ = addList<MarketLogEntry>(tui().node("pnlInner"), tui().node("layerList"),
                                    {.hideScrollBar = false, .arrowfile = LIST_ARROW});
    list_->onItemCreate = [this](MarketLogEntry& entry, const TuiListener& listener) {
        return newRow(entry, listener);
    };
    // Keeps the line of totals blank until showLog has numbers for it.
    tui().label("lblState").setText(" ");
    update();
}

void PopMarketLog::destroy() {
    // Aborted before the list is taken down, since an answer would add rows to it.
    app.conn.abort("market_log");
    if (list_) list_->clear(), list_->uninit(), list_->removeSelf();
}

void PopMarketLog::update() {
    tui().node("layerLoading").isVisible = true;
    list_->clear();
    app.conn.request(lifetime(), {.key = "market_log", .event = [this](const ConnEvent& event) {
                                      // Progress reports arrive through the same callback as the
                                      // answer. Without this return the first of them would hide
                                      // the loading layer and be read as a reply.
                                      if (event.ret == CONN_PROGRESS) return;
                                      tui().node("layerLoading").isVisible = false;
                                      if (event.isFailure()) return app.mgr_game.showtip("tip.server_failed");
                                      // Throwing makes the connection report a failure.
                                      if (!isSuccessStatus(event.status))
                                          fail("market_log: HTTP status {}", event.status);
                                      showLog(event.responseObj);
                                  }});
}

void PopMarketLog::showLog(const Value& reply) {
    // The reply is parsed in full before the first row is added.
    const MarketLogReply log = MarketLogReply::parse(reply);
    for (const MarketLogEntry& entry : log.list) list_->add(entry);
    tui()
        .label("lblState")
        .setTextParams({log.total.toText(), log.today_products_created.toText(), log.today_products_sold.toText()});
}

TuiPtr PopMarketLog::newRow(const MarketLogEntry& entry, const TuiListener& listener) {
    const TuiPtr row = loadRow("item_market_log.tui", listener, *list_, ROW_HEIGHT);
    // The buyer's name comes before the seller's. The record holds only the item's id, so its name
    // is looked up in the game's own data.
    row->label("lblLog").setTextParams({entry.buyer_gc_name, entry.gc_name, app.mgr_game.getItemName(entry.item_id),
                                        entry.price.toText(), entry.sale_time.toText()});
    return row;
}

void PopMarketLog::onPress(std::string_view id, TuiObject&) {
    if (id != "btnClose") return;
    // A log that the player has closed says nothing more, even while it fades out.
    app.conn.abort("market_log");
    closeOverlay(app, QUICK_CLOSE_TIME);
}

}  // namespace gm
