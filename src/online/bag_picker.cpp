/*
 * Fills a layer with a scrolling list of the bag entries that the options accept, and hands the
 * key of the picked one to the owner. `showPick` builds the list when it is marked stale, and
 * hiding leaves the rows in place for the next opening. Building reorders the game's own bag first
 * and then copies the matching entries into rows, so the list follows the bag's new order.
 */
#include "online/bag_picker.h"

#include <map>

#include "common/mgr_audio.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/ui_label.h"
#include "game/app.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "game/ui/item_rows.h"

namespace gm {
namespace {

constexpr double ROW_HEIGHT = 52;
constexpr double LIST_MARGIN = 12;

}  // namespace

BagPicker::BagPicker(App& app, TuiObject& layer, Options options)
    : app_(app), layer_(layer), options_(std::move(options)) {
    layer_.isVisible = false;
    // Nothing beneath the open layer reacts.
    layer_.node("bg").onTouch = [](const TouchEvent&) { return true; };
    const TuiObject& panel = layer_.node("pnlInner");
    TuiObject& holder = layer_.node("layerList");
    list_ = holder.add<CustomList<Row>>(
        app_, CustomListOptions{.size = {panel.tui_content_width - LIST_MARGIN, panel.tui_content_height - LIST_MARGIN},
                                .hideScrollBar = false,
                                .arrowfile = "images/arrow_down.png"});
    list_->moveTo(holder.boxCentre());
    list_->onItemCreate = [this](Row& row, const TuiListener& listener) { return newRow(row, listener); };
    list_->onItemEvent = [this](int, Row& row, const TuiEvent& event) {
        if (event.phase != TuiPhase::Ended || event.id != "btnUse") return;
        app_.mgr_audio.playSound("click");
        // The key is copied before the callback runs, because the callback may lead to a rebuilt
        // list, which would take this row away.
        const ItemKey picked = row.id;
        if (options_.onPick) options_.onPick(picked);
    };
}

void BagPicker::showPick() {
    layer_.toFront();
    layer_.isVisible = true;
    // After `invalidate` an open layer keeps its old rows until the next call of this method.
    if (!isLoaded_) build();
}

void BagPicker::hidePick() {
    layer_.isVisible = false;
}

void BagPicker::uninit() {
    list_->clear();
    list_->uninit();
    list_->removeSelf();
}

void BagPicker::build() {
    GameManager& game = app_.mgr_game;
    list_->clear();
    list_->scrollToHead();
    // Each key is looked up once: looking up an item that this build lacks asks the server every time.
    std::map<std::string, int> qualities;
    for (const BagEntry& entry : game.bagEntries()) {
        if (!qualities.contains(entry.id.text())) qualities[entry.id.text()] = game.getItemData(entry.id)->quality;
    }
    // The map was filled from this same bag, so `at` finds every key. Equal qualities compare
    // false both ways, as a sort requires.
    game.sortBag([&qualities](const BagEntry& a, const BagEntry& b) {
        return qualities.at(a.id.text()) > qualities.at(b.id.text());
    });
    for (const BagEntry& entry : game.bagEntries()) {
        const ItemPtr record = game.getItemData(entry.id);
        // Entries with an amount of 0 take part in the sorting but get no row.
        if (entry.amount > 0 && options_.accepts(*record)) list_->add({entry.id, record, entry.amount});
    }
    if (const TuiPtr nothing = layer_.tui_all("lblNothing")) nothing->isVisible = list_->count() == 0;
    isLoaded_ = true;
}

TuiPtr BagPicker::newRow(const Row& row, const TuiListener& listener) {
    const TuiPtr layout = app_.mgr_tui.load("item_market_bag_item.tui", listener,
                                            {.reference = Size{list_->viewSize().width, ROW_HEIGHT}});
    showItemRow(app_.mgr_game, *layout, row.id, *row.record, row.amount, {.level = options_.showsLevel});
    return layout;
}

}  // namespace gm
