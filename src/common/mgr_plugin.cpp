/*
 * Connects the game with the native plug-in library: it starts the library's services, turns its
 * text messages into events and hands these to listeners. Messages from the library and those
 * queued by dispatchPlugin meet in one delivery step, which calls the listeners whose scene and
 * overlay are showing. Calls that go the other way, for adverts, scores and recording, pass on
 * nothing until init has marked the library as loaded. On a simulator that mark stays unset and a
 * rewarded advert is imitated by a queued message.
 */
#include "common/mgr_plugin.h"

#include "base/random.h"
#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_settings.h"
#include "common/text_utils.h"
#include "platform/device.h"
#include "platform/plugin_library.h"
#include "platform/scenes.h"
#include "platform/timers.h"

namespace gm {
namespace {

constexpr double DISPATCH_DELAY = 100;
constexpr double DEFAULT_INTERSTITIAL_INTERVAL = 3;
constexpr const char* GM_IDENTITY = "DEVELOPER";
constexpr std::string_view PLAYER_ID = "GCPlayer_Android_ID";

void logNetworkNews(const PluginEvent& event, const Log& log) {
    if (!enumString(event["phase"], "chartboost,vungle,pangle")) return;
    if (event["action"] == "init" && event["result"] == true) log.debug(event["phase"].toText() + " init successfully");
    if (event["action"] == "cached") log.print(event["style"].toText() + '\t' + event["result"].toText());
}

}  // namespace

// "phase:pangle|action:earnReward" gives the entries "phase" and "action". An item without a colon
// is appended as a value without a name, unless it reads as a boolean, which is dropped. Of an
// item with several colons just the first two parts are used.
PluginEvent parsePluginEvent(std::string_view message) {
    PluginEvent event;
    for (const std::string& item : splitString(message, "|")) {
        const std::vector<std::string> parts = splitString(item, ":");
        if (parts.empty()) continue;
        const Value first = fixType(parts[0]);
        if (parts.size() > 1) {
            event.entries.set(first.isNumber() ? first.toText() : parts[0], fixType(parts[1]));
        } else if (!first.isBool()) {
            event.append(first);
        }
    }
    return event;
}

PluginBridge::PluginBridge(PluginLibrary& library, const Device& device, const SceneManager& scenes, Timers& timers,
                           const BuildConfig& cfg, Settings& settings, Log& log, Random& random)
    : library_(library),
      device_(device),
      scenes_(scenes),
      timers_(timers),
      cfg_(cfg),
      settings_(settings),
      log_(log),
      random_(random) {}

void PluginBridge::init() {
    // Leaves isLoaded_ false, which is what later keeps the other methods from calling the
    // library.
    if (device_.isSimulator) return;
    isLoaded_ = true;
    library_.init(lifetime_, [this](const std::string& message) { deliver(message); });
    library_.initGC();
    initAdvertNetworks();
}

/// The ids that the server has sent come before those of the build.
void PluginBridge::initAdvertNetworks() {
    const auto isSent = [this](std::string_view key) { return testValue(settings_.get(key)); };
    const auto isBuiltIn = [this](std::string_view key) { return testValue(cfg_[key]); };

    // Id and signature have to come from the same source: if the server sent just one of them, the
    // build's pair is used and the two are not mixed.
    if (isSent("chartboost_id") && isSent("chartboost_sign")) {
        library_.initChartboost(settings_.getStr("chartboost_id"), settings_.getStr("chartboost_sign"));
    } else if (isBuiltIn("chartboost_id") && isBuiltIn("chartboost_sign")) {
        library_.initChartboost(cfg_.text("chartboost_id"), cfg_.text("chartboost_sign"));
    }
    if (isSent("vungle_id")) {
        library_.initVungle(settings_.getStr("vungle_id"), "", "");
    } else if (isBuiltIn("vungle_id")) {
        library_.initVungle(cfg_.text("vungle_id"), cfg_.text("vungle_interstitial"), cfg_.text("vungle_rewarded"));
    }
    if (isSent("pangle_appid") && isSent("pangle_appname")) {
        library_.initPangle(settings_.getStr("pangle_appid"), settings_.getStr("pangle_appname"));
    } else if (isBuiltIn("pangle_appid")) {
        library_.initPangle(cfg_.text("pangle_appid"), cfg_.text("pangle_appname"));
    }
}

int PluginBridge::addListener(Owner owner, Listener listener) {
    // Registrations of dead owners are cleared out here, when a new one arrives; until then
    // deliver skips them.
    std::erase_if(listeners_, [](const auto& entry) { return !entry.second.owner.isAlive(); });
    listeners_.emplace(listenerCounter_,
                       Registration{std::move(owner), scenes_.sceneName(), scenes_.overlayName(), std::move(listener)});
    return listenerCounter_++;
}

void PluginBridge::dispatchPlugin(std::string message) {
    // Listeners run after the caller has returned, not inside this call. The message is moved into
    // the timer's function, as the parameter is gone by then.
    timers_.after(lifetime_, DISPATCH_DELAY, [this, message = std::move(message)] { deliver(message); });
}

void PluginBridge::deliver(const std::string& message) {
    log_.debug("---event---", message);
    const PluginEvent event = parsePluginEvent(message);
    logNetworkNews(event, log_);

    // A listener may add or remove listeners while it runs, which would upset a loop over the live
    // map. One added meanwhile gets the next message, not this one.
    const auto snapshot = listeners_;
    for (const auto& [key, entry] : snapshot) {
        // Asked again for each entry, because an earlier listener may have changed the scene or
        // the overlay.
        const bool isShowing = entry.scene == scenes_.sceneName() && entry.overlay == scenes_.overlayName();
        // The copy still holds entries removed since the loop began, so the live map is checked
        // before the call.
        if (!isShowing || !entry.owner.isAlive() || !listeners_.contains(key)) continue;
        log_.debug("event", event.entries);
        try {
            entry.listener(event);
        } catch (const std::exception& error) {
            // One listener's exception is logged and the rest still get the event.
            log_.error("plug-in event not handled", error.what());
        }
    }
}

/// "" when the setting names no network.
std::string PluginBridge::drawNetwork() {
    // A setting of "vungle|pangle" gives a list of two names, from which a new draw is made at
    // each call.
    const std::vector<std::string> networks = splitString(settings_.getStr("ad"), "|");
    return networks.empty() ? "" : random_.pick(networks);
}

std::string PluginBridge::settingOr(std::string_view key, std::string fallback) const {
    // Just an absent setting gives way to the fallback; an empty one that is stored is returned as
    // it is.
    return settings_.get(key).isAbsent() ? std::move(fallback) : settings_.getStr(key);
}

void PluginBridge::showADInterstitial() {
    if (!isLoaded_) return;
    if (!settings_.getBool("ad_interstitial")) return log_.print("show AD Interstitial disabled");
    // The interval is read when a new round begins, so a changed setting takes effect after the
    // current countdown has run out.
    if (!interstitialCountdown_) {
        const bool isSet = !settings_.get("ad_interstitial_interval").isAbsent();
        interstitialCountdown_ = isSet ? settings_.getInt("ad_interstitial_interval") : DEFAULT_INTERSTITIAL_INTERVAL;
    }
    // With an interval of 3, the first call lowers it to 2, the second to 1, and the third goes on
    // to the advert. An interval of 1 or less goes on at each call. Calls made while the adverts
    // are disabled do not count.
    if (*interstitialCountdown_ > 1) {
        --*interstitialCountdown_;
        return;
    }
    // Reset before the draw, so the round is used up even when the drawn name matches no network
    // below.
    interstitialCountdown_.reset();
    const std::string network = drawNetwork();
    if (network == "vungle") library_.showVungleAd(cfg_.text("vungle_interstitial"));
    if (network == "chartboost") library_.showChartboostInterstitial();
    if (network == "pangle") {
        library_.showPangleInterstitial(settingOr("pangle_interstitial", cfg_.text("pangle_interstitial")));
    }
}

// The result does not mean that a reward was earned: the simulator's branch returns true before
// its "earnReward" message has been delivered.
bool PluginBridge::showADRewarded() {
    if (!settings_.getBool("ad_rewarded")) return false;
    // Has to come before the test of isLoaded_, which stays false on a simulator. The message
    // takes the usual way through deliver, so listeners can be tried out there.
    if (device_.isSimulator) {
        dispatchPlugin("phase:pangle|action:earnReward");
        return true;
    }
    if (!isLoaded_) return false;
    const std::string network = drawNetwork();
    if (network == "vungle") library_.showVungleAd(cfg_.text("vungle_rewarded"));
    if (network == "chartboost") library_.showChartboostRewarded();
    if (network == "pangle") library_.showPangleRewarded(settingOr("pangle_rewarded", cfg_.text("pangle_rewarded")));
    return true;
}

std::string PluginBridge::getGCPlayerID() {
    // Returns early, so this mode neither creates a player id nor changes "gcid".
    if (settings_.getBool("gm_mode")) return settingOr("fake_id", GM_IDENTITY);
    // The prefix is the same on every platform; servers and saves know players by it.
    if (settings_.get(PLAYER_ID).isAbsent()) settings_.set(PLAYER_ID, "Android_" + device_.id);
    // Once stored, the id is read back and not built again, so it stays the same even if the
    // device later reports another id.
    std::string id = settings_.getStr(PLAYER_ID);
    // LaunchReport sends "gcid" as "gc_id", so this has to run before the report for the report to
    // carry the current id.
    settings_.set("gcid", id);
    return id;
}

std::string PluginBridge::getGCPlayerName() const {
    if (settings_.getBool("gm_mode")) return settingOr("fake_name", GM_IDENTITY);
    // nickname_ may be unset, and calling an empty function would throw.
    return nickname_ ? nickname_() : "";
}

bool PluginBridge::isGameCenterAvailable() {
    // The library is asked just on iOS and once loaded; elsewhere the answer rests on the player
    // id alone.
    if (isLoadedOnIos() && !library_.isGameCenterAvailable()) return false;
    // Not a plain query: outside "gm_mode", asking for the id creates it if needed and stores
    // "gcid".
    return !getGCPlayerID().empty();
}

// The common gate of the iOS features. Where it is false, the methods below do nothing and raise
// no error.
bool PluginBridge::isLoadedOnIos() const {
    return isLoaded_ && cfg_.isiOS();
}

void PluginBridge::initTracking() {
    if (isLoadedOnIos()) library_.initTracking();
}

void PluginBridge::setGCScore(const std::string& leaderboard, double score) {
    if (!isLoadedOnIos()) return;
    log_.debug("plugin.setGCScore");
    library_.setGCScore(leaderboard, score);
}

void PluginBridge::showGCLeaderboard(const std::string& leaderboard) {
    if (!isLoadedOnIos()) return;
    log_.debug("plugin.showGCLeaderBoard");
    library_.showGCLeaderboard(leaderboard);
}

void PluginBridge::reportGCAchievement(const std::string& achievement, double percent) {
    if (isLoadedOnIos()) library_.reportGCAchievement(achievement, percent);
}

bool PluginBridge::recordStart() {
    if (isLoadedOnIos()) library_.recordStart();
    // Tells whether the library was asked, not whether the recording began; recordStop answers in
    // the same way.
    return isLoadedOnIos();
}

bool PluginBridge::recordStop() {
    if (isLoadedOnIos()) library_.recordStop();
    return isLoadedOnIos();
}

}  // namespace gm
