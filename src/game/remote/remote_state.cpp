#include "game/remote/remote_state.h"

#include "base/error.h"
#include "common/cfg.h"
#include "common/conn.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/mgr_settings.h"
#include "common/server_text.h"
#include "common/services.h"
#include "common/ui/mgr_msgbox.h"
#include "game/constants.h"
#include "game/items/bag.h"
#include "game/remote/protected.h"
#include "game/save_game.h"
#include "game/ui/toasts.h"
#include "platform/device.h"

namespace gm {
namespace {

constexpr const char* MESSAGE_LAYOUT = "pop_msgbox_remote.tui";
constexpr const char* BAN_LAYOUT = "pop_msgbox.tui";
constexpr std::string_view BANNED = "2";
/// What a banned player keeps when the coins are taken.
constexpr int BANNED_COINS = 1000;

/// The server's flags come as booleans, numbers or texts.
bool isSet(const Value& flag) {
    if (flag.isBool()) return flag.asBool();
    if (flag.isNumber()) return flag.asNumber() != 0;
    return flag.isText() && (flag.asText() == "true" || flag.asText() == "1");
}

}  // namespace

void RemoteState::getRemoteState() {
    runProtected(services_.log, "remote state", [&] {
        PluginBridge& plugin = services_.mgr_plugin;
        Record params = {{"gc_id", plugin.getGCPlayerID()},     {"gc_name", plugin.getGCPlayerName()},
                         {"os", services_.device.platformName}, {"ver", services_.cfg.ver()},
                         {"country", getCurrentCountry()},      {"coins", bag_.getCoin()}};
        auto onEvent = [this](const ConnEvent& event) {
            if (event.ret == CONN_PROGRESS) return;
            if (event.isFailure()) return toasts_.showtip("tip.server_failed");
            // Throwing makes the connection report a failure, as for any reply that cannot be handled.
            if (!event.responseObj.isRecord()) fail("remote_state: the reply is no object");
            onReply(Fields(event.responseObj, "remote_state"));
        };
        services_.conn.request(lifetime_, {.key = "remote_state",
                                           .method = ConnMethod::POST,
                                           .params = std::move(params),
                                           .event = std::move(onEvent)});
    });
}

std::string RemoteState::getCurrentCountry() const {
    const Settings& settings = services_.mgr_settings;
    if (!settings.getBool("gm_mode")) return "";
    const std::string fake = settings.getStr("fake_country");
    return fake.empty() ? std::string(GM_COUNTRY) : fake;
}

void RemoteState::onReply(const Fields& reply) {
    if (const std::string tip = reply.text("tip", ""); !tip.empty()) toasts_.showServerTip(tip);
    showMessage(reply);
    if (reply.text("ret", "") == BANNED) showBan(reply);
}

void RemoteState::showMessage(const Fields& reply) {
    const std::string id = reply.text("msg_id", "");
    const std::string msg = reply.text("msg", "");
    if (id.empty() || msg.empty()) return;
    const std::string seenKey = "msg_" + id;
    if (!services_.mgr_settings.get(seenKey).isAbsent()) return;

    const std::string url = reply.text("msg_url", "");
    auto markSeen = [this, seenKey] { services_.mgr_settings.set(seenKey, true); };
    MsgBoxOptions options{.msg = msg, .title = reply.text("msg_title", "")};
    options.onOk = [this, markSeen, url] {
        markSeen();
        if (isWebAddress(url)) services_.device.openURL(url);
    };
    if (!url.empty()) options.onCancel = markSeen;
    services_.mgr_msgbox.show(lifetime_, MESSAGE_LAYOUT, std::move(options));
}

void RemoteState::showBan(const Fields& reply) {
    toasts_.showtip("tip.you_r_banned");
    const std::string msg = reply.text("msg", "");
    const bool clearsCoins = isSet(reply["clear_coins"]);
    const bool clearsBag = isSet(reply["clear_bag"]);
    const bool clearsTeam = isSet(reply["clear_team"]);
    auto applyPenalties = [this, clearsCoins, clearsBag, clearsTeam] {
        if (clearsCoins) save_.set("coin", BANNED_COINS);
        if (clearsBag) save_.set("bag", List{});
        // The computed team follows the saved one, so emptying it also empties what screens are shown.
        if (clearsTeam) save_.set("team", List{});
        save_.save();
    };
    services_.mgr_msgbox.show(lifetime_, BAN_LAYOUT,
                              {.msg = msg.empty() ? services_.mgr_lang.getString("tip.you_r_banned") : msg,
                               .onOk = std::move(applyPenalties)});
}

}  // namespace gm
