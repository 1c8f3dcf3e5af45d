/*
 * Shows the market's listings page by page and routes presses to paging, the filter panel, the
 * detail panel, other scenes and the deals. The current view is kept in filter_, which decides
 * what is requested, which row layout is loaded and which buttons a row offers, so it has to be
 * set before a page is loaded. ServerList drives the loading: it asks the scene for parameters,
 * has it clear the list and passes it the rows. While a deal is under way the busy guard makes
 * both the layout and the row handlers drop their events.
 */
#include "online/market/scn_market.h"

#include <array>

#include "common/cfg.h"
#include "common/mgr_plugin.h"
#include "common/ui/ui_label.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "platform/device.h"

namespace gm {
namespace {

constexpr double ROW_HEIGHT = 78;

/// The type tabs and the key that each sets: a style or a genre of the items listed.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> TYPE_TABS = {{
    {"pcHead", "hat"},        {"pcBody", "body"},     {"pcFoot", "shoes"},        {"pcAccessory", "accessory"},
    {"pcOffhand", "offhand"}, {"pcSword", "sword"},   {"pcAxe", "axe"},           {"pcHammer", "hammer"},
    {"pcClub", "club"},       {"pcSpear", "spear"},   {"pcBow", "bow"},           {"pcDagger", "dagger"},
    {"pcStaff", "staff"},     {"pcBomb", "bomb"},     {"pcFirelock", "firelock"}, {"pcRes", "res"},
    {"pcElixir", "elixir"},   {"pcOthers", "others"}, {"pcWhip", "whip"},
}};
// Each key serves twice: it is the value stored as the chosen level, and its two halves fill the
// caption.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> LEVEL_TABS = {{
    {"pc0_5", "0_5"},
    {"pc6_10", "6_10"},
    {"pc11_15", "11_15"},
    {"pc16_20", "16_20"},
}};

/// No bound marks, and the market's own captions and pictures.
constexpr ItemDetailOptions DETAIL_OPTIONS{.boundIcon = false, .boundCaption = false};

// Buttons that this scene hides on opening. A layout without one of them is accepted, unlike a
// layout without a filter tab.
constexpr std::array<std::string_view, 4> FOREIGN_BUTTONS = {"btnMsgBoard", "btnMarket", "btnPortalGate",
                                                             "btnCoinshop"};

// Hides and disables together, so a button that is not shown cannot react either.
void showButton(TuiObject& row, std::string_view button, bool isShown) {
    TuiButton& node = row.button(button);
    node.isVisible = isShown;
    node.setEnabled(isShown);
}

/// Both faces of a tab carry its name.
void setCaption(TuiObject& tab, const std::string& caption) {
    for (std::string_view face : {"btnFilter", "sprOff"}) tab.node(face).label("lblCaption").setText(caption);
}

}  // namespace

void MarketScene::create() {
    loadLayout("scn_market.tui");
    busy_ = std::make_unique<BusyGuard>(app.conn, app.dialogs);
    for (std::string_view id : FOREIGN_BUTTONS) {
        if (const TuiPtr node = tui().tui_all(id)) node->isVisible = false;
    }
    hideUnlessKnown("btnGetPro", "pop_usditems");
    hideUnlessKnown("btnBag", "pop_bag");
    buildFilter();
    tui().node("btnShowFilter").node("sprCheck").isVisible = false;

    list_ = addList<MarketItem>(tui().node("pnlList"), tui().node("layerList"),
                                {.hideScrollBar = false, .arrowfile = LIST_ARROW});
    list_->onItemCreate = [this](MarketItem& item, const TuiListener& listener) { return newRow(item, listener); };
    list_->onItemEvent = [this](int, MarketItem& item, const TuiEvent& event) { onRowEvent(item, event); };
    const TuiObject& panel = tui().node("pnlDetail");
    // The detail list sends its events through onLayoutEvent, so they are held back during a deal
    // like those of the scene itself.
    detail_ = std::make_unique<ItemDetailList>(
        app, tui().node("listDetail"),
        Size{panel.tui_content_width - LIST_MARGIN, panel.tui_content_height - LIST_MARGIN},
        [this](const TuiEvent& event) { return onLayoutEvent(event); }, DETAIL_OPTIONS);
    // Nothing beneath an open panel reacts.
    for (std::string_view background : {"bgDetail", "bgFilter"}) {
        tui().node(background).onTouch = [](const TouchEvent&) { return true; };
    }
    hideDetail();
    hideFilter();
    app.mgr_game.updateHud(tui().node("layerHud"));

    // Built after the list, because its callbacks clear and fill list_. The first refresh has to
    // follow, as it asks pages_ for the current page.
    pages_ =
        std::make_unique<ServerList>(app, tui(),
                                     ServerList::Options{.key = "market_list",
                                                         .params = [this] { return listParams(); },
                                                         .clear = [this] { list_->clear(); },
                                                         .addRows = [this](const List& page) { showRows(page); },
                                                         .onLoad =
                                                             [this](int page) {
                                                                 tui().label("lblTitle2").setTextParams({page, " "});
                                                             }});
    refresh(VIEW_LIST);
}

