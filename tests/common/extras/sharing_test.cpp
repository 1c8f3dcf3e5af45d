/*
 * Drives sharing to Facebook, other platforms and mail, and signing in to a game network, with
 * fakes in place of the outside services. The fakes record each call as text and keep the callback
 * they are given, so a test plays the service by answering when it chooses. Callbacks made by
 * note() collect the outcomes in results, and wait() lets the timers run that deliver delayed
 * answers.
 */
#include <gmock/gmock.h>

#include "common/extras/mgr_facebook.h"
#include "common/extras/mgr_gamenetworks.h"
#include "common/extras/mgr_share.h"
#include "common/mgr_settings.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "support/game_test.h"

namespace gm {
namespace {

using testing::ElementsAre;

/// Notes every call; the test answers for the service.
class FakeFacebook : public FacebookClient {
public:
    // Keeps the listener for answer(). The permission list must not be empty, since its first
    // entry is noted.
    void login(Owner, const std::string&, Listener listener, const std::vector<std::string>& permissions) override {
        calls.push_back("login " + permissions.front());
        listener_ = std::move(listener);
    }
    void logout() override { calls.emplace_back("logout"); }
    void request(const std::string& path, const std::string& method, const Record&) override {
        calls.push_back("request " + method + " " + path);
    }
    void showDialog(const std::string& action, const Record& params) override {
        calls.push_back("dialog " + action + " " + params["link"].toText());
    }
    // Call this after a login: until then the listener is empty, and calling an empty
    // std::function throws.
    void answer(FacebookEvent event) { listener_(event); }

    std::vector<std::string> calls;

private:
    Listener listener_;
};

// Stands in for the game network. It holds back the sign-in callback, so a test decides when, and
// with what player, the sign-in succeeds.
class FakeNetwork : public GameNetwork {
public:
    void init(Owner, const std::string& provider, std::function<void(const Value&)> onSignIn) override {
        calls.push_back("init " + provider);
        signIn = std::move(onSignIn);
    }
    void request(const std::string& name, const Record&) override { calls.push_back(name); }
    void show(const std::string& view) override { calls.push_back("show " + view); }

    std::vector<std::string> calls;
    std::function<void(const Value&)> signIn;
};

class ExtrasSharing : public GameTest {
protected:
    explicit ExtrasSharing(LaunchOptions options = {}) : GameTest(std::move(options)) {
        // Links are collected here instead of being opened, so a test can compare the exact
        // address.
        app().device.opener = [this](const std::string& url) { opened.push_back(url); };
    }

    // The callback holds its own copy of the text, so it can run long after this call returns.
    std::function<void()> note(std::string what) {
        return [this, what] { results.push_back(what); };
    }
    const Alert* alert() { return app().dialogs.currentAlert(); }

