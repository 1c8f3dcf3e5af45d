/*
 * Checks what lies over the game: alerts, the activity indicator, the photo picker and adverts.
 * The fixture puts one touchable square on an empty scene, and whether it can be tapped tells if
 * the game below is blocked.
 */
#include "platform/dialogs.h"

#include <fstream>

#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "platform/plugin_library.h"
#include "support/game_test.h"

namespace gm {
namespace {

class DialogsTest : public GameTest {
protected:
    DialogsTest() : GameTest({.pixelSize = Size{720, 1280}}) {
        const auto below = scene.add<Rect>(Size{40, 40});
        below->id = "below";
        below->moveTo({20, 20});
        below->onTouch = [](const TouchEvent&) { return true; };
    }

    // Set up after the GameTest base and before the constructor's body, which already adds the
    // square to it.
    Group& scene = emptyScene();
    Dialogs& dialogs = app().dialogs;
};

TEST_F(DialogsTest, AlertsWaitTheirTurnAndBlockTheGame) {
    std::vector<int> answers;
    const auto note = [&](int button) { answers.push_back(button); };
    Lifetime shortLived;
    // The tap on the third button also shows that a message of 3000 letters leaves the buttons
    // within reach.
    dialogs.showAlert(scene.lifetime(), {"Rate", std::string(3000, 'x'), {"Yes", "Later", "Never"}, note});
    dialogs.showAlert(shortLived, {.message = "Second", .onAnswer = note});
    dialogs.setActivityIndicator(true);
    // The second alert loses its owner while it waits. It is still shown, but its answer reaches
    // nobody, so answers holds only the 3.
    shortLived.end();

    tap("alertButton3");
    EXPECT_EQ(text("alertMessage"), "Second");
    tap("alertButton1");
    EXPECT_EQ(answers, std::vector{3});
    EXPECT_EQ(dialogs.currentAlert(), nullptr);

    // With no alert left, the activity indicator alone still blocks the square.
    EXPECT_FALSE(canTap("below"));
    dialogs.setActivityIndicator(false);
    EXPECT_TRUE(canTap("below"));
}

TEST_F(DialogsTest, ThePickerWritesOnlyAPictureThatWasChosenAndCanBeRead) {
    const Folders& folders = app().platform.folders();
    EXPECT_FALSE(dialogs.hasPhotoLibrary());
    shot(folders.pictures / "camera/moor.PNG");
    std::ofstream(folders.pictures / "notes.txt") << "no picture";
    std::ofstream(folders.pictures / "torn.jpg") << "no picture";
    EXPECT_TRUE(dialogs.hasPhotoLibrary());

    const Path destination = folders.temp / "photo.png";
    std::vector<bool> results;
    const auto open = [&] {
        dialogs.selectPhoto(scene.lifetime(), destination, [&](bool isChosen) { results.push_back(isChosen); });
    };
    open();
    // The two are moor.PNG, found in a subfolder and despite its capitals, and torn.jpg; notes.txt
    // is not offered.
    EXPECT_EQ(findAll("photo").size(), 2);
    // The first tap gives no result and leaves the picker open, so the one false comes from the
    // cancel.
    play("tap photoChoose\ntap photoCancel");
    EXPECT_FALSE(std::filesystem::exists(destination));

    open();
    play("tap photo:2\ntap photoChoose");
    EXPECT_EQ(results, (std::vector{false, true}));
    // The screenshot of 720 x 1280 is written at 0.8 of its size, which keeps its proportions.
    EXPECT_EQ(app().display.loadTexture(destination)->size(), (Size{576, 1024}));
    EXPECT_TRUE(canTap("below"));
}

TEST_F(DialogsTest, OnlyARewardedAdvertWatchedToTheEndEarnsAReward) {
    PluginLibrary& library = app().platform.pluginLibrary();
    int rewards = 0;
    library.init(scene.lifetime(),
                 [&](const std::string& message) { rewards += message.ends_with("|action:earnReward|result:true"); });
    library.initVungle("app", "between", "reward");
    const auto rewardsFor = [&](const char* placement, double time) {
        library.showVungleAd(placement);
        wait(time);
        play("tap advertClose\nwait 5000");
        // Hands back the count and resets it, so that each advert is judged alone.
        return std::exchange(rewards, 0);
    };
    // The placement matters as well as the time: 4000 on the first earns nothing, while the
    // rewarded one pays at 3000 but not at 2900.
    EXPECT_EQ(rewardsFor("between", 4000), 0);
    EXPECT_EQ(rewardsFor("reward", 2900), 0);
    EXPECT_EQ(rewardsFor("reward", 3000), 1);
}

}  // namespace
}  // namespace gm
