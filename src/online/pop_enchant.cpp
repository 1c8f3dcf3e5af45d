/*
 * Adds an effect to a picked piece of equipment in exchange for materials. pick stores the key and
 * has showMaterials list the needs against the bag and set the button; enchant makes the exchange,
 * resets the overlay and opens the award overlay with the new item. materials_ holds the needs as
 * they were shown, and enchant passes on that same list.
 */
#include "online/pop_enchant.h"

#include "game/constants.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

/// Bound marks on the icon only, merged captions and pictures.
constexpr ItemDetailOptions DETAIL_OPTIONS{.boundCaption = false};

bool isEnchantable(const ItemRecord& item) {
    // Equipment that has reached MAX_QUALITY is left out, so the picker never offers it.
    return item.isEquipment() && item.quality < MAX_QUALITY;
}

// The margin is taken once from each dimension, not once per side: 200 by 100 with a margin of 10
// gives 190 by 90.
Size framed(const TuiObject& panel, double margin) {
    return {panel.tui_content_width - margin, panel.tui_content_height - margin};
}

}  // namespace

void PopEnchant::create() {
    loadLayout("pop_enchant.tui");
    tui().button("btnEnchant").setEnabled(false);
    picker_ = std::make_unique<BagPicker>(
        app, tui().node("layerPickItem"),
        BagPicker::Options{
            .accepts = isEnchantable, .showsLevel = true, .onPick = [this](const ItemKey& key) { pick(key); }});
    const TuiListener listener = [this](const TuiEvent& event) { return onLayoutEvent(event); };
    detail_ = std::make_unique<ItemDetailList>(app, tui().node("listDetail"),
                                               framed(tui().node("pnlDetail"), LIST_MARGIN), listener, DETAIL_OPTIONS);
    materialsList_ = std::make_unique<ItemDetailList>(app, tui().node("layerMaterials"),
                                                      framed(tui().node("pnlMaterials"), LIST_MARGIN), listener);
    // Needs the picker and both lists, so it follows their creation.
    reset();
}

void PopEnchant::hide(ScenePhase phase) {
    if (phase == ScenePhase::Did) app.mgr_game.prepareHide();
}

void PopEnchant::destroy() {
    // Either list may still be null if create did not get that far; each is emptied before its
    // view is taken down.
    for (ItemDetailList* list : {detail_.get(), materialsList_.get()}) {
        if (list) list->clear(), list->view().uninit();
    }
    if (picker_) picker_->uninit();
}

void PopEnchant::onPress(std::string_view id, TuiObject&) {
    if (id == "btnClose") return closeOverlay(app, QUICK_CLOSE_TIME);
    if (id == "btnPick") return picker_->showPick();
    if (id == "btnClosePic") return picker_->hidePick();
    if (id == "btnEnchant") return enchant();
}

void PopEnchant::pick(const ItemKey& key) {
    detail_->showDetail(key);
    // Must be set before showMaterials, which dereferences it without asking.
    itemId_ = key;
    picker_->hidePick();
    tui().node("lblEmpty").isVisible = false;
    showMaterials();
}

void PopEnchant::showMaterials() {
    GameManager& game = app.mgr_game;
    // Runs again after a failed enchant, so the needs and the held amounts are read afresh from
    // the game and the bag each time.
    materials_ = game.getEnchantMaterials(*itemId_);
    const std::vector<CostLine> lines = materialLines(game.bagEntries(), *materials_);
    materialsList_->clear();
    std::vector<ItemDetailRow> rows;
    for (const CostLine& line : lines) {
        rows.push_back(detail_rows::Item{.id = line.id,
                                         .icon = game.getItemData(line.id)->icon,
                                         .amount = static_cast<double>(line.amount),
                                         .current = static_cast<double>(line.held),
                                         .isAdequate = line.isAdequate});
    }
    materialsList_->add(rows);
    // An item whose tier has no effect left would lose item and materials for nothing.
    const bool canEnchant = game.canEnchant(*itemId_);
    tui().node("lblNoEffect").isVisible = !canEnchant;
    // Two conditions that do not replace each other: the item must still have an effect to gain,
    // and the bag must cover the materials.
    tui().button("btnEnchant").setEnabled(canEnchant && isCovered(lines));
}

void PopEnchant::enchant() {
    // An unset list means that nothing is picked, an empty one that no materials are known for the
    // item. Both stop here, so no item is enchanted for free.
    if (!itemId_ || !materials_ || materials_->empty()) return;
    GameManager& game = app.mgr_game;
    // The new key is drawn before anything is taken, and the unit is the one of the picked key itself.
    const std::optional<ItemKey> enchanted = game.enchantFromBag(game, *itemId_, *materials_);
    // Without a new key the item stays picked, and the lists and the button are brought up to date
    // with the bag.
    if (!enchanted) return showMaterials();
    reset();
    AwardParams award;
    // One unit under its full key, which carries the new effect. It is not added to the bag here,
    // since the award overlay does that and a second call would double the item.
    award.award.set(enchanted->text(), 1);
    openOverlay(app, "pop_award", std::move(award));
}

void PopEnchant::reset() {
    // The picker's list may predate an exchange, so it is invalidated whenever the choice is
    // cleared.
    picker_->invalidate();
    detail_->clear();
    materialsList_->clear();
    itemId_.reset();
    materials_.reset();
    tui().button("btnEnchant").setEnabled(false);
    tui().node("lblEmpty").isVisible = true;
    tui().node("lblNoEffect").isVisible = false;
}

}  // namespace gm
