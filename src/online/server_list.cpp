/*
 * Runs the request for one page of a server list and turns its outcome into calls on the screen's
 * callbacks. A load drops the running request, clears the screen and sends the new one; the
 * outcome then arrives in onReply or onFailed, which settle the loading flag and the state line.
 * An exception thrown while a reply is handled becomes a failure too, so onFailed clears the list
 * again. showFlag stands apart and needs no pager.
 */
#include "online/server_list.h"

#include <algorithm>

#include "base/error.h"
#include "common/conn.h"
#include "common/mgr_lang.h"
#include "common/mgr_res.h"
#include "common/server_text.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "game/app.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr int FIRST_PAGE = 1;
constexpr std::string_view BLANK = " ";

}  // namespace

bool isSuccessStatus(int status) {
    constexpr int FIRST_SUCCESS = 200, LAST_SUCCESS = 299;
    return status >= FIRST_SUCCESS && status <= LAST_SUCCESS;
}

ServerList::ServerList(App& app, TuiObject& layout, Options options)
    : app_(app), layout_(layout), options_(std::move(options)) {}

ServerList::~ServerList() {
    abort();
}

void ServerList::load(int page) {
    abort();
    // abort has just ended the old lifetime, so the renewal must follow it for the new request to
    // have a live one.
    lifetime_.renew();
    // Going back from page 1 asks for 0, which loads page 1 again.
    page_ = std::max(FIRST_PAGE, page);
    if (options_.clear) options_.clear();
    if (options_.onLoad) options_.onLoad(page_);
    setState("text.connect");

    Record params = options_.params ? options_.params() : Record();
    params.set("page", page_);
    // Raised before the request: an answer given inside the call lowers it, and raising it
    // afterwards would leave it set with nothing loading.
    isLoading_ = true;
    // A missing server answers before request returns, so everything above is in place by then.
    app_.conn.request(lifetime_, {.key = options_.key,
                                  .method = options_.method,
                                  .params = std::move(params),
                                  .event =
                                      [this](const ConnEvent& event) {
                                          if (event.ret == CONN_PROGRESS) return;
                                          if (event.isFailure()) return onFailed();
                                          onReply(event.responseObj, event.status);
                                      },
                                  .timeout = options_.timeout});
}

bool ServerList::onPress(std::string_view id) {
    if (id == "btnPrev") return previous(), true;
    if (id == "btnNext") return next(), true;
    if (id == "btnRefresh") return reload(), true;
    return false;
}

void ServerList::abort() {
    // The connection is told only the endpoint's key, so it is asked only while this list has a
    // request of its own running.
    if (isLoading_) app_.conn.abort(options_.key);
    isLoading_ = false;
    lifetime_.end();
}

void ServerList::onReply(const Value& reply, int status) {
    // Throwing hands the connection a failure, which comes back through onFailed.
    if (!isSuccessStatus(status)) fail("{}: HTTP status {}", options_.key, status);
    if (!reply.isTable()) fail("{}: the reply is no JSON array", options_.key);
    const List rows = options_.rowsOf ? options_.rowsOf(reply) : reply.isList() ? reply.asList() : List();
    if (options_.addRows) options_.addRows(rows);
    // Lowered only after the rows are built; if addRows throws, onFailed lowers it instead.
    isLoading_ = false;
    if (options_.disablesNext) layout_.button(options_.nextButton).setEnabled(!rows.empty());
    setState(std::string(BLANK));
}

void ServerList::onFailed() {
    isLoading_ = false;
    if (options_.clear) options_.clear();
    setState("text.connect_failed");
    app_.mgr_game.showtip(options_.failureToast);
}

void ServerList::setState(const std::string& key) {
    if (options_.stateLabel.empty()) return;
    // The blank is shown as it stands, while other keys are looked up as text.
    layout_.label(options_.stateLabel).setText(key == BLANK ? key : app_.mgr_lang.getString(key));
}

void showFlag(App& app, TuiObject& holder, std::string_view country) {
    const std::optional<std::string> path = flagImage(country);
    if (!path) return;
    if (ImagePtr flag = app.mgr_res.newImage(*path)) {
        flag->moveTo(holder.boxCentre());
        holder.insert(flag);
    }
}

}  // namespace gm
