/*
 * Drives the running game through node ids and step scripts, and checks that a step waits,
 * scrolls, or fails with a message that tells why. A touch on a target appends its number to a
 * shared list, so a test reads off which nodes were hit and in what order. Steps that cannot be
 * done throw an Error, whose text the tests compare in part.
 */
#include "base/error.h"
#include "common/ui/mgr_msgbox.h"
#include "platform/controls/scroll_view.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/timers.h"
#include "support/game_test.h"

namespace gm {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class DriverTest : public GameTest {
protected:
    NodePtr addTarget(Group& parent, const std::string& id, Point at, int number) {
        const auto target = parent.add<Rect>(Size{100, 40});
        target->id = id;
        target->moveTo(at);
        // The number is noted only when the touch ends, so one tap counts once; every phase is
        // reported as handled.
        target->onTouch = [this, number](const TouchEvent& event) {
            if (event.phase == TouchPhase::Ended) tapped.push_back(number);
            return true;
        };
        return target;
    }

    Group& scene = emptyScene();
    std::vector<int> tapped;
};

TEST_F(DriverTest, TapWaitsUntilTheNodeIsUncovered) {
    addTarget(scene, "btnGo", {100, 100}, 1);
    const NodePtr cover = addTarget(scene, "cover", {100, 100}, 2);
    // The cover was added later at the same place and size, so it lies over the button for the
    // whole wait.
    EXPECT_THAT([&] { tap("btnGo"); }, ThrowsMessage<Error>(HasSubstr("covered")));

    app().timers.after(scene.lifetime(), 2000, [&] { cover->removeSelf(); });
    tap("btnGo");
    EXPECT_EQ(tapped, std::vector{1});
}

TEST_F(DriverTest, TapScrollsAListToTheNthMatch) {
    const auto list = scene.add<ScrollView>(app().tweens, ScrollViewOptions{.size = {100, 200}});
    list->id = "list";
    list->moveTo({180, 320});
    // Row 1 is centred at 20 and row 30 at 1180, so thirty rows of 40 fill the scroll height of
    // 1200.
    for (int row = 1; row <= 30; ++row) addTarget(list->content(), "row", {50, row * 40.0 - 20}, row);
    list->setScrollSize({100, 1200});
    // Sent to the back, this target becomes the first match for "row", which is why row:1 and the
    // tap at 50 50 both yield 0.
    addTarget(scene, "row", {50, 50}, 0)->toBack();

    play("tap list/row:30  # the last one\ntap list/row:2\ntap row:1\ntap 50 50");
    EXPECT_EQ(tapped, (std::vector{30, 2, 0, 0}));
}

TEST_F(DriverTest, TapWaitsForALayoutButtonToBeEnabled) {
    bool isConfirmed = false;
    app().mgr_msgbox.show(scene.lifetime(), "pop_msgbox.tui", {.msg = "Go on?", .onOk = [&] { isConfirmed = true; }});
    EXPECT_FALSE(isEnabled("btnOk"));
    EXPECT_EQ(findAll("btnOk").size(), 1);
    tap("btnOk");
    wait(1000);
    EXPECT_TRUE(isConfirmed);
}

TEST_F(DriverTest, AFailedStepSaysWhereAndWhy) {
    scene.add<Text>("Player #2", TextStyle{.font = app().display.font(builtInResources() / "fonts/main.ttf")})->id =
        "lbl";
    play("# a comment\n\nexpect text lbl Player #2\nexpect save launchTimes 1\n");
    // List positions in a save path count from 1, so bag/2 is the 4; a path that leads nowhere
    // reads as an empty text.
    play(R"(save party [{"name": "Ada", "bag": [3, 4]}]
expect save party/1/bag/2 4
expect save party/1/name Ada
expect save party/2/name)");

    // The step number counts blank lines too: jump stands on the third line of its script.
    const std::pair<const char*, const char*> cases[] = {
        {"wait 10\n\njump", "steps:3: jump: there is no such step"},
        {"wait soon", "expected a number"},
        {"wait 1 2", "\"2\" is left over"},
        {"tap btnGone", "\"btnGone\" is not on the screen"},
        {"expect text lbl Player", "lbl is \"Player #2\", not \"Player\""},
        {"expect save launchTimes 2", "is \"1\", not \"2\""},
        {"expect save party/1/bag", "party/1/bag is \"[3,4]\", not \"\""},
        {"open pop_never", "there is no scene named 'pop_never'"},
        {"until overlay pop_never", "waited in vain for the overlay \"pop_never\""},
    };
    for (const auto& failing : cases) {
        EXPECT_THAT([&] { play(failing.first); }, ThrowsMessage<Error>(HasSubstr(failing.second)));
    }
}

}  // namespace
}  // namespace gm
