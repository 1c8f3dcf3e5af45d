/*
 * Checks tweens and timers on virtual time. Tweens are started on nodes of a DrawnScreen and
 * carried on by wait(), while the timers have a clock of their own and move only when advance() is
 * called. Much of it concerns callbacks that cancel, remove or start something while others are
 * due in the same frame.
 */
#include "platform/drawn_screen.h"
#include "platform/timers.h"

namespace gm {
namespace {

struct Tweening : testing::Test, DrawnScreen {
    GroupPtr node = stage().add<Group>();
};

TEST_F(Tweening, StartsAfterItsDelayFromTheValuesOfThatMoment) {
    int completions = 0;
    const TweenHandle handle = tweens.to(
        *node, {.time = 100, .delay = 50, .x = 40, .transition = Easing::InQuad, .delta = true, .onComplete = [&] {
                    ++completions;
                }});
    wait(40);
    // Moved during the delay, so the tween must start from 100 and not from 0.
    node->x = 100;
    wait(60);
    // 50 of 100 ms have run. InQuad makes that 0.25, and a quarter of the relative 40 is 10.
    EXPECT_EQ(node->x, 110);
    wait(500);
    EXPECT_EQ(node->x, 140);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.isRunning());
}

TEST(Easing, EveryCurveJoinsItsEndsWithoutAJump) {
    // Relies on OutElastic being the last value. A curve added after it would not be checked.
    for (int curve = 0; curve <= static_cast<int>(Easing::OutElastic); ++curve) {
        for (int step = 0; step < 1000; ++step) {
            // Neighbouring samples lie a thousandth apart, so a jump where two pieces of a curve
            // meet shows as more than 0.03.
            ASSERT_NEAR(ease(Easing(curve), step / 1000.0), ease(Easing(curve), (step + 1) / 1000.0), 0.03) << curve;
        }
    }
}

TEST_F(Tweening, CallbacksMayCancelDestroyAndStart) {
    const auto never = [] { ADD_FAILURE(); };
    Group* doomed = stage().add<Group>().get();
    TweenHandle rival;
    const auto meddle = [&] {
        rival.cancel();
        // Started inside a callback, so it must wait for the next frame: y is still 0 after the
        // first and 7 after the second.
        tweens.to(*node, {.time = 0, .y = 7});
    };
    tweens.to(*node, {.time = 0, .onComplete = meddle});
    rival = tweens.to(*node, {.time = 0, .x = 1, .onComplete = never});
    tweens.to(*doomed, {.time = 0, .x = 1, .onStart = [doomed] { doomed->removeSelf(); }, .onComplete = never});
    tweens.to(*doomed, {.time = 0, .x = 1, .onComplete = never});
    wait(FRAME);
    EXPECT_EQ(node->position(), (Point{0, 0}));
    wait(FRAME);
    EXPECT_EQ(node->position(), (Point{0, 7}));
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(Tweening, ArcPeaksAboveTheHigherEndAndLandsExactly) {
    bool hasLanded = false;
    tweens.arc(*node, {0, 100}, {33.3, 60}, 1000, 25, [&] { hasLanded = true; });
    double top = 100;
    for (int frame = 0; frame < 100; ++frame) {
        wait(FRAME);
        top = std::min(top, node->y);
    }
    // The higher end is at y 60, and 25 above it is 35. The frames may miss the very top, hence
    // the margin.
    EXPECT_NEAR(top, 35, 0.05);
    EXPECT_EQ(node->position(), (Point{33.3, 60}));
    EXPECT_TRUE(hasLanded);
}

TEST(Timers, FireInOrderNeverInTheirOwnFrameAndNotForTheDead) {
    VirtualClock clock;
    Timers timers(clock);
    Lifetime kept, ended;
    std::string fired;
    timers.after(kept, 20, [&] { fired += "b"; });
    timers.after(ended, 20, [&] { fired += "x"; });
    timers.after(kept, 10, [&] {
        fired += "a";
        // Ends the owner of "x", which is due in this same advance() and must still not fire.
        ended.end();
        timers.after(kept, 0, [&] { fired += "c"; });
    });
    timers.after(kept, 31, [&] { fired += "y"; });
    clock.advance(30);
    timers.advance();
    // "a" is due at 10 and "b" at 20, so they fire by time and not in the order they were added.
    // "c" has no delay but waits for the next call.
    EXPECT_EQ(fired, "ab");
    timers.advance();
    EXPECT_EQ(fired, "abc");
    // Only the timer for 31 is left, as the clock stands at 30.
    EXPECT_EQ(timers.count(), 1);
}

}  // namespace
}  // namespace gm
