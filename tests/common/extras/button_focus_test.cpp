/*
 * Feeds made-up touches to a ButtonFocus and checks which callbacks of a button run, what handle
 * answers and which button holds the touch. A press takes the focus, and the end or the cancelling
 * of that touch gives it up. Only an end that stays close enough also calls the release. A button
 * in a dragging parent holds the focus too, but answers false and does not show itself as focused.
 */
#include "common/extras/button_focus.h"

#include <gmock/gmock.h>

namespace gm {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// Spans x 10 to 50 and y 20 to 50.
constexpr Box BOUNDS{10, 20, 40, 30};

// The start point travels with each event, because a button in a dragging parent measures from
// there how far the finger went. The default start (30, 30) lies inside BOUNDS.
TouchEvent touch(TouchPhase phase, double x, double y, double xStart = 30, double yStart = 30) {
    return {phase, x, y, xStart, yStart};
}

/// A button that notes what it hears, as "press a", "release a" (onEvent) or "onPress" and "onRelease".
struct NotedButton {
    // The callbacks keep a pointer to this object, so a NotedButton must not be copied or moved
    // after it is built.
    NotedButton(bool withOnEvent, bool inDragParent, bool answer = true) {
        button.id = "a";
        button.bounds = BOUNDS;
        button.inDragParent = inDragParent;
        if (withOnEvent) {
            button.onEvent = [this, answer](const ButtonTouchEvent& event) {
                EXPECT_EQ(event.target, &button);
                heard.push_back((event.phase == ButtonPhase::Press ? "press " : "release ") + event.id.value_or("-"));
                return answer;
            };
        }
        // These two are set even when onEvent is, so the notes also show that onEvent, where
        // present, is called in their place. The comma makes the lambda note the call first and
        // then return the answer.
        button.onPress = [this, answer](const TouchEvent&) { return heard.push_back("onPress"), answer; };
        button.onRelease = [this, answer](const TouchEvent&) { return heard.push_back("onRelease"), answer; };
    }