void MarketScene::destroy() {
    // The page loader goes first, then the requests of the deals: their callbacks work on the
    // list, the detail and the busy guard that are taken down below.
    pages_.reset();
    for (const char* key : {"market_claim", "market_cancel", "market_buy"}) app.conn.abort(key);
    busy_.reset();
    if (detail_) detail_->clear(), detail_->view().uninit();
    if (list_) list_->clear(), list_->uninit(), list_->removeSelf();
}

// Reloads the page now shown, so a listing that changed is seen without losing one's place.
// Switching views goes through load with page 1 instead.
void MarketScene::refresh(std::string_view view) {
    load(view, pages_->page());
}

// Switches to a view and loads one of its pages. The button of the view on show is checked and
// disabled, the other one enabled.
void MarketScene::load(std::string_view view, int page) {
    // Set before the page is requested: listParams, showRows and newRow all read it.
    filter_ = std::string(view);
    const bool isList = view == VIEW_LIST;
    tui().button("btnList").setEnabled(!isList);
    tui().node("btnList").node("sprCheck").isVisible = isList;
    tui().button("btnMySell").setEnabled(isList);
    tui().node("btnMySell").node("sprCheck").isVisible = !isList;
    pages_->load(page);
}

// Called through pages_ for its requests, so the coins, the view and the filter are those of that
// moment and not of the scene's opening.
Record MarketScene::listParams() const {
    Record params = {{"ver", app.cfg.ver()}, {"coins", app.mgr_game.getCoin()}, {"os", app.device.platformName}};
    // The player's id goes along only for the player's own listings.
    if (filter_ == VIEW_MY) params.set("gc_id", app.mgr_plugin.getGCPlayerID());
    searchFilter_.addTo(params);
    return params;
}

void MarketScene::showRows(const List& page) {
    // Read whole before anything shows, so that a page with a broken listing fails as one.
    for (MarketItem& item : listingsOf(page, filter_)) list_->add(std::move(item));
}

TuiPtr MarketScene::newRow(const MarketItem& item, const TuiListener& listener) {
    GameManager& game = app.mgr_game;
    const bool isList = filter_ == VIEW_LIST;
    // The two views use different row layouts. fillOwnerLine branches on the same filter_, because
    // it asks for btnBuy in one and btnClaim in the other.
    const TuiPtr row =
        loadRow(isList ? "item_market_item.tui" : "item_market_myitem.tui", listener, *list_, ROW_HEIGHT);
    // The listing gives the price, time and people; icon, name, quality and captions come from the
    // game's own record of the item.
    const ItemPtr record = game.getItemData(item.item_id);
    row->node("layerIcon").insert(game.newItemSprite(record->icon));
    TuiLabel& name = row->label("lblText");
    name.setText(game.getItemName(item.item_id));
    name.setColor(itemQualityColor(record->quality));
    row->label("lblTime").setText(item.createtime);
    row->label("lblPrice").setText(item.price.toText());

    const bool isEquipment = record->category == "equipment";
    // Equipment starts with its required level, such as "[12]", followed by the captions of
    // category, style and, where there is one, genre. Other items have no level in front.
    std::string kind = isEquipment ? "[" + std::to_string(record->level_require) + "]" : "";
    kind += text("caption." + record->category) + " " + text("caption." + record->style) + " " +
            (record->genre.empty() ? "" : text("caption." + record->genre));
    row->label("lblLevel").setText(kind);
    row->node("pnlEquipment").isVisible = isEquipment;
    row->node("pnl").isVisible = !isEquipment;
    fillOwnerLine(*row, item);
    return row;
}

