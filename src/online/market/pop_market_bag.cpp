/*
 * Fills a tabbed list from the live bag in slices and hands the key of the picked row to whoever
 * opened the picker. Choosing a tab clears the list and starts a repeating task; each run adds one
 * slice of matching entries, and the last one swaps the loading label for the count. The tab key,
 * the index of the next entry and the task itself are shared between these steps, so a new fill
 * has to stop the old task before it resets the index. The bag is sorted once, ahead of the first
 * slice, because the slices walk it by index.
 */
#include "online/market/pop_market_bag.h"

#include <array>

#include "common/text_utils.h"
#include "common/ui/ui_label.h"
#include "game/constants.h"
#include "game/items/bag_order.h"
#include "game/mgr_game.h"
#include "game/ui/item_rows.h"

namespace gm {
namespace {

constexpr double ROW_HEIGHT = 52;
constexpr std::string_view FIRST_TAB = "all";
constexpr std::array<std::string_view, 6> TAB_NODES = {"pcAll",      "pcEquipment", "pcWeapon",
                                                       "pcResource", "pcQuest",     "pcOther"};
// Length of the "pc" that is cut from a node id to make the tab's key: "pcWeapon" gives "weapon".
// The result must match a name tested in isUnderTab, or the tab stays empty.
constexpr std::size_t TAB_PREFIX = 2;

bool isOneOf(std::string_view style, std::initializer_list<std::string_view> styles) {
    return std::ranges::find(styles, style) != styles.end();
}

}  // namespace

bool PopMarketBag::isUnderTab(const ItemRecord& item, std::string_view tab) {
    const bool isEquipment = item.category == "equipment", isItem = item.category == "item";
    if (tab == "all") return true;
    if (tab == "equipment") return isEquipment && isOneOf(item.style, {"hat", "body", "shoes"});
    // Weapons are defined by exclusion: equipment of a style other than these three lands here, so
    // a new armour style has to be added to both lines.
    if (tab == "weapon") return isEquipment && !isOneOf(item.style, {"hat", "body", "shoes"});
    if (tab == "resource") return isItem && item.style == "res";
    if (tab == "quest") return isItem && item.style == "quest";
    if (tab == "other") return isItem && isOneOf(item.style, {"card", "paper", "book", "potion", "props", "elixir"});
    return false;
}

void PopMarketBag::create() {
    loadLayout("pop_market_bag.tui");
    for (std::string_view id : TAB_NODES) tabs_.push_back({tui().tui_all(id), toLower(id.substr(TAB_PREFIX))});
    // Checked once at opening, because update and onPress use the nodes without a test.
    for (const Tab& tab : tabs_) {
        if (!tab.node) fail("pop_market_bag.tui: a tab is missing");
    }
    list_ = addList<Row>(tui().node("pnlInner"), tui().node("layerList"),
                         {.hideScrollBar = false, .arrowfile = LIST_ARROW});
    list_->onItemCreate = [this](Row& row, const TuiListener& listener) { return newRow(row, listener); };
    list_->onItemEvent = [this](int, Row& row, const TuiEvent& event) {
        if (event.phase != TuiPhase::Ended || event.id != "btnUse") return;
        click();
        // Closing ends this overlay: what the pick hands over is taken first.
        const ItemKey picked = row.id;
        const auto onUse = params_.onUse;
        closeOverlay(app);
        if (onUse) onUse(picked);
    };
    update(std::string(FIRST_TAB));
}

void PopMarketBag::destroy() {
    if (fillTask_) fillTask_->stop();
    if (list_) list_->clear(), list_->uninit(), list_->removeSelf();
}

void PopMarketBag::update(const std::string& tab) {
    filter_ = toLower(tab);
    list_->clear();
    list_->scrollToHead();
    tui().node("lblLoading").isVisible = true;
    tui().node("lblCount").isVisible = false;
    for (const Tab& each : tabs_) {
        // The chosen tab shows sprOff in place of its button, so it offers no btnFilter to press
        // again.
        each.node->node("sprOff").isVisible = each.key == filter_;
        each.node->node("btnFilter").isVisible = each.key != filter_;
    }
    // A fill still running for the previous tab would go on adding rows and moving nextEntry_.
    if (fillTask_) fillTask_->stop();
    fillTask_ = nullptr;

    const std::size_t entries = app.mgr_game.bagEntries().size();
    // An empty bag needs no task: the count of 0 shows at once.
    if (entries == 0) return finishFill();
    if (!bagSorted_) sortBag();
    nextEntry_ = 0;
    // The division rounds down, hence the extra run: 120 entries give 2 + 1 = 3 runs, the last for
    // entries 100 to 119. With exactly 100 the second run already reaches the end and stops the
    // task.
    const int cycles = static_cast<int>(entries / ENTRIES_A_FRAME) + 1;
    fillTask_ = app.te.addTask(lifetime(),
                               {.name = "bag_enterframe", .loop = cycles, .onEnded = [this] { visit(nextEntry_); }});
}

void PopMarketBag::sortBag() {
    sortBagForLists(app.mgr_game, app.mgr_game);
    bagSorted_ = true;
}

void PopMarketBag::visit(std::size_t first) {
    GameManager& game = app.mgr_game;
    // The live bag, read afresh each frame: it may have changed since the last.
    const std::vector<BagEntry> bag = game.bagEntries();
    // If the bag has shrunk below the start, the loop does nothing and the fill ends: first 100
    // with 80 entries left gives last 80.
    const std::size_t last = std::min(bag.size(), first + ENTRIES_A_FRAME);
    for (std::size_t index = first; index < last; ++index) {
        const BagEntry& entry = bag[index];
        const ItemPtr item = game.getItemData(entry.id);
        // Binding is tested twice, on the entry's key and on the item's record; either one keeps
        // the entry out.
        if (entry.amount > 0 && !entry.id.isBound() && !item->isBound && item->price > 0 && isUnderTab(*item, filter_))
            list_->add({entry.id, item, entry.amount});
    }
    nextEntry_ = last;
    if (last >= bag.size()) finishFill();
}

void PopMarketBag::finishFill() {
    if (fillTask_) fillTask_->stop();
    tui().node("lblLoading").isVisible = false;
    TuiLabel& count = tui().label("lblCount");
    count.isVisible = true;
    count.setTextParams({list_->count()});
}

TuiPtr PopMarketBag::newRow(const Row& row, const TuiListener& listener) {
    const TuiPtr layout = loadRow("item_market_bag_item.tui", listener, *list_, ROW_HEIGHT);
    showItemRow(app.mgr_game, *layout, row.id, *row.bagItemData, row.amount,
                {.bound = false, .level = true, .amount = false});
    return layout;
}

void PopMarketBag::onPress(std::string_view id, TuiObject& node) {
    if (id == "btnClose") return closeOverlay(app);
    if (id != "btnFilter") return;
    for (const Tab& tab : tabs_) {
        // The tabs' buttons share one id, so the pressed tab is found by comparing nodes.
        if (tab.node->tui_all("btnFilter").get() == &node) return update(tab.key);
    }
}

}  // namespace gm
