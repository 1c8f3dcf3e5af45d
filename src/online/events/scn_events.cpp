/*
 * Runs the screen that pages through the server's events. paramsOf turns whatever the opener
 * passed into one EventsParams; create then builds the lists and the ServerList and asks for the
 * first page through update. A reply goes to checkPage, which parses it into arrived_, and then to
 * showPage, which moves the events into the grid and works out the last page. page_ is the page
 * asked for, while maxpage_ stays empty until a reply has told the count.
 */
#include "online/events/scn_events.h"

#include "battle/battle_params.h"
#include "common/cfg.h"
#include "common/conn.h"
#include "common/mgr_plugin.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "game/ui/scene_params.h"
#include "platform/display/display.h"

namespace gm {
namespace {

constexpr const char* LOOP_PICTURE = "images/bg_loop2.png";
constexpr double LOOP_ALPHA = 0.25;
constexpr double LIST_WIDTH = 360;
constexpr double LIST_HEIGHT_SHARE = 0.82;
constexpr const char* UNKNOWN = "?";
constexpr const char* STAR_ICON = "icon_s_star";

// Tries each type that an opener may pass. No parameters at all give the defaults, the tavern and
// page 1; any other type is an error.
EventsParams paramsOf(const std::any& params) {
    if (!params.has_value()) return {};
    if (const auto* events = std::any_cast<EventsParams>(&params)) return *events;
    // A finished battle brings its page along, so the player returns to the page the event was
    // picked from.
    if (const auto* back = std::any_cast<BattleReturnParams>(&params)) return {back->nextScene, back->curPage};
    if (const auto* returnTo = std::any_cast<ReturnTo>(&params)) return {.nextScene = returnTo->nextScene};
    fail("scn_events was opened with parameters of the wrong type");
}

}  // namespace

void EventsScene::create() {
    loadLayout("scn_events.tui");
    loopBG_ = app.mgr_game.newLoopBG(LOOP_PICTURE);
    loopBG_->alpha = LOOP_ALPHA;
    tui().node("layerLoopBG").insert(loopBG_);
    tui().node("layerStarIcon").insert(app.mgr_game.newItemSprite(STAR_ICON));
    // The order matters: the callbacks made by newPages use list_, and update needs pages_.
    addLists();
    pages_ = newPages();
    // A page below 1 is raised to 1. page_ is still 0 here, so update does not take a first
    // request for page 1 as a repeat.
    update(std::max(1, params_.curPage));
    hideDetail();
}

void EventsScene::addLists() {
    TuiObject& holder = tui().node("layerList");
    list_ = holder.add<CustomList<EventStage>>(
        app, CustomListOptions{.size = {LIST_WIDTH, app.display.contentSize().height * LIST_HEIGHT_SHARE},
                               .isGrid = true,
                               .hideScrollBar = false,
                               .arrowfile = LIST_ARROW});
    list_->moveTo(holder.boxCentre());
    // The list's callbacks only forward to members, which read the event from the list's own
    // entry.
    list_->onItemCreate = [this](EventStage& event, const TuiListener& listener) {
        return onItemCreate(event, listener);
    };
    list_->onItemAdded = [this](TuiObject& row, int index, EventStage&) { onItemAdded(row, index); };
    list_->onItemEvent = [this](int, EventStage& event, const TuiEvent& press) { onItemEvent(event, press); };

    const TuiObject& panel = tui().node("pnlDetail");
    detailList_ = std::make_unique<ItemDetailList>(
        app, tui().node("listDetail"),
        Size{panel.tui_content_width - LIST_MARGIN, panel.tui_content_height - LIST_MARGIN},
        [this](const TuiEvent& event) { return onLayoutEvent(event); });
    // Nothing beneath the open detail reacts.
    tui().node("bgDetail").onTouch = [](const TouchEvent&) { return true; };
}

/// The loading layer stays over the empty grid until a page arrives, saying whether the server is being asked or has
/// failed.
std::unique_ptr<ServerList> EventsScene::newPages() {
    // Holds app alone, while the callbacks below hold the scene.
    const auto params = [&app = app] {
        return Record{{"ver", app.cfg.ver()}, {"gc_id", app.mgr_plugin.getGCPlayerID()}};
    };
    // Leaves layerLoading as it is; showPage hides it once there are rows to show.
    const auto clear = [this] {
        list_->clear();
        tui().node("sprWait").isVisible = false;
    };
    const auto onLoad = [this](int page) {
        // Neither number is known before the reply, so both places show a question mark, and the
        // page label holds just its number, such as 3, until showPage makes it 3/5.
        tui().label("lblStar").setTextParams({UNKNOWN, UNKNOWN});
        tui().node("layerLoading").isVisible = true;
        tui().node("sprWait").isVisible = true;
        tui().label("lblPage").setText(std::to_string(page));
    };
    // rowsOf must run before addRows for the same reply, because showPage reads the arrived_ that
    // checkPage fills.
    return std::make_unique<ServerList>(
        app, tui(),
        ServerList::Options{.key = PAGE_REQUEST,
                            .method = ConnMethod::GET,
                            .params = params,
                            .clear = clear,
                            .rowsOf = [this](const Value& reply) { return checkPage(reply); },
                            .addRows = [this](const List& rows) { showPage(rows); },
                            .onLoad = onLoad,
                            .disablesNext = false,
                            .timeout = {}});
}

void EventsScene::show(ScenePhase phase) {
    if (phase == ScenePhase::Did) isClosed_ = false;
}

// The scene counts as closed from the moment it starts to leave, not when it has gone.
void EventsScene::hide(ScenePhase phase) {
    if (phase == ScenePhase::Will) isClosed_ = true;
}

void EventsScene::destroy() {
    // Goes first, because its callbacks reach into list_ and the layout that are taken apart
    // below.
    pages_.reset();
    app.mgr_game.prepareHide();
    if (list_) list_->clear(), list_->uninit(), list_->removeSelf();
    if (detailList_) detailList_->clear(), detailList_->view().uninit();
    if (loopBG_) loopBG_->removeSelf();
}

void EventsScene::update(int page) {
    // Prev on the first page asks for page 1 again and ends here, without a request.
    if (page == 1 && page_ == 1) return;
    // Stops only steps forward, and only once a count is known. With maxpage_ 3 and page_ 3, page
    // 4 is refused while page 2 still loads.
    if (maxpage_ && page > page_ && page_ >= *maxpage_) return;
    page_ = page;
    // A new page cancels the one that is still on its way, so a reply is always that of the page shown.
    pages_->load(page);
    app.mgr_game.updateHud(tui().node("layerHud"));
}

List EventsScene::checkPage(const Value& reply) {
    arrived_ = parseEventsPage(reply);
    // Failing here keeps showPage from reading an empty arrived_.
    if (!arrived_) fail("get_events: the reply holds no list and record of the count");
    // Returns the raw rows, malformed ones included, so that showPage can tell how many the server
    // puts on a page.
    return reply["list"].asList();
}

void EventsScene::showPage(const List& rows) {
    tui().node("layerLoading").isVisible = false;
    // The events are moved out, so arrived_->list must not be read after this loop; the two counts
    // beside it stay valid.
    for (EventStage& event : arrived_->list) list_->add(std::move(event));
    tui().label("lblStar").setTextParams({arrived_->current, arrived_->count});
    // Only ever grows from PAGE_SIZE, so a short last page does not shrink it: 3 rows leave it at
    // 8, while 10 rows raise it to 10.
    pageCount_ = std::max(pageCount_, static_cast<int>(rows.size()));
    // A count of 17 at 8 to a page gives 3 pages, and 16 gives 2. A count that is no number is
    // taken as 0, which still gives one page.
    maxpage_ = pageTotal(arrived_->count.toNumber().value_or(0), pageCount_);
    tui().label("lblPage").setText(fmt::format("{}/{}", page_, *maxpage_));
}

void EventsScene::showDetail(const ItemKey& key) {
    TuiObject& detail = tui().node("layerDetail");
    detail.isVisible = true;
    // Raised each time, or layers added since could cover the panel.
    detail.toFront();
    detailList_->showDetail(key);
}

void EventsScene::hideDetail() {
    tui().node("layerDetail").isVisible = false;
}

void EventsScene::onPress(std::string_view id, TuiObject&) {
    if (id == "btnClose") return gotoScene(app, params_.nextScene);
    if (id == "btnPrev") return update(std::max(1, page_ - 1));
    // Needs no upper bound here, since update refuses to go past the last page.
    if (id == "btnNext") return update(page_ + 1);
    if (id == "btnCloseDetail") return hideDetail();
}

void addEventsScene(App& app) {
    app.scenes.add("scn_events", [&app](const std::any& params) -> std::unique_ptr<Scene> {
        // paramsOf runs at each opening, so wrong parameters fail then and not at registration.
        return std::make_unique<EventsScene>(app, paramsOf(params));
    });
}

}  // namespace gm
