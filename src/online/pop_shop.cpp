/*
 * Sells the products of an NPC's recipes for coins. create loads the recipes and sets up the list,
 * update fills it row by row through a frame task, and a press on a row's button leads to buy.
 * Only the product of a recipe matters here: its materials are not asked for, and the item's full
 * price is charged, not the tenth that crafting takes.
 */
#include "online/pop_shop.h"

#include "common/mgr_audio.h"
#include "common/text_utils.h"
#include "common/ui/ui_label.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "game/ui/item_rows.h"
#include "online/craft_costs.h"

namespace gm {
namespace {

constexpr double ROW_HEIGHT = 52;

}  // namespace

void PopShop::create() {
    loadLayout("pop_shop.tui");
    tui().node("layerTitle").label("lblCaption").setTextParams({text("npc." + npc_ + ".name")});
    craftList_ = recipesOf(app.mgr_game, npc_);
    list_ = addList<Good>(tui().node("pnlInner"), tui().node("layerList"),
                          {.hideScrollBar = false, .arrowfile = LIST_ARROW});
    list_->onItemCreate = [this](Good& good, const TuiListener& listener) { return newRow(good, listener); };
    list_->onItemEvent = [this](int, Good& good, const TuiEvent& event) {
        if (event.phase == TuiPhase::Ended && event.id == "btnBuy") buy(good.itemId);
    };
    update();
}

void PopShop::destroy() {
    // Stopped before the list goes, because its next step would add a row to it.
    if (fillTask_) fillTask_->stop();
    app.mgr_game.prepareHide();
    if (list_) list_->clear(), list_->uninit(), list_->removeSelf();
}

void PopShop::update() {
    // An earlier fill would go on adding rows after the clear, and together with the new one would
    // advance nextRow_ twice as fast.
    if (fillTask_) fillTask_->stop();
    list_->clear();
    nextRow_ = 0;
    if (!craftList_.empty()) {
        // One row is added each time, so the loop count equals the number of recipes: 12 recipes
        // take 12 steps.
        fillTask_ = app.te.addTask(
            lifetime(),
            {.name = "map_enterframe", .spendTime = 1, .loop = static_cast<int>(craftList_.size()), .onEnded = [this] {
                 // The bound keeps a surplus step from reading past the end of craftList_.
                 if (nextRow_ < craftList_.size()) list_->add({craftList_[nextRow_++].item_id});
             }});
    }
    app.mgr_game.updateHud(tui().node("layerHud"));
}

void PopShop::onPress(std::string_view id, TuiObject&) {
    if (id == "btnClose") closeOverlay(app, QUICK_CLOSE_TIME);
}

TuiPtr PopShop::newRow(const Good& good, const TuiListener& listener) {
    GameManager& game = app.mgr_game;
    const TuiPtr layout = loadRow("item_shop_item.tui", listener, *list_, ROW_HEIGHT);
    const ItemPtr item = game.getItemData(good.itemId);
    layout->node("layerIcon").insert(game.newItemSprite(item->icon));
    TuiLabel& name = layout->label("lblText");
    name.setText(game.getItemName(good.itemId));
    name.setColor(itemQualityColor(item->quality));

    // No coin count enters a row, so a purchase needs no refill of the list.
    placePriceBefore(*layout, "btnBuy", formatNumber(item->price));
    return layout;
}

void PopShop::buy(const ItemKey& itemId) {
    GameManager& game = app.mgr_game;
    // The sound of coins comes with the press, even when the purchase is refused.
    app.mgr_audio.playSound("gaincoin");
    const ItemPtr item = game.getItemData(itemId);
    // A record of another id is not that of the pressed item, and its price must not be charged
    // for it.
    if (item->id != itemId.baseId()) return;
    if (game.getCoin() < item->price) return game.showtip("tip.no_enough_coin");
    // The unit goes into the bag before the coins are taken, so a bag that refuses it costs
    // nothing. With 100 coins and a price of 120, the line above has already returned.
    if (!game.addToInventory(itemId, 1)) return game.showtip("tip.cannot_get_this_item");
    game.addCoin(-item->price);
    // The HUD and the hub beneath are refreshed only after a completed purchase; the refusals
    // above change nothing that they show.
    game.updateHud(tui().node("layerHud"));
    updateHubScene(app);
}

}  // namespace gm
