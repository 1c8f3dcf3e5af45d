/*
 * Shows a paged board of posts and carries out what the player does with them. A page request
 * passes through pages_, whose callbacks empty the list and then parse and add the new rows; rows_
 * builds each row and owns its downloads. Presses come in two ways, layout buttons through
 * onLayoutEvent and onPress, row buttons through onRowPress. Claims and moderations go out through
 * busy_, and while it is busy both ways are shut. An accepted one ends in refresh, so that the
 * rows show the server's state and not a local guess.
 */
#include "online/board/scn_msgboard.h"

#include "battle/battle_params.h"
#include "common/cfg.h"
#include "common/conn.h"
#include "common/mgr_plugin.h"
#include "common/ui/tui_button.h"
#include "game/mgr_game.h"
#include "game/ui/scene_params.h"
#include "online/board/pop_image_viewer.h"
#include "online/busy_guard.h"
#include "online/server_list.h"
#include "platform/device.h"

namespace gm {
namespace {

constexpr const char* SIMULATOR_PLATFORM = "Mac OS X";
constexpr const char* GRANTED = "1";
constexpr int HTTP_OK_FIRST = 200, HTTP_OK_LAST = 299;

// The pointer form of any_cast gives null on another type instead of throwing, so the known
// parameter types are simply tried in turn. Parameters of a different type, or none, lead to the
// default scene of ReturnTo.
std::string nextSceneOf(const std::any& params) {
    if (const auto* back = std::any_cast<ReturnTo>(&params)) return back->nextScene;
    if (const auto* stage = std::any_cast<BattleSceneParams>(&params)) return stage->nextScene;
    if (const auto* afterBattle = std::any_cast<BattleReturnParams>(&params)) return afterBattle->nextScene;
    return ReturnTo().nextScene;
}

// A finished transfer is not enough, as the server can answer with an error status: CONN_OK with
// 204 is accepted, CONN_OK with 500 is not.
bool isAccepted(const ConnEvent& event) {
    return event.ret == CONN_OK && event.status >= HTTP_OK_FIRST && event.status <= HTTP_OK_LAST;
}

}  // namespace

// nextScene_ is read from lastParams_, not from params, which has been moved from by then. This
// relies on lastParams_ being declared before nextScene_ in the class, since members are
// initialised in that order.
MsgboardScene::MsgboardScene(App& app, std::any params)
    : Screen(app), lastParams_(std::move(params)), nextScene_(nextSceneOf(lastParams_)) {}

// Defined here because the header only declares BusyGuard and ServerList, and their unique_ptr
// members need the complete types to be destroyed.
MsgboardScene::~MsgboardScene() = default;

void MsgboardScene::create() {
    loadLayout("scn_msgboard.tui");
    ownId_ = app.mgr_plugin.getGCPlayerID();
    list_ = addList<MsgboardPost>(tui().node("pnlList"), tui().node("layerList"),
                                  {.hideScrollBar = false, .arrowfile = LIST_ARROW});
    rows_ = std::make_unique<MsgboardRows>(app, *list_);
    list_->onItemCreate = [this](MsgboardPost& post, const TuiListener& listener) {
        return rows_->build(post, ownId_, listener);
    };
    list_->onItemEvent = [this](int, MsgboardPost& post, const TuiEvent& event) { onRowPress(post, event); };
    busy_ = std::make_unique<BusyGuard>(app.conn, app.dialogs);

    const std::string& platformName = app.device.platformName;
    // The callbacks below use list_ and rows_, so both are made before the pages. The platform
    // name is captured as a copy, while the player id, version and coins are read whenever the
    // parameters are asked for.
    pages_ = std::make_unique<ServerList>(
        app, tui(),
        ServerList::Options{.key = "msgboard_list",
                            .params =
                                [this, platformName] {
                                    return Record{{"gc_id", app.mgr_plugin.getGCPlayerID()},
                                                  {"ver", app.cfg.ver()},
                                                  {"os", platformName},
                                                  {"coins", app.mgr_game.getCoin()},
                                                  {"sim", platformName == SIMULATOR_PLATFORM ? "true" : "false"}};
                                },
                            .clear = [this] { clearList(); },
                            .addRows = [this](const List& rows) { addRows(rows); },
                            .onLoad = [this](int page) { tui().label("lblTitle").setTextParams({page}); },
                            .timeout = LIST_TIMEOUT});
    pages_->load(1);
}

// Only the Will phase acts; destroy cancels again, which also covers a scene that is torn down
// without being hidden first.
void MsgboardScene::hide(ScenePhase phase) {
    if (phase == ScenePhase::Will) rows_->cancelDownloads();
}

// The pages and the pending operation go first, so that no reply is delivered into rows or a list
// that are being taken apart. Claims and moderations share one request key, so a single abort
// covers either. Once busy_ is null, onLayoutEvent and onRowPress drop their events instead of
// reaching members that are gone.
void MsgboardScene::destroy() {
    pages_.reset();
    app.conn.abort("msgboard_op");
    rows_->cancelDownloads();
    busy_.reset();
    list_->clear();
    list_->uninit();
    list_->removeSelf();
    tui().tui_removeSelf();
}

void MsgboardScene::refresh() {
    pages_->reload();
}

void MsgboardScene::showPage(int page) {
    pages_->load(page);
}

int MsgboardScene::page() const {
    return pages_->page();
}

bool MsgboardScene::onLayoutEvent(const TuiEvent& event) {
    // A null guard means that create has not finished or destroy has begun, and counts as busy.
    // Returning true here keeps the event from Screen::onLayoutEvent, and so from onPress.
    if (!busy_ || busy_->isBusy()) return true;
    return Screen::onLayoutEvent(event);
}

void MsgboardScene::onPress(std::string_view id, TuiObject&) {
    // The page list gets the press first; only an id that it does not take is compared with the
    // board's own buttons.
    if (pages_->onPress(id)) return;
    // The opening parameters are handed back whole, so that the scene returned to gets what it
    // passed on, such as a stage's battle parameters.
    if (id == "btnClose") return gotoScene(app, nextScene_, lastParams_);
    if (id == "btnNew") {
        if (!app.mgr_plugin.isGameCenterAvailable()) return app.mgr_game.showtip("msgbox.need_gamecenter");
        return openOverlay(app, "pop_newmsg");
    }
}

void MsgboardScene::clearList() {
    // A row that is torn down must not be written into by the download that it started.
    rows_->cancelDownloads();
    list_->clear();
    // The id is read again with each new list, so that the rows built next are given the one that
    // holds now, not the one from create.
    ownId_ = app.mgr_plugin.getGCPlayerID();
}

void MsgboardScene::addRows(const List& rows) {
    // Checked whole before the first row is built, so that a bad reply shows no half page.
    const std::vector<MsgboardPost> posts = parseMsgboardPage(rows);
    for (const MsgboardPost& post : posts) list_->add(post);
}

void MsgboardScene::onRowPress(const MsgboardPost& post, const TuiEvent& event) {
    // Row events arrive through the list's onItemEvent and not through onLayoutEvent, so the busy
    // test has to be repeated here. Without it a second row could be pressed while the first one's
    // request is under way.
    if (!busy_ || busy_->isBusy() || event.phase != TuiPhase::Ended || !event.target) return;
    auto* button = dynamic_cast<TuiButton*>(event.target.get());
    if (!button) return;
    if (event.id == "btnShowPic") return openOverlay(app, "pop_image_viewer", ImageViewerParams{post.img});
    if (event.id == "btnClaim") return claim(post, *button);
    if (event.id == "btnRemove") return moderate("del", post, *button);
    if (event.id == "btnUp") return moderate("up", post, *button);
    if (event.id == "btnDown") return moderate("down", post, *button);
}

// Asks the server for the post's reward and puts it into the bag only once the reply grants it.
// The callback captures its own copy of the key and nothing of the post or the button, as the rows
// may have been rebuilt by the time it runs.
void MsgboardScene::claim(const MsgboardPost& post, TuiButton& button) {
    GameManager& game = app.mgr_game;
    const ItemKey key(post.item_id);
    // The server gives up its unit for good, so a bag that would refuse it must not ask.
    if (!game.canGetItem(key)) return game.showtip("tip.cannot_get_this_item");
    button.setEnabled(false);
    busy_->send(lifetime(), {.key = "msgboard_op",
                             .method = ConnMethod::POST,
                             .params = {{"op", "claim"},
                                        {"gc_id", app.mgr_plugin.getGCPlayerID()},
                                        {"msg_id", post.id},
                                        {"ver", app.cfg.ver()}},
                             .event = [this, key](const ConnEvent& event) {
                                 // Progress events come before the outcome is known; without this
                                 // return the first of them would be reported as a failure.
                                 if (event.ret == CONN_PROGRESS) return;
                                 // The body carries the verdict: a completed request whose text is
                                 // anything but "1" grants nothing.
                                 if (event.ret != CONN_OK || event.response != GRANTED) {
                                     return app.mgr_game.showtip("tip.server_failed");
                                 }
                                 // The unit is added before refresh, which only reloads the list
                                 // and knows nothing of the reward.
                                 app.mgr_game.addToInventory(key, 1);
                                 refresh();
                             }});
}

// Sends "del", "up" or "down" for one post. Unlike a claim, the outcome is judged by the HTTP
// status alone and the body is not read.
void MsgboardScene::moderate(const std::string& op, const MsgboardPost& post, TuiButton& button) {
    if (!canModerate(app)) return;
    button.setEnabled(false);
    busy_->send(lifetime(), {.key = "msgboard_op",
                             .method = ConnMethod::POST,
                             .params = {{"op", op}, {"msg_id", post.id}, {"ver", app.cfg.ver()}},
                             .event = [this](const ConnEvent& event) {
                                 if (event.ret == CONN_PROGRESS) return;
                                 if (!isAccepted(event)) return app.mgr_game.showtip("tip.server_failed");
                                 refresh();
                             }});
}

}  // namespace gm
