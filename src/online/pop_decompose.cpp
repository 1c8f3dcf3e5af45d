/*
 * Breaks one unit of a picked bag item down into units of another item. The picker hands a key to
 * pick, which shows the item and lets showResult work out result_; decompose then exchanges the
 * unit for that result and calls reset. itemId_ and result_ carry the choice between these steps,
 * and decompose does nothing unless both are set.
 */
#include "online/pop_decompose.h"

#include "common/ui/ui_label.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

/// Bound marks on the icon only, merged captions and pictures.
constexpr ItemDetailOptions DETAIL_OPTIONS{.boundCaption = false};
/// Between the result icons.
constexpr double ICON_GAP = 2;

}  // namespace

void PopDecompose::create() {
    loadLayout("pop_decompose.tui");
    tui().button("btnDecompose").setEnabled(false);
    // Only items whose record names something to break into are offered.
    picker_ = std::make_unique<BagPicker>(
        app, tui().node("layerPickItem"),
        BagPicker::Options{.accepts = [](const ItemRecord& item) { return !item.decompose.empty(); },
                           .onPick = [this](const ItemKey& key) { pick(key); }});
    const TuiObject& panel = tui().node("pnlDetail");
    detail_ = std::make_unique<ItemDetailList>(
        app, tui().node("listDetail"),
        Size{panel.tui_content_width - LIST_MARGIN, panel.tui_content_height - LIST_MARGIN},
        [this](const TuiEvent& event) { return onLayoutEvent(event); }, DETAIL_OPTIONS);
    // Comes last, because reset uses both the picker and the detail list.
    reset();
}

void PopDecompose::hide(ScenePhase phase) {
    if (phase == ScenePhase::Did) app.mgr_game.prepareHide();
}

void PopDecompose::destroy() {
    if (detail_) detail_->clear(), detail_->view().uninit();
    if (picker_) picker_->uninit();
}

void PopDecompose::onPress(std::string_view id, TuiObject&) {
    if (id == "btnClose") return closeOverlay(app, QUICK_CLOSE_TIME);
    if (id == "btnPick") return picker_->showPick();
    if (id == "btnClosePic") return picker_->hidePick();
    if (id == "btnDecompose") return decompose();
}

void PopDecompose::pick(const ItemKey& key) {
    detail_->showDetail(key);
    // Must be set before showResult, which reads the key from here.
    itemId_ = key;
    picker_->hidePick();
    tui().button("btnDecompose").setEnabled(true);
    tui().node("lblEmpty").isVisible = false;
    showResult();
}

void PopDecompose::showResult() {
    TuiObject& icons = tui().node("layerDecompose");
    // Old icons and the old result go first, so each early return below leaves an empty display
    // and no result to decompose.
    icons.removeChildren();
    result_.reset();
    tui().node("lblResultName").isVisible = false;
    if (!itemId_) return;
    GameManager& game = app.mgr_game;
    const ItemPtr item = game.getItemData(*itemId_);
    // The record found must be the item's own. If its id differs from the key's base id, or it
    // names no product, result_ stays empty and a press on Decompose has no effect.
    if (item->id != itemId_->baseId() || item->decompose.empty()) return;
    // The quality is used directly as the number of units: an item of quality 3 gives 3.
    result_ = Result{item->decompose, item->quality};
    tui().label("lblResultName").setTextParams({text("item." + item->decompose + ".name"), result_->amount});
    tui().node("lblResultName").isVisible = true;

    // One row, centred on the layer's origin, its top on the origin.
    const std::string icon = game.getItemData(ItemKey(item->decompose))->icon;
    std::vector<NodePtr> sprites;
    double width = 0;
    for (int unit = 0; unit < result_->amount; ++unit) {
        sprites.push_back(game.newItemSprite(icon));
        // Gaps lie only between icons: three of width 30 make 30 + 32 + 32 = 94. The row then
        // starts at -47, the next icons at -15 and 17, and the last ends at 47.
        width += sprites.back()->width() + (unit > 0 ? ICON_GAP : 0);
    }
    double left = -width / 2;
    for (const NodePtr& sprite : sprites) {
        const Box bounds = sprite->localBounds();
        // Subtracting the bounds' own corner puts the visible edge at left and the top at 0,
        // wherever the sprite has its origin.
        sprite->moveTo({left - bounds.x, -bounds.y});
        left += bounds.width + ICON_GAP;
        icons.insert(sprite);
    }
}

void PopDecompose::decompose() {
    if (!itemId_ || !result_) return;
    GameManager& game = app.mgr_game;
    // A result that the bag refuses would cost the unit for nothing.
    if (!game.canGetItem(ItemKey(result_->itemId))) return game.showtip("tip.cannot_get_this_item");
    // Looked up by the full key at the moment of use, since a position found at picking time might
    // no longer fit the bag.
    const std::optional<int> position = game.getInventoryIdx(*itemId_);
    const bool isTaken = position && game.removeFromInventoryByIdx(*position);
    // The result is given only if the unit has really left the bag; otherwise nothing is exchanged
    // and the choice is merely cleared.
    if (isTaken) game.addToInventory(ItemKey(result_->itemId), result_->amount);
    reset();
}

void PopDecompose::reset() {
    picker_->invalidate();
    detail_->clear();
    // Emptied before showResult, which then only removes the icons, the name and result_.
    itemId_.reset();
    showResult();
    tui().button("btnDecompose").setEnabled(false);
    tui().node("lblEmpty").isVisible = true;
}

}  // namespace gm
