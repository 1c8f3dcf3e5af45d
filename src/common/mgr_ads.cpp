/*
 * Sends one request that describes the build, the device and the player's settings, then copies
 * the reply into the settings. The settings are also the channel between the steps: the reply is
 * stored first, and the message to show is read back from there afterwards. Requests and dialogs
 * are tied to the object's lifetime, because their callbacks use the object.
 */
#include "common/mgr_ads.h"

#include "base/random.h"
#include "common/cfg.h"
#include "common/conn.h"
#include "common/mgr_settings.h"
#include "common/pair_list.h"
#include "common/server_text.h"
#include "platform/device.h"
#include "platform/dialogs.h"

namespace gm {
namespace {

constexpr int RAND_RANGE = 10000;
constexpr int OK_BUTTON = 1;

}  // namespace

LaunchReport::LaunchReport(Connection& conn, const BuildConfig& cfg, Settings& settings, const Device& device,
                           Dialogs& dialogs, Random& random, Size contentSize)
    : conn_(conn),
      cfg_(cfg),
      settings_(settings),
      device_(device),
      dialogs_(dialogs),
      random_(random),
      contentSize_(contentSize) {}

void LaunchReport::init() {
    // Cleared before the request goes out, so a time left from before cannot pass for one from
    // this reply.
    settings_.set("svr_time", {}, SaveMode::NoSave);
    const auto onEvent = [this](const ConnEvent& event) {
        // A failed or empty reply changes no settings and leaves inited_ false.
        if (event.ret != CONN_OK || event.responseObj.isAbsent()) return;
        storeReply(event.responseObj.asRecord());
        settings_.incInt("touchTimes", SaveMode::NoSave);
        showAdMsg();
        inited_ = true;
    };
    conn_.request(lifetime_, {.key = "touch", .params = reportParams(), .event = onEvent});
}

Record LaunchReport::reportParams() {
    const Value& lang = settings_.get("lang");
    return {{"appid", cfg_["productid"].toNumber().value_or(0)},
            {"ver", cfg_.ver()},
            {"device_id", device_.id},
            {"os", device_.platformName},
            {"dv", device_.description()},
            {"sw", contentSize_.width},
            {"sh", contentSize_.height},
            {"device_lang", device_.language},
            {"lang", lang.isAbsent() ? Value("current") : lang},
            {"launchTimes", settings_.getInt("launchTimes")},
            {"jb", "0"},
            {"gc_id", settings_.getStr("gcid")},
            {"extra", ""},
            {"rand", random_.rand(RAND_RANGE)}};
}

void LaunchReport::storeReply(const Record& reply) {
    for (const auto& [key, value] : reply) {
        // Nested tables are not copied here, and a "lang" from the server must not replace the
        // language that is set.
        if (value.isTable() || key == "lang") continue;
        const Value typed = fixType(value);
        // Just a value that fixType reads as a boolean is stored converted; others keep the form
        // in which they came.
        settings_.set(key, typed.isBool() ? typed : value, SaveMode::NoSave);
    }
    // Applied after the plain fields, so an override wins over a field of the same key.
    if (const Value& overrides = reply["override_content"]; overrides.isRecord()) storeOverrides(overrides.asRecord());
}

/// The "android" values hold on every platform; on iOS its own have the last word.
void LaunchReport::storeOverrides(const Record& overrides) {
    for (const auto& [key, value] : overrides) {
        // Skips the "android" and "ios" tables, which are unpacked below and so replace general
        // entries of the same key.
        if (!value.isTable()) settings_.set(key, value, SaveMode::NoSave);
    }
    const auto storeAll = [this](const Value& values) {
        if (!values.isRecord()) return;
        for (const auto& [key, value] : values.asRecord()) settings_.set(key, value, SaveMode::NoSave);
    };
    storeAll(overrides["android"]);
    if (cfg_.isiOS()) storeAll(overrides["ios"]);
}

void LaunchReport::showAdMsg() {
    // A copy, because the setting is cleared below before the message is stored as the last one
    // shown.
    const Value message = settings_.get("ad_msg");
    if (message.isAbsent() || settings_.get("ad_url").isAbsent()) return;
    // A repeat also clears the memory: if the same message comes three times in a row, it is
    // shown, skipped and shown again.
    if (message == settings_.get("last_ad_msg")) return settings_.set("last_ad_msg", {});

    // The address is captured by value, since "ad_url" is cleared before the player answers.
    const auto onAnswer = [this, url = settings_.getStr("ad_url")](int button) {
        // The address comes from the server: only a web page or a store page may be opened.
        if (button == OK_BUTTON && isOpenableAddress(url)) device_.openURL(url);
    };
    dialogs_.showAlert(lifetime_, {.message = message.toText(), .buttons = {"OK", "Cancel"}, .onAnswer = onAnswer});
    settings_.set("ad_url", {});
    settings_.set("ad_msg", {});
    settings_.set("last_ad_msg", message);
}

}  // namespace gm
