/*
 * Dresses one saved hero from the bag, a slot at a time. The hero is read anew by roleSid_ at each
 * step, so the picture follows the save. Control runs in a circle: select shows the worn item and
 * starts a task, the task runs fillBag, and a press then leads to putOn or takeOff, which change
 * the save and call refresh and select again. While updating_ is set, between select and the end
 * of fillBag, presses that would change or switch something are answered with a tip. The selected
 * slot is known only through lastSelectedEquipLayer_.
 */
#include "game/overlays/pop_role_equipment.h"

#include "common/mgr_audio.h"
#include "game/mgr_game.h"
#include "game/overlays/dressing.h"
#include "game/roles/role_formulas.h"
#include "game/ui/item_rows.h"

namespace gm {
namespace {

struct SlotTile {
    std::string_view slot, tile;
};
// Pairs the key used in the hero's equipment with the tile in the layout. The first entry is the
// slot selected when the overlay opens.
constexpr std::array<SlotTile, 6> SLOT_TILES = {{{"hat", "layerEquipHat"},
                                                 {"body", "layerEquipBody"},
                                                 {"hand", "layerEquipHand"},
                                                 {"offhand", "layerEquipOffhand"},
                                                 {"shoes", "layerEquipShoes"},
                                                 {"accessory", "layerEquipAccessory"}}};

constexpr double BAG_ROW_HEIGHT = 52;
/// The selection marker sits this much above the middle of the slot.
constexpr double MARKER_RAISE = 1;

constexpr ItemDetailOptions DETAIL_OPTIONS{.mergeCaptions = false, .images = false, .removeButton = true};

// Needs the exact tile id. An unknown one gives an empty slot, for which takeOff does nothing.
std::string_view slotOfTile(std::string_view tileId) {
    const auto found = std::ranges::find(SLOT_TILES, tileId, &SlotTile::tile);
    return found == SLOT_TILES.end() ? "" : found->slot;
}

// The margin is taken once from each dimension, not once per side: a 300 by 200 panel with a
// margin of 10 gives 290 by 190.
Size framed(TuiObject& panel, double margin) {
    return {panel.tui_content_width - margin, panel.tui_content_height - margin};
}

}  // namespace

void PopRoleEquipment::create() {
    loadLayout("pop_role_equipment.tui");
    const std::optional<RoleData> saved = hero();
    // Leaves before the sprite and the lists exist, which is why destroy and refresh test for
    // them.
    if (!saved) return close();

    // The portrait is drawn as the career now draws it, whatever the saved copy of its traits says.
    roleSprite_ = newRoleSpriteIfDrawable(app, withCareerTraits(*saved, app.mgr_game));
    if (roleSprite_) tui().node("layerPortrait").insert(roleSprite_);
    tui().label("lblName").setText(app.mgr_game.getRoleName(*saved));
    tui().label("lblCareer").setTextParams({saved->level, text("career." + saved->id)});

    // Events of the detail list go through onLayoutEvent, because its remove button is handled
    // there.
    equipedList_ = std::make_unique<ItemDetailList>(
        app, tui().node("listEquipedDetail"), framed(tui().node("pnlEquipedDetail"), LIST_MARGIN),
        [this](const TuiEvent& event) { return onLayoutEvent(event); }, DETAIL_OPTIONS);
    bagList_ = tui().node("listBag").add<CustomList<BagRow>>(
        app, CustomListOptions{.size = framed(tui().node("pnlBagInner"), LIST_MARGIN), .arrowfile = LIST_ARROW});
    // Both handlers have to be in place before the first select, whose task adds the rows.
    bagList_->onItemCreate = [this](BagRow& row, const TuiListener& listener) { return newBagRow(row, listener); };
    bagList_->onItemEvent = [this](int, BagRow& row, const TuiEvent& event) { onBagRow(row, event); };

    // refresh must come before select: it hides the selection of each tile and lowers updating_,
    // which would undo what select has just set up. putOn and takeOff keep the same order.
    refresh();
    select(tui().node(SLOT_TILES.front().tile));
}

void PopRoleEquipment::destroy() {
    // Stopped first, since its callback would add rows to the bag list that is taken down below.
    if (frameTask_) frameTask_->stop();
    if (equipedList_) equipedList_->view().uninit();
    if (bagList_) bagList_->uninit();
    if (roleSprite_) roleSprite_->clear();
}

bool PopRoleEquipment::onLayoutEvent(const TuiEvent& event) {
    // Taking an item off sounds as putting one on does, instead of the click.
    if (event.phase == TuiPhase::Ended && event.id == "btnRemove") {
        onPress(event.id, *event.target);
        return true;
    }
    return Screen::onLayoutEvent(event);
}

void PopRoleEquipment::onPress(std::string_view id, TuiObject& node) {
    if (isClosing_) return;
    if (id == "btnClose") return close();
    // isReady is asked after the id matches, because it shows a tip when the answer is no.
    if (id == "btnRemove" && isReady()) return takeOff();
    if (id == "btnEquipment" && isReady()) {
        for (const SlotTile& slot : SLOT_TILES) {
            TuiObject& tile = tui().node(slot.tile);
            if (tile.tui_all("btnEquipment").get() == &node) return select(tile);
        }
    }
}

void PopRoleEquipment::refresh() {
    const std::optional<RoleData> saved = hero();
    if (!saved) return close();
    for (const SlotTile& slot : SLOT_TILES) {
        TuiObject& tile = tui().node(slot.tile);
        tile.node("layerSelected").isVisible = false;
        TuiObject& icon = tile.node("layerIcon");
        icon.removeChildren();
        const ItemKey worn = saved->equipment[slot.slot];
        // An empty key means a bare slot, which shows the placeholder picture in place of an item.
        tile.node("sprEquipIcon").isVisible = worn.empty();
        if (!worn.empty()) icon.insert(app.mgr_game.newItemSprite(app.mgr_game.getItemData(worn)->icon));
        // The better-equipment hint has nothing to point at yet.
        tile.node("asHint").isVisible = false;
    }
    if (roleSprite_) {
        roleSprite_->dress(withCareerTraits(*saved, app.mgr_game), HelmetRule::RoleAndOption);
        roleSprite_->showPortrait();
    }
    updating_ = false;
}

void PopRoleEquipment::select(TuiObject& tile) {
    updating_ = true;
    // Unmarked before the new tile is marked, so that selecting the same tile again, as putOn and
    // takeOff do, leaves it marked.
    if (lastSelectedEquipLayer_) lastSelectedEquipLayer_->node("layerSelected").isVisible = false;
    TuiObject& marker = tui().node("asSelected_40");
    const Point middle = tile.boxCentre();
    // The marker and the tile may have different parents, so the point goes through content
    // coordinates. A middle at y 20 puts the marker at 19.
    marker.moveTo(marker.parent()->contentToLocal(tile.localToContent({middle.x, middle.y - MARKER_RAISE})));
    tile.node("layerSelected").isVisible = true;
    lastSelectedEquipLayer_ = tile.handle<TuiObject>();

    const std::string slot(slotOfTile(tile.id));
    const std::optional<RoleData> saved = hero();
    const ItemKey worn = saved ? saved->equipment[slot] : ItemKey();
    equipedList_->clear();
    tui().node("lblLoading").isVisible = true;
    equipedList_->view().isVisible = !worn.empty();
    tui().node("layerEqupNull").isVisible = worn.empty();
    if (worn.empty()) {
        // A bare slot loses its own highlight again and is pointed out by the marker alone.
        tile.node("layerSelected").isVisible = false;
    } else {
        equipedList_->showDetail(worn);
        equipedList_->view().scrollToHead();
    }

    // At most one fill may be pending, or rows for the slot left behind would mix with those of
    // the new one.
    if (frameTask_) frameTask_->stop();
    bagList_->clear();
    // The slot is captured by value because the task ends after select has returned.
    frameTask_ = app.te.addTask(lifetime(), {.name = "map_enterframe", .onEnded = [this, slot] { fillBag(slot); }});
}

void PopRoleEquipment::fillBag(std::string slot) {
    const std::optional<RoleData> saved = hero();
    if (!saved) return close();
    const Names& genres = allowedGenres(app.mgr_game, *saved);
    // The worn item's score is worked out once and copied into each row, where newBagRow compares
    // against it.
    const double currentScore = app.mgr_game.getItemScore(saved->equipment[slot]);
    for (const BagEntry& entry : app.mgr_game.bagEntries()) {
        const ItemPtr item = app.mgr_game.getItemData(entry.id);
        // Entries without item data are left out here, so newBagRow can dereference bagItemData
        // without a test.
        if (item && fitsSlot(*item, slot, genres)) bagList_->add({entry.id, item, entry.amount, currentScore});
    }
    tui().node("lblLoading").isVisible = false;
    updating_ = false;
}

TuiPtr PopRoleEquipment::newBagRow(BagRow& row, const TuiListener& listener) {
    const TuiPtr layout = loadRow("item_bag_equipabled_item.tui", listener, *bagList_, BAG_ROW_HEIGHT);
    const ItemRecord& item = *row.bagItemData;
    showItemRow(app.mgr_game, *layout, row.id, item, row.amount, {}, "lblName");

    const std::optional<RoleData> saved = hero();
    // Items above the hero's level stay listed but show the level they need. With a requirement of
    // 10, a hero of level 9 sees that label and one of level 10 sees the button.
    const bool canWear = saved && item.level_require <= saved->level;
    layout->node("btnEquip").isVisible = canWear;
    layout->node("lblLevelRequire").isVisible = !canWear;
    layout->label("lblLevelRequire").setTextParams({item.level_require});
    // An equal score earns no mark, nor does a better item that the hero can't wear yet.
    layout->node("asUpgrade").isVisible = canWear && app.mgr_game.getItemScore(row.id) > row.currentScore;
    return layout;
}

void PopRoleEquipment::onBagRow(BagRow& row, const TuiEvent& event) {
    if (isClosing_ || event.id != "btnEquip" || !isReady()) return;
    // The key is copied so that it doesn't depend on the row, since putOn ends in select, which
    // clears the row's list.
    putOn(ItemKey(row.id));
}

void PopRoleEquipment::putOn(const ItemKey& key) {
    // A refusal changes nothing on screen, so the selection and the bag list stay usable.
    if (!equipItem(app.mgr_game, roleSid_, selectedSlot(), key))
        return app.mgr_game.showtip("tip.cannot_get_this_item");
    app.mgr_audio.playSound("equip");
    refresh();
    select(*lastSelectedEquipLayer_);
}

void PopRoleEquipment::takeOff() {
    const std::string slot = selectedSlot();
    const std::optional<RoleData> saved = hero();
    // Without a selected slot, a saved hero or a worn item there is nothing to take off, and no
    // tip is shown.
    if (slot.empty() || !saved || saved->equipment[slot].empty()) return;
    if (!unequipItem(app.mgr_game, roleSid_, slot)) return app.mgr_game.showtip("tip.cannot_get_this_item");
    app.mgr_audio.playSound("equip");
    refresh();
    select(*lastSelectedEquipLayer_);
}

bool PopRoleEquipment::isReady() const {
    if (updating_) app.mgr_game.showtip("tip.wait");
    return !updating_;
}

void PopRoleEquipment::close() {
    // Also reached from create, refresh and fillBag when the hero is no longer in the save. The
    // flag makes later presses harmless while the overlay goes away.
    isClosing_ = true;
    closeOverlay(app);
    updateRoster(app);
}

std::optional<RoleData> PopRoleEquipment::hero() const {
    return app.mgr_game.getSavedRole(roleSid_);
}

std::string PopRoleEquipment::selectedSlot() const {
    return lastSelectedEquipLayer_ ? std::string(slotOfTile(lastSelectedEquipLayer_->id)) : "";
}

}  // namespace gm
