/*
 * Sends touches and wheel turns through the display and checks which nodes hear them, in which
 * order and with what effect. Listeners made by recorder() add a name and a phase letter to one
 * shared string, which takeHeard() returns and empties. The later tests put a ScrollView over the
 * whole screen and follow its content position and its phases while drags, glides and the virtual
 * time go on.
 */
#include <gmock/gmock.h>

#include "platform/controls/push_button.h"
#include "platform/controls/scroll_view.h"
#include "platform/drawn_screen.h"

namespace gm {
namespace {

struct Touch : testing::Test, DrawnScreen {
    /// Notes the node's name and the phase's initial.
    TouchListener recorder(const std::string& name, bool consumes = false) {
        // Name and answer are copied, as the listener outlives this call.
        return [=, this](const TouchEvent& event) {
            // The letters stand in the order of TouchPhase's values, so a change to that enum
            // needs the same change here.
            heard += name + "BMECT"[static_cast<int>(event.phase)] + " ";
            return consumes;
        };
    }
    std::string takeHeard() { return std::exchange(heard, ""); }

    std::shared_ptr<PushButton> addButton(Group& parent, Point at) {
        auto button = parent.add<PushButton>(texture({"rr", "rr"}), texture({"gg", "gg"}));
        button->moveTo(at);
        // The 2 by 2 picture becomes 20 by 20, so a button at (50, 50) covers 40 to 60 both ways.
        // It is red at rest and green while pressed.
        button->setScale(10);
        button->onEvent = recorder("button");
        return button;
    }

    std::string heard;
};

TEST_F(Touch, GoesFromTheTopDownWithGroupsAfterTheirChildren) {
    addRect(stage(), {0, 0, 100, 100})->onTouch = recorder("unreached");
    // Fully transparent, yet it takes touches, and as it consumes them the rectangle below hears
    // nothing.
    addRect(stage(), {0, 0, 100, 100}, {.a = 0})->onTouch = recorder("floor", true);
    const auto group = stage().add<Group>();
    group->onTouch = recorder("group");
    addRect(*group, {10, 10, 20, 20})->onTouch = recorder("low");
    addRect(*group, {10, 10, 20, 20})->onTouch = recorder("high");
    // Has no listener of its own, but a touch on it still reaches the group's.
    addRect(*group, {70, 70, 20, 20});

    tap({15, 15});
    EXPECT_EQ(takeHeard(), "highB lowB groupB floorB highE lowE groupE floorE highT lowT groupT floorT ");
    tap({50, 50});
    EXPECT_EQ(takeHeard(), "floorB floorE floorT ");
    display.touch(TouchPhase::Began, {75, 75});
    // Both points lie on the same rectangle, so it is the distance of 13 units each way that makes
    // this no tap.
    display.touch(TouchPhase::Ended, {88, 88});
    EXPECT_EQ(takeHeard(), "groupB floorB groupE floorE ");
}

TEST_F(Touch, MissesWhatIsHiddenClippedOrTurnedAway) {
    const auto window = stage().add<Container>(Size{40, 40});
    window->moveTo({50, 50});
    const auto bar = addRect(*window, {-50, -5, 100, 10});
    bar->onTouch = recorder("bar");
    bar->rotation = 90;
    EXPECT_THAT(display.touchTargets({50, 65}), testing::ElementsAre(bar));
    // The turned bar is upright, from x 45 to 55. This point would lie on it only without the
    // rotation, and the next lies on the bar but beyond the window's edge at 70.
    EXPECT_THAT(display.touchTargets({65, 50}), testing::IsEmpty());
    EXPECT_THAT(display.touchTargets({50, 75}), testing::IsEmpty());
    window->isVisible = false;
    EXPECT_THAT(display.touchTargets({50, 65}), testing::IsEmpty());
}

TEST_F(Touch, ListenerMayRemoveItsOwnNodeAndNobodyInheritsTheTouch) {
    addRect(stage(), {0, 0, 100, 100})->onTouch = recorder("floor");
    // A plain pointer, since a shared one captured by the node's own listener would keep the node
    // alive for good.
    Rect* doomed = addRect(stage(), {0, 0, 100, 100}).get();
    doomed->onTouch = [doomed, note = recorder("doomed", true)](const TouchEvent& event) {
        doomed->captureTouch();
        doomed->removeSelf();
        // The recorder is part of the listener that is running, so it must remain usable after the
        // node has been removed.
        return note(event);
    };
    tap({5, 5});
    // The floor gets neither the end nor the tap of a touch whose first listener is gone.
    EXPECT_EQ(takeHeard(), "doomedB ");
    tap({5, 5});
    EXPECT_EQ(takeHeard(), "floorB floorE floorT ");
}

TEST_F(Touch, ButtonActsOnlyOnAPressAndReleaseInside) {
    addRect(stage(), {0, 0, 100, 100})->onTouch = recorder("floor");
    const auto button = addButton(stage(), {50, 50});
    display.touch(TouchPhase::Began, {50, 50});
    draw();
    EXPECT_EQ(pixel(50, 50), 0x00FF00U);
    // x 90 is outside the button, so the press is cancelled and the red picture returns, and the
    // release there goes unreported.
    display.touch(TouchPhase::Moved, {90, 50});
    draw();
    EXPECT_EQ(pixel(50, 50), 0xFF0000U);
    display.touch(TouchPhase::Ended, {90, 50});
    tap({50, 50});
    EXPECT_EQ(takeHeard(), "buttonB buttonM buttonC buttonB buttonE ");

    display.touch(TouchPhase::Began, {90, 50});
    display.touch(TouchPhase::Ended, {50, 50});
    // The release falls on the button, which reports nothing without a press of its own and still
    // hides it from the floor.
    EXPECT_EQ(takeHeard(), "floorB ");

    display.touch(TouchPhase::Began, {50, 50});
    button->takesTouches = false;
    display.touch(TouchPhase::Ended, {50, 50});
    EXPECT_EQ(takeHeard(), "buttonB buttonC ");

    button->takesTouches = true;
    button->setEnabled(false);
    tap({50, 50});
    // A disabled button is silent but goes on covering the floor.
    EXPECT_EQ(takeHeard(), "");
}

struct Scrolling : Touch {
    Scrolling() { makeView(true); }

