/*
 * Shows the bag's battle items in a scrolling list and hands the id of the chosen one to the
 * callback from the params. Opening builds the list and starts a fill: a snapshot of the bag is
 * taken, and a task adds it slice by slice, with nextEntry_ carrying the place from one slice to
 * the next. The list asks for a layout for each row and reports presses on its button. A press
 * closes the overlay first and then runs the callback.
 */
#include "battle/scene/overlays/pop_battle_bag.h"

#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "game/ui/item_rows.h"

namespace gm {
namespace {

constexpr double ROW_HEIGHT = 48;

}  // namespace

void PopBattleBag::create() {
    loadLayout("pop_battle_bag.tui");
}

void PopBattleBag::show(ScenePhase phase) {
    // The other phases of showing must not build a second list.
    if (phase != ScenePhase::Will) return;
    // The list lies over the inner panel, short of its frame.
    const TuiObject& panel = tui().node("pnlInner");
    TuiObject& layer = tui().node("layerList");
    list_ = layer.add<CustomList<Row>>(
        app, CustomListOptions{.size = {panel.tui_content_width - LIST_MARGIN, panel.tui_content_height - LIST_MARGIN},
                               .hideScrollBar = false,
                               .hideBackground = true,
                               .isBounceEnabled = true,
                               .arrowfile = LIST_ARROW});
    list_->moveTo(layer.boxCentre());
    // Both handlers are in place before fill starts adding rows.
    list_->onItemCreate = [this](Row& row, const TuiListener& listener) { return newRow(row, listener); };
    list_->onItemEvent = [this](int, Row& row, const TuiEvent& event) {
        if (event.phase == TuiPhase::Ended && event.id == "btnUse") {
            click();
            use(row);
        }
    };
    fill();
}

void PopBattleBag::destroy() {
    onUse_ = nullptr;
    // Stopped before the list goes, or a late slice would add rows to a list already taken down.
    if (fillTask_) fillTask_->stop();
    if (list_) list_->uninit(), list_->removeSelf();
}

void PopBattleBag::onPress(std::string_view id, TuiObject&) {
    if (id == "btnClose") close();
}

void PopBattleBag::fill() {
    // A fill still running would otherwise go on adding to the new list from the shared
    // nextEntry_.
    if (fillTask_) fillTask_->stop();
    list_->clear();
    list_->scrollToHead();
    entries_ = app.mgr_game.bagEntries();
    nextEntry_ = 0;
    if (entries_.empty()) return;
    // A large bag fills over several frames, a slice each.
    const int cycles = static_cast<int>(entries_.size()) / ENTRIES_A_FRAME + 1;
    // The division rounds down, hence the extra cycle: 250 entries take three, of 100, 100 and 50.
    // With exactly 200 the third finds nothing left and adds no rows.
    fillTask_ = app.te.addTask(lifetime(),
                               {.name = "map_enterframe", .loop = cycles, .onEnded = [this] { addRows(nextEntry_); }});
}

void PopBattleBag::addRows(std::size_t first) {
    const std::size_t last = std::min(entries_.size(), first + ENTRIES_A_FRAME);
    nextEntry_ = last;
    for (std::size_t index = first; index < last; ++index) {
        const BagEntry& entry = entries_[index];
        const ItemPtr item = app.mgr_game.getItemData(entry.id);
        // Entries that can't be used in battle are skipped but still count towards the slice, so a
        // slice may add few rows or none.
        if (item && item->battle_use && entry.amount > 0) list_->add({entry.id, item, entry.amount});
    }
}

TuiPtr PopBattleBag::newRow(const Row& row, const TuiListener& listener) {
    const TuiPtr layout = loadRow("item_battle_bag_item.tui", listener, *list_, ROW_HEIGHT);
    showItemRow(app.mgr_game, *layout, row.id, *row.bagItemData, row.amount, {});
    return layout;
}

void PopBattleBag::use(const Row& row) {
    if (isClosing_) return;
    // The hero's cast begins while the bag fades out.
    const std::string itemId = row.bagItemData->id;
    // Copied, like the id above, because closing leads to destroy, which empties onUse_ and takes
    // down the list that holds the row.
    const auto onUse = onUse_;
    close();
    if (onUse) onUse(itemId);
}

void PopBattleBag::close() {
    if (isClosing_) return;
    // Set before the overlay starts to close, so that a further press finds it already closing.
    isClosing_ = true;
    closeOverlay(app);
}

}  // namespace gm
