/*
 * Collects an item and a price, sends them as one request and returns to the market when the
 * server has answered. The item comes from the bag picker through a callback, the price from
 * keypad presses, and both stay in members until Sell reads them. A failed request leaves the
 * player here to try again; an answer of either kind leads back to the market. The busy guard
 * blocks presses while the request runs and again while the scene fades out.
 */
#include "online/market/scn_market_newsale.h"

#include <algorithm>

#include "common/cfg.h"
#include "common/mgr_plugin.h"
#include "common/text_utils.h"
#include "common/ui/ui_label.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "online/market/pop_market_bag.h"
#include "platform/device.h"

namespace gm {
namespace {

constexpr double SALE_TIMEOUT = 300;
constexpr std::string_view PUBLISHED = "1";
constexpr std::string_view DIGIT_KEY = "btnP";
constexpr int BASE = 10;

/// The same switches as the market's own detail panel.
constexpr ItemDetailOptions DETAIL_OPTIONS{.boundIcon = false, .boundCaption = false};

}  // namespace

void NewSaleScene::create() {
    loadLayout("scn_market_newsale.tui");
    busy_ = std::make_unique<BusyGuard>(app.conn, app.dialogs);
    itemId_ = {};
    price_ = 0;
    showPrice();
    const TuiObject& panel = tui().node("pnlDetail");
    detail_ = std::make_unique<ItemDetailList>(
        app, tui().node("listDetail"),
        Size{panel.tui_content_width - LIST_MARGIN, panel.tui_content_height - LIST_MARGIN},
        [this](const TuiEvent& event) { return onLayoutEvent(event); }, DETAIL_OPTIONS);
    // This label stands in for the details until showDetail has an item to show.
    tui().node("lblPick").isVisible = true;
    app.mgr_game.updateHud(tui().node("layerHud"));
}

void NewSaleScene::destroy() {
    // The request is aborted while the guard that sent it still exists.
    app.conn.abort("market_new");
    busy_.reset();
    if (detail_) detail_->clear(), detail_->view().uninit();
}

void NewSaleScene::showDetail(const ItemKey& key) {
    detail_->showDetail(key);
    tui().node("lblPick").isVisible = false;
}

bool NewSaleScene::onLayoutEvent(const TuiEvent& event) {
    // The guard may not exist yet, or no longer, when an event arrives; the event is then passed
    // on as usual.
    if (busy_ && busy_->isBusy()) return true;
    return Screen::onLayoutEvent(event);
}

void NewSaleScene::onPress(std::string_view id, TuiObject&) {
    // Digit keys are "btnP" and one digit, so "btnP7" types 7. The length test keeps "btnPick",
    // which starts the same way, out of this branch.
    if (id.starts_with(DIGIT_KEY) && id.size() == DIGIT_KEY.size() + 1 && std::isdigit(id.back()))
        return type(id.back() - '0');
    if (id == "btnC") return price_ = 0, showPrice();
    if (id == "btnPick") return pick();
    if (id == "btnSell") return sell();
    if (id == "btnClose") return backToMarket();
}

void NewSaleScene::type(int digit) {
    // Appends the digit on the right: 12 and then 5 give 125. Zeros typed first leave the price at
    // 0. A result above the maximum becomes the maximum, and because price_ stays within it, the
    // product is at most ten times the maximum plus the digit.
    price_ = std::min(ITEM_MAX_SALE_PRICE, price_ * BASE + digit);
    showPrice();
}

void NewSaleScene::showPrice() {
    tui().label("lblPrice").setText(formatNumber(price_));
}

void NewSaleScene::pick() {
    // The picker calls back only after it has begun to close. The callback uses this scene, so it
    // is tied to the scene's lifetime.
    auto onUse = Owner(lifetime()).guard([this](const ItemKey& key) {
        itemId_ = key;
        showDetail(key);
    });
    openOverlay(app, "pop_market_bag", MarketBagParams{std::move(onUse)});
}

void NewSaleScene::sell() {
    GameManager& game = app.mgr_game;
    if (itemId_.empty()) return game.showtip("tip.pick_a_item");
    // Zero stands for no price typed, so nothing can be offered for free.
    if (price_ == 0) return game.showtip("tip.type_a_price");

    const ItemPtr record = game.getItemData(itemId_);
    PluginBridge& plugin = app.mgr_plugin;
    Record params = {{"gc_id", plugin.getGCPlayerID()},
                     {"gc_name", plugin.getGCPlayerName()},
                     {"item_id", itemId_.text()},
                     {"price", price_},
                     {"level", record->level_require},
                     {"category", record->category},
                     {"style", record->style},
                     {"genre", record->genre},
                     {"ver", app.cfg.ver()},
                     {"coins", game.getCoin()},
                     {"os", app.device.platformName},
                     {"country", game.getCurrentCountry()}};
    TuiButton& button = tui().button("btnSell");
    // Stays disabled after an answer, because the scene is then left. Only a failure enables it
    // again.
    button.setEnabled(false);
    busy_->send(lifetime(), {.key = "market_new",
                             .method = ConnMethod::POST,
                             .params = std::move(params),
                             .event =
                                 [this, sold = itemId_](const ConnEvent& event) {
                                     if (event.ret == CONN_PROGRESS) return;
                                     // Not a failure does not yet mean published: onSold decides
                                     // that from the text of the answer.
                                     if (!event.isFailure()) return onSold(sold, event.response);
                                     // The scene stays as it was, item and price included.
                                     tui().button("btnSell").setEnabled(true);
                                     app.mgr_game.showtip("tip.server_failed");
                                 },
                             .timeout = SALE_TIMEOUT});
}

void NewSaleScene::onSold(const ItemKey& sold, const std::string& answer) {
    GameManager& game = app.mgr_game;
    // Only this answer counts towards the quest and takes the unit from the bag. Any other text
    // leaves the bag alone and tells the player that the sale was refused.
    if (answer == PUBLISHED) {
        app.mgr_quest.inc("try_market_sell", "sell_count", 1);
        // This very key: a bound twin of the same item stays where it is.
        game.removeExactItem(sold);
        game.showtip("tip.sale_published");
    } else {
        game.showtip("tip.new_sale_limited");
    }
    backToMarket();
}

void NewSaleScene::backToMarket() {
    // Nothing more may be pressed while the scene fades out.
    busy_->hold();
    // The market gets back the parameters it passed in, with the scene that its own Close leads
    // to.
    gotoScene(app, "scn_market", lastParams_);
}

}  // namespace gm