void MarketScene::fillOwnerLine(TuiObject& row, const MarketItem& item) {
    TuiLabel& publisher = row.label("lblPublisher");
    if (filter_ == VIEW_LIST) {
        // Players see Cancel on their own listings in the common list, and so cannot buy from
        // themselves there.
        const bool isOwn = item.gc_id == app.mgr_plugin.getGCPlayerID();
        showButton(row, "btnCancel", isOwn);
        showButton(row, "btnBuy", !isOwn);
        publisher.setTextParams({item.gc_name});
        showFlag(app, row.node("layerFlag"), item.country);
        return;
    }
    // A sold listing can be claimed and an unsold one withdrawn. Any other value of is_paid shows
    // neither button.
    showButton(row, "btnClaim", item.is_paid == 1);
    showButton(row, "btnCancel", item.is_paid == 0);
    publisher.setTextParams({item.buyer_gc_name});
    // An unsold listing has nobody to name.
    publisher.isVisible = !item.buyer_gc_name.empty();
    showFlag(app, row.node("layerFlag"), item.buyer_country);
}

bool MarketScene::onLayoutEvent(const TuiEvent& event) {
    // Returning true marks the event as handled, so it goes no further. The null test covers
    // events that come before create has made the guard or after destroy has dropped it.
    if (busy_ && busy_->isBusy()) return true;
    return Screen::onLayoutEvent(event);
}

void MarketScene::onRowEvent(MarketItem& item, const TuiEvent& event) {
    // Row events come through the list's own callback and not through onLayoutEvent, so the busy
    // test is needed here as well.
    if (event.phase != TuiPhase::Ended || busy_->isBusy()) return;
    // The deals need the button itself in order to disable it; events from other kinds of node end
    // here.
    auto* button = dynamic_cast<TuiButton*>(event.target.get());
    if (!button) return;
    // The handlers reload the page, which removes this row and its record: they work on a copy.
    const MarketItem listing = item;
    if (event.id == "btnObserver") return click(), showDetail(listing.item_id);
    if (event.id == "btnBuy") return buy(listing, *button);
    if (event.id == "btnCancel") return cancel(listing, *button);
    if (event.id == "btnClaim") return claim(listing, *button);
}

void MarketScene::onPress(std::string_view id, TuiObject& node) {
    // The pager gets each id first, and true means that the press was its own.
    if (pages_->onPress(id)) return;
    if (id == "btnClose") return gotoScene(app, lastParams_.nextScene, lastParams_.params);
    if (id == "btnLog") return openOverlay(app, "pop_market_log");
    if (id == "btnGetPro") return openOverlay(app, "pop_usditems");
    if (id == "btnBag") return openOverlay(app, "pop_bag");
    if (id == "btnLeaderboard") return gotoScene(app, "scn_market_leaderboard", lastParams_);
    if (id == "btnNew") {
        // The new sale gets lastParams_ whole and hands it back on return, so Close in the market
        // still knows which scene to go to.
        if (hasGameNetwork()) gotoScene(app, "scn_market_newsale", lastParams_);
        return;
    }
    // A page number of one view means nothing in the other, so both views open at page 1.
    if (id == "btnList") return load(VIEW_LIST, 1);
    if (id == "btnMySell") {
        if (hasGameNetwork()) load(VIEW_MY, 1);
        return;
    }
    if (id == "btnCloseDetail") return hideDetail();
    if (id == "btnShowFilter") return showFilter();
    if (id == "btnFilter" || id == "sprOff") return pressTab(id, node);
    // Empties both choices and redraws the tabs. The panel stays open and no request goes out;
    // that is left to OK.
    if (id == "btnFilterClear") return searchFilter_ = {}, drawTabs();
    if (id == "btnFilterOK") return acceptFilter();
    if (id == "btnCloseFilter") return hideFilter();
}

