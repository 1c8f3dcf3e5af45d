// The settings overlay: its switches, languages, the cloud copy and a new game.
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/ui/tui_button.h"
#include "drive/node_query.h"
#include "game/quest/mgr_quest.h"
#include "platform/dialogs.h"
#include "screens/front/front_test.h"
#include "support/loopback_server.h"

namespace gm {
namespace {

// Opens the settings overlay from the title and checks what its buttons store, which scene they
// lead to and how a synchronisation ends. The values live in two places: music, sound, language
// and consent in settings(), helmets, automatic battles and the player's progress in game().
// openSettings goes through toTitle, so consent and a name are in place before the first tap.
// Outcomes that show up as a passing message are read by toasts, after a short wait. The
// parameterised tests set a loopback server's answers to steer each synchronisation to its end.
class SettingsTest : public FrontTest {
protected:
    explicit SettingsTest(LaunchOptions options = {}) : FrontTest(std::move(options)) {}

    void openSettings() {
        toTitle();
        tap("btnSettings");
        untilOverlay("pop_settings");
    }
    // True when the button is hidden. Joined with isShown on its partner, it proves that just one
    // of the two is visible.
    bool isDown(std::string_view id) { return !isShown(id); }
    std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const NodePtr& node : findAll("lblCaption")) {
            // The cast gives null for a missing parent or one of another type, so captions outside
            // an obj_tip are passed over.
            const auto* toast = dynamic_cast<const TuiObject*>(node->parent());
            if (toast && toast->filename == "obj_tip") texts.push_back(*textOf(node));
        }
        return texts;
    }
};

TEST_F(SettingsTest, EachSwitchShowsWhatAPressDoesAndStoresItsValue) {
    openSettings();
    // The sounds are on until turned off; helmets show and the battles are fought by hand on a new game.
    EXPECT_TRUE(isShown("btnBGMOff") && isDown("btnBGMOn"));
    EXPECT_TRUE(isShown("btnSFXOff") && isDown("btnSFXOn"));
    EXPECT_TRUE(isShown("btnHelmetOff") && isDown("btnHelmetOn"));
    EXPECT_TRUE(isShown("btnAutoOn") && isDown("btnAutoOff"));

    // A button names what a press will do, so Off is visible while the music plays; the press
    // stores 0 and On takes its place.
    tap("btnBGMOff");
    EXPECT_EQ(settings().getInt("Settings.Music"), 0);
    EXPECT_FALSE(app().mgr_audio.isMusicPlaying());
    tap("btnBGMOn");
    EXPECT_EQ(settings().getInt("Settings.Music"), 1);
    EXPECT_TRUE(app().mgr_audio.isMusicPlaying()) << "the title's track starts again";

    tap("btnSFXOff");
    EXPECT_EQ(settings().getInt("Settings.Sound"), 0);
    tap("btnHelmetOff");
    EXPECT_FALSE(game().getBool("helmet_visible"));
    tap("btnAutoOn");
    EXPECT_TRUE(game().getBool("autobattle"));
    EXPECT_TRUE(isShown("btnSFXOn") && isShown("btnHelmetOn") && isShown("btnAutoOff"));

    tap("btnClose");
    untilOverlay("");
}

TEST_F(SettingsTest, ALanguageLandsOnTheSplashAndThenTheTitleInThatLanguage) {
    openSettings();
    EXPECT_FALSE(isShown("btnJPN"));
    tap("btnKOR");
    // The language is stored and in force as soon as the tap returns, before the splash is waited
    // for.
    EXPECT_EQ(settings().getStr("lang"), "ko");
    EXPECT_EQ(app().mgr_lang.getLang(), "ko");
    untilScene("scn_splash");
    EXPECT_EQ(app().scenes.overlayName(), "");
    untilScene("scn_mainmenu");
    EXPECT_EQ(text("btnStart"), "시작");
    EXPECT_TRUE(isShown("sprTitle") && !isShown("sprTitle_zh"));

    tap("btnSettings");
    untilOverlay("pop_settings");
    tap("btnTRC");
    untilScene("scn_mainmenu");
    EXPECT_TRUE(isShown("sprTitle_zh") && !isShown("sprTitle"));
}