    // The order of these members matters: the poster is built on the fake client, and the share
    // manager on the poster and the popups. Members are built in this order and destroyed in
    // reverse.
    FakeFacebook fakeFacebook;
    FacebookPoster facebook{app(), fakeFacebook};
    DesktopSharePopups popups{app().timers, app().device};
    ShareManager share{app(), facebook, popups};
    std::vector<std::string> results, opened;
    const Record link = {{"link", "https://gravenmoor.example"}};
};

TEST_F(ExtrasSharing, OnePostAtATimeEachAfterItsLogin) {
    EXPECT_TRUE(facebook.postToWallDirect("l1", "p", "n", "c", "d", note("first"), note("first failed")));
    // Refused while the first post still waits for its login. Neither of its callbacks runs, as
    // the results below show.
    EXPECT_FALSE(facebook.postToWallDirect("l2", "p", "n", "c", "d", note("second"), note("second failed")));
    EXPECT_THAT(fakeFacebook.calls, ElementsAre("login publish_actions"));
    // The login answer sends the waiting request; the request's answer then ends the post and
    // frees the poster.
    fakeFacebook.answer({.kind = FacebookEventKind::Session, .phase = "login"});
    fakeFacebook.answer({.kind = FacebookEventKind::Request});
    EXPECT_THAT(fakeFacebook.calls, ElementsAre("login publish_actions", "request POST me/feed"));
    EXPECT_THAT(results, ElementsAre("first"));
    EXPECT_FALSE(facebook.isBusy());
}

TEST_F(ExtrasSharing, AnExpiredSessionLogsInAgainAndTriesTheSameDialog) {
    facebook.postToWallDialog("https://moor", "p", "n", "c", "d", note("posted"), note("failed"));
    fakeFacebook.answer({.kind = FacebookEventKind::Session, .phase = "login"});
    // Error code 104 in the answer counts as an expired session: the poster logs out and starts
    // over instead of reporting a failure.
    fakeFacebook.answer({.kind = FacebookEventKind::Dialog, .response = "fbconnect://success?error_code=104"});
    // After 50 ms there are three calls: login, dialog and logout. The second login follows after
    // a pause, within the next 100 ms.
    wait(50);
    EXPECT_EQ(fakeFacebook.calls.size(), 3u);
    wait(100);
    fakeFacebook.answer({.kind = FacebookEventKind::Session, .phase = "login"});
    // A post_id in the answer means success. "posted" is noted once for the whole affair, and
    // "failed" not at all.
    fakeFacebook.answer({.kind = FacebookEventKind::Dialog, .response = "fbconnect://success?post_id=12"});
    EXPECT_THAT(fakeFacebook.calls, ElementsAre("login publish_actions", "dialog feed https://moor", "logout",
                                                "login publish_actions", "dialog feed https://moor"));
    EXPECT_THAT(results, ElementsAre("posted"));
}

TEST_F(ExtrasSharing, AFailureIsShownAndReported) {
    facebook.uploadScreenSnap("look", note("posted"), note("failed"));
    // The picture is already on disk before the login has been answered.
    EXPECT_TRUE(std::filesystem::exists(app().platform.folders().temp / "screen.jpg"));
    fakeFacebook.answer({.kind = FacebookEventKind::Session, .isError = true, .response = "No network."});
    // An assertion that stops the test, since the next line reads through this pointer.
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "No network.");
    EXPECT_THAT(results, ElementsAre("failed"));
    EXPECT_FALSE(facebook.isBusy());
}

// Uses the desktop client in place of the fake one, so the failures here come from the program's
// own code.
TEST_F(ExtrasSharing, WhereNoServiceIsThereEveryShareEndsInItsFailure) {
    DesktopFacebookClient desktop(app().timers);
    FacebookPoster desktopFacebook(app(), desktop);
    ShareManager desktopShare(app(), desktopFacebook, popups);
    const ShareContent content = {.link = "https://moor", .image = "images/logo.png", .title = "Moor", .message = "Hi"};
    for (const char* platform : {"facebook", "twitter", "instagram"}) {
        // Each round starts clean: the results are emptied here, and alerts left open are tapped
        // away at the end.
        results.clear();
        desktopShare.share(platform, content, Record{}, note("shared"), note("failed"));
        // The shield is up while a popup's answer is pending, but sharing to Facebook raises none.
        EXPECT_EQ(desktopShare.isShielded(), std::string(platform) != "facebook") << platform;
        wait(100);
        EXPECT_THAT(results, ElementsAre("failed")) << platform;
        EXPECT_FALSE(desktopShare.isShielded()) << platform;
        while (alert()) tap("alertButton1");
    }
}

TEST_F(ExtrasSharing, MailGoesToTheMailProgram) {
    std::vector<Record> events;
    // The extra callback receives the share events, kept here as name and data for the checks
    // below.
    ShareManager logged(app(), facebook, popups, loadInstagramBridge, [&](std::string_view name, const Record& data) {
        events.push_back(Record{{"name", name}, {"data", data}});
    });
    logged.share("email",
                 {.link = "https://moor", .image = "share/moor.png", .title = "The moor & me", .message = "Hi"},
                 Record{{"from", "menu"}}, note("shared"), note("failed"));
    // The message and the link form the body, parted by a line break (%0A). Blanks become %20 and
    // the ampersand %26, which would otherwise start a new field of the address.
    ASSERT_THAT(opened, ElementsAre("mailto:?subject=The%20moor%20%26%20me&body=Hi%0Ahttps%3A%2F%2Fmoor"));
    // Success is reported by a later timer, not during the call.
    EXPECT_TRUE(results.empty());
    wait(100);
    EXPECT_THAT(results, ElementsAre("shared"));
    ASSERT_EQ(events.size(), 1u);
    // The event joins the platform with the caller's own data, here "from".
    EXPECT_EQ(events[0]["data"]["platform"], Value("email"));
    EXPECT_EQ(events[0]["data"]["from"], Value("menu"));
}

TEST_F(ExtrasSharing, OnlyFacebookCanBeSharedToAndItsPicturesPassTheirCache) {
    EXPECT_EQ(share.canShare("facebook"), true);
    EXPECT_EQ(share.canShare("twitter"), false);
    EXPECT_EQ(share.canShare("instagram"), false);
    // An unknown platform gives no answer at all, which differs from false. The lines above
    // therefore compare with true and false: testing the optional itself would tell only whether
    // there is an answer.
    EXPECT_EQ(share.canShare("myspace"), std::nullopt);
    EXPECT_EQ(share.getImageRes("email", "share/moor.png"), "/res/share/moor.png");
    const std::string url = share.getImageRes("facebook", "moor.png");
    // The number behind the question mark may vary, so a pattern is used: 1 followed by 10 to 19
    // or by 20, which is 110 to 120.
    EXPECT_THAT(url, testing::MatchesRegex(R"(https://gravenmoor\.example/share/moor\.png\?1(1[0-9]|20))"));
}

class ExtrasSharingInSimulator : public ExtrasSharing {
protected:
    ExtrasSharingInSimulator() : ExtrasSharing({.isSimulator = true}) {}
};

TEST_F(ExtrasSharingInSimulator, TheSimulatorAsksWhetherTheShareWorked) {
    facebook.postToWallDialog("https://moor", "p", "n", "c", "d", note("posted"), note("failed"));
    // In the simulator the question comes from a timer, and the client is not called, as the last
    // line confirms.
    wait(150);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "facebook share simulator");
    EXPECT_EQ(alert()->message, "share  succeed or not?");
    // The first button stands for a share that worked.
    tap("alertButton1");
    wait(50);
    EXPECT_THAT(results, ElementsAre("posted"));
    EXPECT_TRUE(fakeFacebook.calls.empty());
}