    void makeView(bool bounces) {
        // Makes the function repeatable: a second view replaces the first and does not lie on top
        // of it.
        stage().removeChildren();
        view = stage().add<ScrollView>(
            tweens, ScrollViewOptions{.size = {100, 100}, .scrollsHorizontally = false, .isBounceEnabled = bounces});
        view->moveTo({50, 50});
        // 1000 high in a view of 100 leaves offsets from 0 down to -900. The extra width must have
        // no effect, as horizontal scrolling is off.
        view->setScrollSize({300, 1000});
        view->onScroll = [this](ScrollPhase phase) { phases.push_back(phase); };
    }
    double offset() const { return view->contentPosition().y; }

    std::shared_ptr<ScrollView> view;
    std::vector<ScrollPhase> phases;
};

TEST_F(Scrolling, FollowsTheFingerAndGlidesOnlyAfterAFling) {
    drag({90, 95}, {10, -5});
    // The finger rests before it lifts, so the release has no speed to glide on.
    wait(200);
    display.touch(TouchPhase::Ended, {10, -5});
    wait(500);
    EXPECT_NEAR(offset(), -90, 1e-9);  // The first step only tells a drag from a tap.
    EXPECT_EQ(view->contentPosition().x, 0);

    drag({50, 95}, {50, -5});
    display.touch(TouchPhase::Ended, {50, -5});
    wait(3000);
    // The second drag brings the offset to about -180 and the glide does the rest. The wide margin
    // allows for the glide, whose length is only roughly fixed here.
    EXPECT_NEAR(offset(), -500, 30);
    EXPECT_EQ(phases.back(), ScrollPhase::Stopped);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(Scrolling, ComesToRestOnALimitWithOrWithoutBounce) {
    for (const bool bounces : {true, false}) {
        makeView(bounces);
        drag({50, 10}, {50, 90});
        // Pulling down at the top moves the content past its limit only when bounce is on.
        EXPECT_EQ(offset() > 0, bounces);
        display.touch(TouchPhase::Ended, {50, 90});
        wait(1000);
        EXPECT_EQ(offset(), 0);

        phases.clear();
        view->scrollToPosition({0, -700});
        drag({50, 95}, {50, -5});
        display.touch(TouchPhase::Ended, {50, -5});
        wait(2000);
        // The drag reaches about -790 and the fling would go well beyond the end, so the content
        // must settle exactly on 100 - 1000.
        EXPECT_EQ(offset(), -900);
        EXPECT_THAT(phases, testing::Contains(ScrollPhase::LimitReached).Times(1));
    }
}

TEST_F(Scrolling, TakesOverAPressOnARowsButton) {
    const auto button = addButton(view->content(), {50, 80});
    // It lies over the button's middle without a listener, so the tap has to pass through to the
    // button.
    addRect(view->content(), {45, 75, 10, 10});  // Its caption.
    tap({50, 80});
    EXPECT_EQ(takeHeard(), "buttonB buttonE ");

    button->onEvent = [this, note = recorder("button")](const TouchEvent& event) {
        note(event);
        // The button hands its press over on the first move, and is told so by a cancel in place
        // of further moves.
        if (event.phase == TouchPhase::Moved) view->takeFocus(event);
    };
    drag({50, 80}, {50, 30});
    // The drag of 50 goes in steps of 5, and the first is spent on telling it from a tap.
    EXPECT_NEAR(offset(), -45, 1e-9);
    display.touch(TouchPhase::Ended, {50, 30});
    EXPECT_EQ(takeHeard(), "buttonB buttonM buttonC ");
}

TEST_F(Scrolling, WheelAddsUpUnlessTheViewIsLockedOrCovered) {
    const auto turn = [this] {
        display.wheel({50, 50}, -1);
        display.wheel({50, 50}, -1);
        wait(500);
    };
    turn();
    // The second turn comes before the first has played out and must add its 48 to it, not replace
    // it.
    EXPECT_EQ(offset(), -96);
    view->setLocked(true);
    turn();
    // Unlocked before the cover is laid, so that the cover alone can stop the next turns.
    view->setLocked(false);
    addRect(stage(), {0, 0, 100, 100})->onTouch = recorder("cover", true);
    turn();
    EXPECT_EQ(offset(), -96);
}

TEST_F(Scrolling, ListenerMayRemoveTheView) {
    view->onScroll = [this](ScrollPhase phase) {
        // The member is emptied first, and the view may then end inside its own listener once the
        // temporary pointer goes.
        if (phase == ScrollPhase::LimitReached) std::exchange(view, nullptr)->removeSelf();
    };
    view->scrollToPosition({0, -700});
    drag({50, 95}, {50, -5});
    display.touch(TouchPhase::Ended, {50, -5});
    wait(1000);
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(Scrolling, LongListPaintsOnlyTheRowsInView) {
    struct CountingRow : Group {
        explicit CountingRow(int& count) : count(count) {}
        void paint(Canvas& canvas) override {
            ++count;
            // Without the base call the row would be counted but its rectangle not drawn, and the
            // pixel checks would fail.
            Group::paint(canvas);
        }
        int& count;
    };
    int painted = 0;
    for (int index = 0; index < 1000; ++index) {
        const auto row = view->content().add<CountingRow>(painted);
        row->y = index * 20;
        addRect(*row, {0, 0, 100, 20}, index == 500 ? RED : GREEN);
    }
    view->setScrollSize({100, 20000});
    view->scrollToPosition({0, -10010});
    draw();
    // Offsets 10010 to 10110 are in view, which touches rows 500 to 505. Row 500, the red one,
    // ends at 10020, so pixel 9 is red and pixel 10 green.
    EXPECT_EQ(painted, 6);
    EXPECT_EQ((std::array{pixel(50, 9), pixel(50, 10), pixel(50, 99)}), (std::array{0xFF0000U, 0x00FF00U, 0x00FF00U}));
}

}  // namespace
}  // namespace gm
