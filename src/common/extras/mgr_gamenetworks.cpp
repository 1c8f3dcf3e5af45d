/*
 * Keeps one signed-in flag, set by the answer to the network's sign-in, and lets achievements,
 * scores and the leaderboard through only while it is true. Achievements are also noted in the
 * settings, which is how repeats are recognised. Where init does not sign in, the flag stays
 * false.
 */
#include "common/extras/mgr_gamenetworks.h"

#include "common/cfg.h"
#include "common/extras/device_facts.h"
#include "common/log.h"
#include "common/mgr_res.h"
#include "common/mgr_settings.h"
#include "common/services.h"
#include "platform/dialogs.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr double FULL_PERCENT = 100;

std::string achievementKey(const std::string& id) {
    return "achv." + id;
}

}  // namespace

void GameNetworks::init() {
    AchievementItems_ = services_.mgr_res.readObjfromFile("dat/gamenetworks.jsn");
    // The achievement list is read before this return, so it is there on every platform.
    if (services_.device.isSimulator || isAndroid(services_.device)) return;
    signInAtStart();
}

void GameNetworks::signInAtStart() {
    services_.platform.onAppEvent.listen(lifetime_, [this](AppEvent event) {
        if (event != AppEvent::Start) return;
        network_.init(lifetime_, "gamecenter", [this](const Value& data) { onSignIn(data); });
    });
}

void GameNetworks::onSignIn(const Value& data) {
    // An absent value is the network's way of saying that the sign-in failed.
    loggedIntoGC_ = !data.isAbsent();
    // Only the callback that fits the result is taken, and it is emptied before it runs, so it
    // cannot run twice.
    const Callback waiting = std::exchange(loggedIntoGC_ ? onSuccess_ : onFailure_, nullptr);
    services_.log.debug(loggedIntoGC_ ? "loggedIntoGC Success" : "loggedIntoGC Fail");
    if (waiting) waiting();
}

void GameNetworks::checkGameCenterLogin(Callback onSuccess, Callback onFailure) {
    onSuccess_ = onSuccess;
    onFailure_ = onFailure;
    // Refers to the parameter, not the member, so a callback that calls this method again does not
    // replace the function that is running.
    const Callback& now = loggedIntoGC_ ? onSuccess : onFailure;
    if (now) now();
}

bool GameNetworks::unlock(const std::string& id) {
    if (id.empty() || services_.mgr_settings.getBool(achievementKey(id))) return false;
    // Noted before the sign-in check, so false can also mean noted but not sent.
    services_.mgr_settings.set(achievementKey(id), true);
    if (services_.device.isSimulator) services_.dialogs.showAlert(Owner::forever(), {.title = id + " Complete!"});
    if (!loggedIntoGC_) return false;
    network_.request("unlockAchievement",
                     {{"identifier", id}, {"percentComplete", FULL_PERCENT}, {"showsCompletionBanner", true}});
    return true;
}

bool GameNetworks::setScore(double score) {
    if (score <= 0 || !loggedIntoGC_) return false;
    network_.request("setHighScore", {{"category", services_.cfg.text("gamecenter_leadboard")}, {"value", score}});
    return true;
}

bool GameNetworks::showBoard() {
    if (!loggedIntoGC_) return false;
    network_.show("leaderboards");
    return true;
}

}  // namespace gm
