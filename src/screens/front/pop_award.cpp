#include "screens/front/pop_award.h"

#include "base/number.h"
#include "common/ui/ui_label.h"
#include "game/constants.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

int units(double amount) {
    return toInt(roundHalfUp(amount));
}

}  // namespace

void AwardOverlay::create() {
    loadLayout("pop_award.tui");
}

void AwardOverlay::show(ScenePhase phase) {
    if (phase != ScenePhase::Will || isGranted_) return;
    const TuiObject& frame = tui().node("pnlInner");
    list_ = tui()
                .node("layerList")
                .add<CustomList<Row>>(app, CustomListOptions{.size = {frame.tui_content_width - LIST_MARGIN,
                                                                      frame.tui_content_height - LIST_MARGIN},
                                                             .arrowfile = LIST_ARROW});
    list_->moveTo({2, 0});
    list_->onItemCreate = [this](Row& row, const TuiListener& listener) { return newRow(row, listener); };
    grant();
}

void AwardOverlay::grant() {
    isGranted_ = true;
    GameManager& game = app.mgr_game;
    if (const std::optional<double> coins = award_.find(COIN_ITEM)) {
        list_->add({ItemKey(COIN_ITEM), units(*coins)});
        game.addCoin(units(*coins));
    }
    for (const auto& [key, amount] : award_) {
        if (key == COIN_ITEM) continue;
        list_->add({ItemKey(key), units(amount)});
        grantItem(ItemKey(key), units(amount));
    }
    // The hub's coin bar also counts emblems and gems, so it is told once everything has arrived.
    updateHubScene(app);
    // Coins ask for no save of their own, and the items' requests may fall within one second of each other.
    game.save();
}

void AwardOverlay::grantItem(const ItemKey& key, int amount) {
    GameManager& game = app.mgr_game;
    // The bag takes a unit at a time of what does not stack.
    if (amount <= 1 || game.getItemData(key)->can_folder) {
        game.addToInventory(key, amount);
        return;
    }
    int given = 0;
    while (given < amount && game.addToInventory(key, 1, true)) ++given;
    if (given > 0) game.showtip(ItemTip{key.normalised(), given});
}

TuiPtr AwardOverlay::newRow(const Row& row, const TuiListener& listener) {
    TuiPtr layout = loadRow("item_item.tui", listener, *list_, ROW_HEIGHT);
    GameManager& game = app.mgr_game;
    const ItemPtr item = game.getItemData(row.itemId);
    TuiLabel& name = layout->label("lblItemName");
    name.setText(game.getItemName(row.itemId));
    name.setColor(itemQualityColor(item->quality));
    layout->label("lblItemAmount").setTextParams({row.amount});
    layout->node("layerIcon").insert(game.newItemSprite(item->icon));
    return layout;
}

void AwardOverlay::destroy() {
    if (list_) list_->uninit();
}

void AwardOverlay::onPress(std::string_view id, TuiObject&) {
    if (id == "btnOK") closeOverlay(app);
}

}  // namespace gm
