/*
 * Checks how the whole game starts, saves, restarts and refuses to start. Each test drives a
 * running application and judges it by its settings, its scene and the files in its home folder.
 * restart and exit end the current run, so what a test reads afterwards has gone through the disk.
 */
#include <fstream>

#include "base/error.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "platform/display/pixel_buffer.h"
#include "platform/platform.h"
#include "platform/scenes.h"
#include "support/game_test.h"

namespace gm {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
namespace fs = std::filesystem;

using ApplicationTest = GameTest;

Path documentsOf(const Driver& driver) {
    return driver.options().home / "documents";
}

TEST_F(ApplicationTest, SuspendAndExitWriteTheSaveAtOnce) {
    app().mgr_settings.set("motto", "first");
    app().platform.onAppEvent.emit(AppEvent::Suspend);
    EXPECT_TRUE(fs::exists(documentsOf(*this) / SETTINGS_FILE));
    // A suspended game takes a screenshot only as a simulator; the last test covers that side.
    EXPECT_FALSE(fs::exists(documentsOf(*this) / "capture0.png"));

    app().mgr_settings.set("motto", "last");
    restart();
    EXPECT_EQ(app().mgr_settings.getStr("motto"), "last");
}

TEST_F(ApplicationTest, StartUpDeletesACloudCopyLeftBehind) {
    const Path copy = options().home / "temp" / SETTINGS_FILE;
    ASSERT_TRUE(app().mgr_settings.saveToTemp());
    // The copy must be there before the restart, or its absence afterwards would prove nothing.
    ASSERT_TRUE(fs::exists(copy));
    restart();
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(ApplicationTest, ANewerCloudSaveIsTakenOnAtTheOkAndTheGameStartsAgain) {
    // An empty scene under the splash scene's name lets the restarted game arrive without running
    // the real one.
    class Splash : public Scene {
        void create() override {}
    };
    app().scenes.add("scn_splash", [](const std::any&) { return std::make_unique<Splash>(); });
    emptyScene();
    // The high sync_ver makes this save newer than the local one.
    std::ofstream(options().home / "temp" / SETTINGS_FILE) << R"({"sync_ver": 99, "motto": "from the cloud"})";
    ASSERT_TRUE(app().mgr_settings.loadFromTemp());
    // Loading alone changes no setting; the cloud's values wait for the OK.
    EXPECT_TRUE(app().mgr_settings.get("motto").isAbsent());

    tap("btnOk");
    EXPECT_EQ(app().mgr_settings.getStr("motto"), "from the cloud");
    EXPECT_EQ(app().scenes.sceneName(), "scn_splash");
    // The name already tells the new scene while the change is still under way, so the test waits
    // for its end.
    EXPECT_TRUE(app().scenes.isChanging());
    untilScene("scn_splash");
}

TEST_F(ApplicationTest, ASecondGameIsRefusedOnTheSameHomeButNotOnAnother) {
    EXPECT_THAT([&] { Driver({.home = options().home}); }, ThrowsMessage<Error>(HasSubstr("already running")));

    // This driver gets no home from the first one. The two languages show that the games run side
    // by side without sharing settings.
    Driver other({.language = "ko"});
    EXPECT_EQ(other.app().mgr_lang.getLang(), "ko");
    EXPECT_EQ(app().mgr_lang.getLang(), "en");
}

TEST_F(ApplicationTest, ABadResourceStopsStartUpByNameAndLeavesTheSaveAlone) {
    // The running game must end first, or each start below would be refused as already running.
    exit();
    const auto save = readFile(documentsOf(*this) / SETTINGS_FILE);
    ASSERT_TRUE(save);

    for (const std::string file : {"dat/cfgex.jsn", "lang/lang_default.jsn", "fonts/main.ttf"}) {
        // Each round gets a fresh copy of the resources, so just one file is broken at a time and
        // the error must name it.
        const ScratchFolder resources;
        fs::copy(builtInResources(), resources.path(), fs::copy_options::recursive);
        fs::remove(resources.path() / file);
        std::ofstream(resources.path() / file) << "{broken";
        const auto start = [&] { Driver({.resources = resources.path(), .home = options().home}); };
        EXPECT_THAT(start, ThrowsMessage<Error>(HasSubstr(file)));
        EXPECT_EQ(readFile(documentsOf(*this) / SETTINGS_FILE), save) << file;
    }
}

TEST(Simulator, NumbersItsScreenshotsAcrossRuns) {
    Driver simulator({.isSimulator = true});
    // The restart between the rounds makes the second run find capture0.png and go on with 1.
    for (const char* expected : {"capture0.png", "capture1.png"}) {
        simulator.emptyScene();
        simulator.app().platform.onAppEvent.emit(AppEvent::Suspend);
        const auto screenshot = PixelBuffer::load(documentsOf(simulator) / expected);
        ASSERT_TRUE(screenshot);
        EXPECT_EQ(screenshot->at(0, 0).a, 0) << "where nothing is drawn";
        simulator.restart();
    }
}

}  // namespace
}  // namespace gm