// Tells the player itself when the network is not available, so callers only have to stop.
bool MarketScene::hasGameNetwork() {
    if (app.mgr_plugin.isGameCenterAvailable()) return true;
    app.mgr_game.showtip("msgbox.need_gamecenter");
    return false;
}

void MarketScene::showDetail(const ItemKey& key) {
    TuiObject& panel = tui().node("layerDetail");
    panel.isVisible = true;
    panel.toFront();
    detail_->showDetail(key);
}

void MarketScene::hideDetail() {
    tui().node("layerDetail").isVisible = false;
}

// Puts the tabs of both groups into tabs_, told apart by isLevel. An absent tab fails here, so
// that drawTabs and pressTab can use the nodes untested.
void MarketScene::buildFilter() {
    TuiObject& types = tui().node("layerType");
    for (const auto& [id, key] : TYPE_TABS) {
        TuiPtr tab = types.tui_all(id);
        if (!tab) fail("scn_market.tui: no type tab {}", id);
        setCaption(*tab, text("caption." + std::string(key)));
        tabs_.push_back({tab, std::string(key), false});
    }
    TuiObject& levels = tui().node("layerLevel");
    for (const auto& [id, key] : LEVEL_TABS) {
        TuiPtr tab = levels.tui_all(id);
        if (!tab) fail("scn_market.tui: no level tab {}", id);
        const std::string range(key);
        // For "11_15" the underscore is at index 2, which gives "11" and "15" for the caption.
        const std::size_t split = range.find('_');
        setCaption(*tab, text("caption.level_range", {range.substr(0, split), range.substr(split + 1)}));
        tabs_.push_back({tab, range, true});
    }
}

void MarketScene::drawTabs() {
    for (const Tab& tab : tabs_) {
        // Each group holds one key, so at most one type and one level are marked. An empty choice
        // matches no tab and leaves the whole group unmarked.
        const bool isChosen = (tab.isLevel ? searchFilter_.level : searchFilter_.type) == tab.key;
        tab.node->node("btnFilter").isVisible = !isChosen;
        tab.node->node("sprOff").isVisible = isChosen;
    }
}

void MarketScene::pressTab(std::string_view id, const TuiObject& pressed) {
    for (const Tab& tab : tabs_) {
        // All tabs use the same two ids for their faces, so only the node tells which tab was
        // pressed.
        if (tab.node->tui_all(id).get() != &pressed) continue;
        std::string& choice = tab.isLevel ? searchFilter_.level : searchFilter_.type;
        // The face tells the direction: btnFilter shows on an unchosen tab and chooses it,
        // replacing the group's earlier key, while sprOff shows on the chosen one and clears it.
        // With "sword" set, pressing "axe" leaves "axe"; pressing "axe" again leaves nothing.
        choice = id == "btnFilter" ? tab.key : "";
        return drawTabs();
    }
}

void MarketScene::showFilter() {
    TuiObject& panel = tui().node("layerFilter");
    panel.isVisible = true;
    panel.toFront();
    // Redrawn on each showing, so that the faces match the choices held in searchFilter_.
    drawTabs();
}

void MarketScene::hideFilter() {
    tui().node("layerFilter").isVisible = false;
}

// Applies the choices to the view now shown. The check on the filter button stays as a sign that
// the list is narrowed.
void MarketScene::acceptFilter() {
    tui().node("btnShowFilter").node("sprCheck").isVisible = searchFilter_.isSet();
    hideFilter();
    // Starts at page 1, since a narrowed list may have fewer pages than the one on show.
    pages_->load(1);
}

}  // namespace gm
