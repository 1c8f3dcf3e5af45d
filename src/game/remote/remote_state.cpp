/*
 * Sends the launch report and acts on the answer. getRemoteState posts the player's data,
 * LaunchReply::parse turns the reply into plain fields, and onReply shows the tip, the message and
 * the ban in that order. What the player's click decides, such as marking a message as seen or
 * applying the penalties of a ban, happens later in the callbacks of the message boxes, which
 * therefore hold copies of what they need from the reply.
 */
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
    // A number counts as set unless it is 0, but a text must be exactly "true" or "1": the number
    // 2 is set, the text "2" is not. Any other kind, such as a record, counts as not set.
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
            // Progress is no answer yet, so it must be passed over before the reply is looked at.
            if (event.ret == CONN_PROGRESS) return;
            if (event.isFailure()) return toasts_.showtip("tip.server_failed");
            // Throwing makes the connection report a failure, as for any reply that cannot be handled.
            if (!event.responseObj.isRecord()) fail("remote_state: the reply is no object");
            onReply(LaunchReply::parse(Fields(event.responseObj, "remote_state")));
        };
        services_.conn.request(lifetime_, {.key = "remote_state",
                                           .method = ConnMethod::POST,
                                           .params = std::move(params),
                                           .event = std::move(onEvent)});
    });
}

std::string RemoteState::getCurrentCountry() const {
    const Settings& settings = services_.mgr_settings;
    // Outside GM mode the server gets an empty country, even if a fake one is still stored. In GM
    // mode an empty fake_country falls back to GM_COUNTRY.
    if (!settings.getBool("gm_mode")) return "";
    const std::string fake = settings.getStr("fake_country");
    return fake.empty() ? std::string(GM_COUNTRY) : fake;
}

LaunchReply LaunchReply::parse(const Fields& reply) {
    // The texts that may be missing become "", which the methods below take as "nothing to show".
    return {.tip = reply.text("tip", ""),
            .msg_id = reply.text("msg_id", ""),
            .msg = reply.text("msg", ""),
            .msg_title = reply.text("msg_title", ""),
            .msg_url = reply.text("msg_url", ""),
            .isBanned = reply.text("ret", "") == BANNED,
            .clear_coins = isSet(reply["clear_coins"]),
            .clear_bag = isSet(reply["clear_bag"]),
            .clear_team = isSet(reply["clear_team"])};
}

void RemoteState::onReply(const LaunchReply& reply) {
    if (!reply.tip.empty()) toasts_.showServerTip(reply.tip);
    showMessage(reply);
    if (reply.isBanned) showBan(reply);
}

void RemoteState::showMessage(const LaunchReply& reply) {
    // An id without a text has nothing to show, and a text without an id could not be remembered
    // as seen.
    if (reply.msg_id.empty() || reply.msg.empty()) return;
    const std::string seenKey = "msg_" + reply.msg_id;
    // Any stored value counts as seen. The id "17" is kept under the setting "msg_17".
    if (!services_.mgr_settings.get(seenKey).isAbsent()) return;

    const std::string url = reply.msg_url;
    auto markSeen = [this, seenKey] { services_.mgr_settings.set(seenKey, true); };
    MsgBoxOptions options{.msg = reply.msg, .title = reply.msg_title};
    options.onOk = [this, markSeen, url] {
        // The message is marked when the player answers, not when the box opens, so one left
        // unanswered can be shown again. The mark is set before the link is opened.
        markSeen();
        if (isWebAddress(url)) services_.device.openURL(url);
    };
    // With a link, cancelling counts as seen too; without one, OK alone sets the mark.
    if (!url.empty()) options.onCancel = markSeen;
    services_.mgr_msgbox.show(lifetime_, MESSAGE_LAYOUT, std::move(options));
}

void RemoteState::showBan(const LaunchReply& reply) {
    toasts_.showtip("tip.you_r_banned");
    // Runs on OK. The flags are copied because the reply no longer exists by then.
    auto applyPenalties = [this, clearsCoins = reply.clear_coins, clearsBag = reply.clear_bag,
                           clearsTeam = reply.clear_team] {
        if (clearsCoins) save_.set("coin", BANNED_COINS);
        if (clearsBag) save_.set("bag", List{});
        // The computed team follows the saved one, so emptying it also empties what screens are shown.
        if (clearsTeam) save_.set("team", List{});
        // One save after all the changes, so the penalties are written together.
        save_.save();
    };
    services_.mgr_msgbox.show(lifetime_, BAN_LAYOUT,
                              {.msg = reply.msg.empty() ? services_.mgr_lang.getString("tip.you_r_banned") : reply.msg,
                               .onOk = std::move(applyPenalties)});
}

}  // namespace gm