// Keeps the fake network ahead of the object built on it, so that it exists first and is destroyed
// last.
class ExtrasGameNetworks : public GameTest {
protected:
    FakeNetwork network;
    GameNetworks networks{app(), network};
    std::vector<std::string> results;
};

TEST_F(ExtrasGameNetworks, EveryBuildStaysSignedOut) {
    networks.init();
    // Even the start of the app does not reach the network after a plain init().
    app().platform.onAppEvent.emit(AppEvent::Start);
    EXPECT_TRUE(network.calls.empty());
    EXPECT_FALSE(networks.achievementItems().isAbsent());
    networks.checkGameCenterLogin([&] { results.push_back("in"); }, [&] { results.push_back("out"); });
    EXPECT_THAT(results, ElementsAre("out"));
    // The unlock reports false because nothing was sent, yet the achievement is still written to
    // the settings.
    EXPECT_FALSE(networks.unlock("moor.first_victory"));
    EXPECT_TRUE(app().mgr_settings.getBool("achv.moor.first_victory"));
    EXPECT_FALSE(networks.setScore(10));
    EXPECT_FALSE(networks.showBoard());
}

TEST_F(ExtrasGameNetworks, SignedInItSendsEachAchievementOnceAndOnlyRealScores) {
    // Must come before the start event, which is what triggers the sign-in.
    networks.signInAtStart();
    // One check brings both answers: "out" while nobody is signed in, and "in" once the sign-in
    // arrives.
    networks.checkGameCenterLogin([&] { results.push_back("in"); }, [&] { results.push_back("out"); });
    app().platform.onAppEvent.emit(AppEvent::Start);
    ASSERT_THAT(network.calls, ElementsAre("init gamecenter"));
    network.signIn(Record{{"playerID", "G:1"}});
    EXPECT_THAT(results, ElementsAre("out", "in"));
    EXPECT_TRUE(networks.isLoggedIn());

    EXPECT_TRUE(networks.unlock("moor.graven_king"));
    // A repeated unlock, an empty name and a score of 0 are refused without a call, so the list
    // below holds one unlock and one score.
    EXPECT_FALSE(networks.unlock("moor.graven_king"));
    EXPECT_FALSE(networks.unlock(""));
    EXPECT_FALSE(networks.setScore(0));
    EXPECT_TRUE(networks.setScore(1200));
    EXPECT_TRUE(networks.showBoard());
    EXPECT_THAT(network.calls,
                ElementsAre("init gamecenter", "unlockAchievement", "setHighScore", "show leaderboards"));
}

}  // namespace
}  // namespace gm
