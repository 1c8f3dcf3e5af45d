/*
 * Runs the bag overlay: it lists the saved items by tab, sells or discards single units, shows
 * details and lets a hero use an item. update starts a listing, which listFrom spreads over frames
 * and endListing finishes with the count. Presses on the layout reach onPress, and those inside a
 * row reach onRow. A use goes from showChooseHero, which remembers the item's key, to useOn, which
 * spends a unit on the chosen hero and lists the bag anew.
 */
#include "screens/bag/pop_bag.h"

#include "common/mgr_audio.h"
#include "common/text_utils.h"
#include "game/items/bag_order.h"
#include "game/mgr_game.h"
#include "game/ui/item_rows.h"
#include "platform/timers.h"
#include "screens/bag/bag_rules.h"
#include "screens/hub/hero_slot.h"

namespace gm {
namespace {

constexpr double ROW_HEIGHT = 56;
/// The bag shows every mark: what a hero may wear depends on its level.
constexpr ItemRowMarks BAG_ROW_MARKS{.level = true};
constexpr double USE_SHOWN_TIME = 2000;
constexpr std::string_view TAB_PREFIX = "pc";

std::string tabOf(std::string_view filter) {
    std::string tab = std::string(TAB_PREFIX) + std::string(filter);
    // Raises the first letter after the prefix, so "weapon" becomes "pcWeapon"; update lowers it
    // again when a tab is pressed.
    tab[TAB_PREFIX.size()] = static_cast<char>(std::toupper(static_cast<unsigned char>(tab[TAB_PREFIX.size()])));
    return tab;
}

}  // namespace

void PopBag::create() {
    loadLayout("pop_bag.tui");
    tui().node("layerDetail").isVisible = false;
    tui().node("layerHero").isVisible = false;
}

void PopBag::show(ScenePhase phase) {
    // Other phases are ignored, or the lists would be built again.
    if (phase != ScenePhase::Will) return;
    const TuiObject& frame = tui().node("pnlInner");
    list_ = tui()
                .node("layerList")
                .add<CustomList<BagRow>>(app, CustomListOptions{.size = {frame.tui_content_width - LIST_MARGIN,
                                                                         frame.tui_content_height - LIST_MARGIN},
                                                                .hideScrollBar = false,
                                                                .arrowfile = LIST_ARROW});
    list_->onItemCreate = [this](const BagRow& row, const TuiListener& listener) { return newRow(row, listener); };
    list_->onItemEvent = [this](int index, BagRow& row, const TuiEvent& event) { onRow(index, row, event); };

    TuiObject& detailFrame = tui().node("pnlDetail");
    detailList_ = std::make_unique<ItemDetailList>(
        app, tui().node("listDetail"),
        Size{detailFrame.tui_content_width - LIST_MARGIN, detailFrame.tui_content_height - LIST_MARGIN},
        [this](const TuiEvent& event) { return onLayoutEvent(event); });
    // Comes after the list is made, because update clears and fills it.
    update("All");
}

void PopBag::destroy() {
    hideChooseHero();
    // The task's callback adds rows to list_, so it stops before the list is taken down. The
    // checks cover an overlay that ends before show has built anything.
    if (frameTask_) frameTask_->stop();
    for (const RoleSpritePtr& role : roleList_) role->clear();
    if (list_) list_->uninit();
    if (detailList_) detailList_->view().uninit();
}

void PopBag::update(std::string_view filter) {
    filter_ = toLower(filter);
    list_->clear();
    list_->scrollToHead();
    tui().node("lblLoading").isVisible = true;
    tui().node("lblCount").isVisible = false;
    for (const std::string_view word : BAG_FILTERS) {
        TuiObject& tab = tui().node(tabOf(word));
        const bool isCurrent = word == filter_;
        // The current tab shows a plain sprite in place of its button, so it cannot be pressed
        // again.
        tab.node("btnFilter").isVisible = !isCurrent;
        tab.node("sprOff").isVisible = isCurrent;
    }
    // A listing that still runs stops, whatever the bag now holds.
    if (frameTask_) frameTask_->stop();
    frameTask_.reset();
    if (app.mgr_game.bagEntries().empty()) {
        endListing(0);
    } else {
        // Sorting comes before the entries are copied for the listing, so the first listing
        // already has the new order.
        sortOnce();
        listFrom(app.mgr_game.bagEntries());
    }
    app.mgr_game.updateHud(tui().node("layerHud"));
}

/// In place in the save, once for each opening.
void PopBag::sortOnce() {
    if (!std::exchange(bagSorted_, true)) sortBagForLists(app.mgr_game, app.mgr_game);
}

void PopBag::listFrom(std::vector<BagEntry> entries) {
    // If ENTRIES_PER_FRAME were 10, 25 entries would take 3 cycles of 10, 10 and 5. With 20
    // entries the count is also 3, but the second cycle already reaches the end and calls
    // endListing.
    const int cycles = static_cast<int>(entries.size()) / ENTRIES_PER_FRAME + 1;
    // Shared between the cycles, so each goes on where the last one stopped.
    auto listed = std::make_shared<std::pair<std::size_t, int>>(0, 0);  // Entries passed, and rows added.
    // The listing reads its own copy, because a sale or discard between two frames may change the
    // bag and shift its entries.
    auto copy = std::make_shared<std::vector<BagEntry>>(std::move(entries));
    frameTask_ = app.te.addTask(
        lifetime(), {.name = "bag_enterframe", .spendTime = 0, .loop = cycles, .onEnded = [this, listed, copy] {
                         std::size_t& passed = listed->first;
                         int& count = listed->second;
                         const std::size_t end = std::min(copy->size(), passed + ENTRIES_PER_FRAME);
                         for (; passed < end; ++passed) {
                             const BagEntry& entry = (*copy)[passed];
                             const ItemPtr item = app.mgr_game.getItemData(entry.id);
                             // Entries without a known item, without units or from another tab are
                             // passed over, yet they use up part of this frame's share.
                             if (!item || entry.amount <= 0 || !matchesFilter(*item, filter_)) continue;
                             list_->add({entry.id, item, entry.amount});
                             ++count;
                         }
                         if (passed >= copy->size()) endListing(count);
                     }});
}

void PopBag::endListing(int count) {
    // With an empty bag update calls this directly, after resetting frameTask_, so there may be no
    // task to close.
    if (frameTask_) frameTask_->close();
    tui().node("lblLoading").isVisible = false;
    TuiLabel& label = tui().label("lblCount");
    label.isVisible = true;
    label.setTextParams({count});
}

TuiPtr PopBag::newRow(const BagRow& row, const TuiListener& listener) {
    const ItemRecord& item = *row.bagItemData;
    const TuiPtr layout =
        loadRow(item.bag_use ? "item_bag_usabled_item.tui" : "item_bag_item.tui", listener, *list_, ROW_HEIGHT);
    showItemRow(app.mgr_game, *layout, row.id, item, row.amount, BAG_ROW_MARKS);
    // A usable item is offered for use and not for sale, so the price and the sale buttons are set
    // up in the other layout only.
    if (item.bag_use) return layout;
    placePriceBefore(*layout, "btnSell", formatNumber(salePrice(item)));
    // canSell and canDiscard exclude each other, so at most one of the two buttons shows; an item
    // that is not removeable has neither.
    layout->node("btnSell").isVisible = canSell(item);
    layout->node("layerPrice").isVisible = canSell(item);
    layout->node("btnDiscard").isVisible = canDiscard(item);
    return layout;
}

void PopBag::onPress(std::string_view id, TuiObject& node) {
    if (id == "btnClose") return closeOverlay(app);
    if (id == "btnCloseDetail") return hideDetail();
    if (id == "btnCancelUse") return hideChooseHero();
    if (id == "btnSelect") return useOn(heroSlotOf(node));
    if (id == "btnFilter") {
        // The filter button has the same id in each tab, so the tab is found by climbing to the
        // nearest parent whose id starts with "pc". From "pcWeapon" the rest, "Weapon", goes to
        // update.
        for (TuiPtr tab = node.parent_obj(); tab; tab = tab->parent_obj()) {
            if (tab->id.starts_with(TAB_PREFIX)) return update(getSuffix(tab->id, TAB_PREFIX));
        }
    }
}

void PopBag::onRow(int index, BagRow& row, const TuiEvent& event) {
    if (event.target->tui_type != TuiKind::Button) return;
    click();
    const BagRow pressed = row;  // The row may leave the list on the way.
    if (event.id == "btnUse") return showChooseHero(pressed.id);
    if (event.id == "btnObserver") return showDetail(pressed.id);
    if (event.id == "btnSell") return sell(index, pressed);
    if (event.id == "btnDiscard") return discard(index, pressed);
}

void PopBag::sell(int index, const BagRow& pressed) {
    app.mgr_audio.playSound("gaincoin");
    const std::optional<ItemKey> taken = takeOneUnit(app.mgr_game, pressed.id);
    // Coins are paid only for a unit that the bag gave up, so a row that is out of date earns
    // nothing.
    if (!taken) return;
    app.mgr_game.addCoin(salePrice(*pressed.bagItemData));
    countDown(index, *taken);
    app.mgr_game.updateHud(tui().node("layerHud"));
    updateHubScene(app);
}

void PopBag::discard(int index, const BagRow& pressed) {
    if (const std::optional<ItemKey> taken = takeOneUnit(app.mgr_game, pressed.id)) countDown(index, *taken);
}

// Lowers the row of the entry that the unit really came from, which may not be the pressed one.
// The pressed row is tried first, then the whole list. Rows count from 1, so index 0 means not
// found, and then the list stays as it is.
void PopBag::countDown(int pressed, const ItemKey& taken) {
    int index = pressed >= 1 && pressed <= list_->count() && list_->item(pressed).id == taken ? pressed : 0;
    for (int i = 1; i <= list_->count() && index == 0; ++i) {
        if (list_->item(i).id == taken) index = i;
    }
    if (index == 0) return;
    BagRow& row = list_->item(index);
    // An amount of 1 falls to 0 and the row goes; 3 becomes 2, and only the row's text is
    // rewritten.
    if (--row.amount <= 0) return list_->removeItem(index);
    list_->row(index).label("lblText").setText(
        itemRowText(*row.bagItemData, app.mgr_game.getItemName(row.id), row.amount, BAG_ROW_MARKS));
}

void PopBag::showDetail(const ItemKey& key) {
    TuiObject& layer = tui().node("layerDetail");
    layer.toFront();
    layer.isVisible = true;
    detailList_->showDetail(key);
}

void PopBag::hideDetail() {
    tui().node("layerDetail").isVisible = false;
}

void PopBag::showChooseHero(const ItemKey& key) {
    TuiObject& panel = tui().node("layerHero");
    panel.toFront();
    panel.isVisible = true;
    // The panel has no close button of its own, and the bag's would peek out above it.
    tui().node("btnClose").isVisible = false;
    panel.node("asRecover").isVisible = false;
    // useOn disables these buttons after a use, so each opening of the panel has to enable them
    // again.
    panel.forEachButton([](TuiButton& button) { button.setEnabled(true); });
    currentUsedItemId_ = key;
    // The hero slots are filled on the first opening only; later ones just change the remembered
    // key.
    if (!std::exchange(heroLoaded_, true)) loadHeroes();
}

void PopBag::hideChooseHero() {
    // destroy calls this as well, so a node that is absent is passed over.
    if (const TuiPtr panel = tui().tui_all("layerHero")) panel->isVisible = false;
    if (const TuiPtr close = tui().tui_all("btnClose")) close->isVisible = true;
}

/// The first build stays for the rest of the opening, levels and all.
void PopBag::loadHeroes() {
    TuiObject& panel = tui().node("layerHero");
    const std::vector<RoleData> heroes = heroesWithoutAllies(app.mgr_game.getTeam());
    // Slots fill from 1 without gaps, and those beyond the team are hidden. So slotSids_[n - 1]
    // belongs to slot n, which useOn relies on.
    for (int number = 1; number <= HERO_SLOTS; ++number) {
        TuiObject& slot = panel.node(std::string(HERO_SLOT) + std::to_string(number));
        slot.isVisible = number <= static_cast<int>(heroes.size());
        if (!slot.isVisible) continue;
        const RoleData& hero = heroes[number - 1];
        roleList_.push_back(fillHeroSlot(app, slot, hero, HelmetRule::RoleAndOption));
        slotSids_.push_back(*hero.sid);
    }
}

void PopBag::useOn(int slot) {
    if (slot < 1 || slot > static_cast<int>(slotSids_.size())) return;
    GameManager& game = app.mgr_game;
    const int sid = slotSids_[slot - 1];
    // Read afresh from the save, because the heroes' slots were filled earlier and elixir_count
    // grows with each elixir used.
    const std::optional<RoleData> hero = game.getSavedRole(sid);
    if (!hero) return;
    // Refused for every item, not only for elixirs.
    if (hero->elixir_count >= CHARACTER_ELIXIR_MAX_USE) return game.showtip("tip.elixir_limited");
    const ItemKey key = currentUsedItemId_;
    // The unit is spent only after the checks that can refuse the use.
    if (!takeOneUnit(game, key)) return;

    TuiObject& panel = tui().node("layerHero");
    TuiObject& recover = panel.node("asRecover");
    TuiObject& chosen = panel.node(std::string(HERO_SLOT) + std::to_string(slot));
    // The slot and the effect may have different parents, so the slot's centre is turned into
    // content coordinates and then into those of the effect's own parent.
    recover.moveTo(recover.parent()->contentToLocal(chosen.localToContent(chosen.boxCentre())));
    recover.isVisible = true;
    recover.play();
    app.mgr_audio.playSound("emblem");
    game.showtip("item." + key.baseId() + ".desc");

    const ItemPtr item = game.getItemData(key);
    int gained = 0;
    int level = 0;
    game.editRole(sid, [&](RoleData& saved) {
        gained = applyBagUse(saved, *item, game.careerData.find(saved.career));
        // Taken from the edited record, since the local hero is a copy from before the use and
        // keeps the old level.
        level = saved.level;
    });
    if (gained > 0) app.mgr_audio.playSound("levelup");
    // Reports each level in rising order: with 2 gained and a new level of 7, setRecruitLevel
    // hears 6 and then 7, and the tip shows twice.
    for (int step = gained - 1; step >= 0; --step) {
        game.setRecruitLevel(hero->career, level - step);
        game.showtip("tip.role_upgraded", {game.getRoleName(*hero)});
    }
    game.save();
    // Lists the same tab again, so the row reflects the unit just spent.
    update(filter_);

    // Keeps another use from starting while the effect is shown.
    panel.forEachButton([](TuiButton& button) { button.setEnabled(false); });
    // Bound to the overlay's lifetime, so once that ends the timer is dropped and does not touch
    // this.
    app.timers.after(lifetime(), USE_SHOWN_TIME, [this] { hideChooseHero(); });
}

}  // namespace gm