    ButtonTouch button;
    std::vector<std::string> heard;
};

struct FollowCase {
    const char* name;
    bool withOnEvent, inDragParent;
    TouchEvent after;  ///< Follows a press at the start point (30, 30).
    std::vector<std::string> heard;
    // What handle returns for the event in after, not for the press before it.
    bool answer;
};

TEST(ExtrasButtonFocus, ATouchThatBeganOnTheButtonReleasesItOnlyWhereItShould) {
    // The edges belong to the button: it ends at 10 + 40 = 50 and 20 + 30 = 50, so (50, 50)
    // releases it and x = 50.5 does not. In a dragging parent the drift counts instead, as the sum
    // of both axes: (31, 31) is 1 + 1 = 2 away and releases, (32, 31) is 2 + 1 = 3 away and does
    // not, although it is still over the button.
    const FollowCase cases[] = {
        {"released inside", true, false, touch(TouchPhase::Ended, 30, 30), {"press a", "release a"}, true},
        {"released on the top left edge",
         true,
         false,
         touch(TouchPhase::Ended, 10, 20),
         {"press a", "release a"},
         true},
        {"released on the bottom right edge",
         false,
         false,
         touch(TouchPhase::Ended, 50, 50),
         {"onPress", "onRelease"},
         true},
        {"released just outside", true, false, touch(TouchPhase::Ended, 50.5, 30), {"press a"}, true},
        {"released above", false, false, touch(TouchPhase::Ended, 30, 19), {"onPress"}, true},
        {"moved", true, false, touch(TouchPhase::Moved, 31, 30), {"press a"}, true},
        {"cancelled inside", true, false, touch(TouchPhase::Cancelled, 30, 30), {"press a"}, true},
        {"dragging parent, still finger",
         true,
         true,
         touch(TouchPhase::Ended, 31, 31),
         {"press a", "release a"},
         false},
        {"dragging parent, finger drifted 3", false, true, touch(TouchPhase::Ended, 32, 31), {"onPress"}, false},
        {"dragging parent, finger drifted far", true, true, touch(TouchPhase::Ended, 40, 30), {"press a"}, false},
        {"dragging parent, cancelled", true, true, touch(TouchPhase::Cancelled, 30, 30), {"press a"}, false},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new focus for each case, so that a touch still held after "moved" does not reach the
        // next one.
        ButtonFocus focus;
        NotedButton noted(c.withOnEvent, c.inDragParent);
        EXPECT_EQ(focus.handle(noted.button, touch(TouchPhase::Began, 30, 30)), !c.inDragParent);
        // In a dragging parent isFocus stays false although focus() already names the button.
        EXPECT_EQ(noted.button.isFocus, !c.inDragParent);
        EXPECT_EQ(focus.focus(), &noted.button);

        EXPECT_EQ(focus.handle(noted.button, c.after), c.answer);
        EXPECT_THAT(noted.heard, ElementsAreArray(c.heard));
        // An end and a cancel both give up the focus, even where no release was heard. A move
        // keeps it.
        const bool isOver = c.after.phase != TouchPhase::Moved;
        EXPECT_EQ(noted.button.isFocus, !isOver && !c.inDragParent);
        EXPECT_EQ(focus.focus(), isOver ? nullptr : &noted.button);
    }
}

TEST(ExtrasButtonFocus, TheCallbacksSayWhetherTheTouchIsSwallowed) {
    for (const bool withOnEvent : {true, false}) {
        SCOPED_TRACE(withOnEvent ? "onEvent" : "onPress and onRelease");
        ButtonFocus focus;
        // The last argument makes each callback answer false, which handle passes on.
        NotedButton noted(withOnEvent, false, false);
        EXPECT_FALSE(focus.handle(noted.button, touch(TouchPhase::Began, 30, 30)));
        EXPECT_FALSE(focus.handle(noted.button, touch(TouchPhase::Ended, 30, 30)));
        // The release is heard although the press answered false, so the answer does not decide
        // who holds the touch.
        EXPECT_EQ(noted.heard.size(), 2u);
    }
    ButtonFocus focus;
    // With no callback at all the touch counts as swallowed.
    ButtonTouch bare{.bounds = BOUNDS};
    EXPECT_TRUE(focus.handle(bare, touch(TouchPhase::Began, 30, 30)));
    EXPECT_TRUE(focus.handle(bare, touch(TouchPhase::Ended, 30, 30)));
}

TEST(ExtrasButtonFocus, APressIsHeardAppWideAndReportsTheButtonAsItIs) {
    ButtonFocus focus;
    Lifetime life;
    std::vector<ButtonTouch*> pressed;
    focus.btnPress.listen(life, [&](ButtonTouch& button) { pressed.push_back(&button); });
    // An inactive button is still pressed. The event only reports the state and leaves it to the
    // listener to act on it.
    ButtonTouch button{.bounds = BOUNDS, .isActive = false};
    std::optional<ButtonTouchEvent> heard;
    button.onEvent = [&](const ButtonTouchEvent& event) { return heard = event, true; };

    focus.handle(button, touch(TouchPhase::Began, 30, 30));
    EXPECT_THAT(pressed, ElementsAre(&button));
    ASSERT_TRUE(heard);
    // A button that was given no id reports none, not an empty text.
    EXPECT_EQ(heard->id, std::nullopt);
    EXPECT_FALSE(heard->isActive);
    EXPECT_EQ(heard->phase, ButtonPhase::Press);
}

TEST(ExtrasButtonFocus, OnlyTheButtonThatHoldsTheTouchIsReleased) {
    // Without a press first.
    {
        ButtonFocus focus;
        NotedButton noted(true, false);
        // An end that no press came before is still answered with true, but calls nothing.
        EXPECT_TRUE(focus.handle(noted.button, touch(TouchPhase::Ended, 30, 30)));
        EXPECT_TRUE(noted.heard.empty());
    }
    // Two buttons in a dragging parent: the later press takes the touch from the first.
    {
        ButtonFocus focus;
        NotedButton first(true, true), second(true, true);
        second.button.id = "b";
        focus.handle(first.button, touch(TouchPhase::Began, 30, 30));
        focus.handle(second.button, touch(TouchPhase::Began, 30, 30));
        // The second button holds the focus now, so the end on the first neither releases it nor
        // takes the focus from the second.
        EXPECT_FALSE(focus.handle(first.button, touch(TouchPhase::Ended, 30, 30)));
        EXPECT_THAT(first.heard, ElementsAre("press a"));
        EXPECT_EQ(focus.focus(), &second.button);
        EXPECT_FALSE(focus.handle(second.button, touch(TouchPhase::Ended, 30, 30)));
        EXPECT_THAT(second.heard, ElementsAre("press b", "release b"));
    }
    // A second end after the first releases nothing more.
    {
        ButtonFocus focus;
        NotedButton noted(false, false);
        focus.handle(noted.button, touch(TouchPhase::Began, 30, 30));
        focus.handle(noted.button, touch(TouchPhase::Ended, 30, 30));
        // The first end cleared the focus, so this one finds no button to release.
        focus.handle(noted.button, touch(TouchPhase::Ended, 30, 30));
        EXPECT_THAT(noted.heard, ElementsAre("onPress", "onRelease"));
    }
}

}  // namespace
}  // namespace gm