TEST_F(SettingsTest, ANewGameWaitsForTheTutorialAndThenErasesEverything) {
    openSettings();
    EXPECT_FALSE(isEnabled("btnRestart"));
    tap("btnClose");
    untilOverlay("");

    app().mgr_quest.accept(TUTORIAL_QUEST);
    app().mgr_quest.finish(TUTORIAL_QUEST);
    game().set("opening_watched", true);
    // The overlay is opened afresh once the quest is finished, and now Restart can be tapped.
    tap("btnSettings");
    untilOverlay("pop_settings");
    tap("btnRestart");
    tap("btnCancel");
    wait(500);
    EXPECT_TRUE(settings().getBool("policy.accept")) << "Cancel changes nothing";

    tap("btnRestart");
    tap("btnOk");
    untilScene("scn_splash");
    EXPECT_FALSE(settings().getBool("policy.accept"));
    EXPECT_EQ(game().getString("android_gc_name"), "");
    EXPECT_FALSE(game().getBool("opening_watched"));
    untilScene("scn_mainmenu");
    // With consent erased, the title asks for it again, as on a first launch.
    untilOverlay("pop_policy");
}

/// How a synchronisation from the overlay ends, against a server on loopback.
struct Sync {
    const char* name;
    // The replies to /cloud_get and to /cloud_sync, in that order.
    LoopbackServer::Answer download, upload;
    const char* tip;  ///< Null: the newer copy is offered instead.

    // googletest finds this function by its argument and uses it to print the parameter in
    // messages; without it the struct would appear as raw bytes.
    friend void PrintTo(const Sync& sync, std::ostream* out) { *out << sync.name; }
};

// The server base is listed first so that server.url exists when the launch options are built from
// it.
class SettingsSyncTest : public WithLoopbackServer, public SettingsTest, public testing::WithParamInterface<Sync> {
protected:
    SettingsSyncTest() : SettingsTest({.server = server.url}) {}
};

TEST_P(SettingsSyncTest, TheIndicatorGoesAtEveryEndAndOnlyADoneUploadCountsAsSuccess) {
    const Sync& sync = GetParam();
    server.answer("/cloud_get", sync.download);
    server.answer("/cloud_sync", sync.upload);
    openSettings();
    // A server on loopback may answer before the tap has ended, so only the end is looked at.
    tap("btnSync");
    until("the synchronisation to end", [&] { return !app().dialogs.isActivityIndicatorOn(); });
    // The toast may come a little after the indicator goes, so its caption is not looked for at
    // once.
    wait(300);
    if (sync.tip) {
        EXPECT_THAT(toasts(), testing::ElementsAre(app().mgr_lang.getString(sync.tip)));
    } else {
        EXPECT_THAT(toasts(), testing::IsEmpty());
        EXPECT_EQ(text("lblMsg"), app().mgr_lang.getString("msgbox.found_newer_save"));
    }
}

// A download of 404 counts as no cloud copy and a sync_ver of 0 as an older one, so both go on to
// the upload, whose status decides: 200 succeeds, 500 and 403 fail. A download of 500 ends in
// failure although the upload would have answered 200. A sync_ver of 1000000 is taken as newer, so
// no toast comes and the player is asked.
INSTANTIATE_TEST_SUITE_P(
    Endings, SettingsSyncTest,
    testing::Values(Sync{"Uploaded", {404, ""}, {200, "ok"}, "tip.sync_success"},
                    Sync{"OlderCopyThenUploaded", {200, R"({"sync_ver": 0})"}, {200, "ok"}, "tip.sync_success"},
                    Sync{"UploadRefused", {404, ""}, {500, "oops"}, "tip.server_failed"},
                    Sync{"UploadForbidden", {200, R"({"sync_ver": 0})"}, {403, ""}, "tip.server_failed"},
                    Sync{"DownloadFailed", {500, "oops"}, {200, "ok"}, "tip.server_failed"},
                    Sync{"NewerCopy", {200, R"({"sync_ver": 1000000})"}, {200, "ok"}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, WithoutAServerTheSyncEndsAtOnceAndSaysSo) {
    openSettings();
    tap("btnSync");
    // No wait comes before this check: without a server the indicator must be off when the tap
    // returns.
    EXPECT_FALSE(app().dialogs.isActivityIndicatorOn());
    wait(300);
    EXPECT_THAT(toasts(), testing::ElementsAre(app().mgr_lang.getString("tip.server_failed")));
}

}  // namespace
}  // namespace gm
