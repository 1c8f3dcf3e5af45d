/*
 * Drives text fields, labels and image buttons with the platform keyboard and touches, without the
 * simulator's on-screen keys. addField creates a field that takes the focus, and fetches it back
 * from the keyboard, so keys pressed afterwards go to that field. Edits come back as input events,
 * which the tests count and compare with the text. Other tests look at the form a piece takes from
 * its options and the device, and at how labels and buttons use their bounds.
 */
#include "common/ui/ui_text.h"

#include "base/error.h"
#include "common/ui/ui_image_button.h"
#include "platform/device.h"
#include "platform/display/shapes.h"
#include "platform/platform.h"
#include "support/game_test.h"

namespace gm {
namespace {

constexpr Box BOUNDS = {10, 20, 200, 80};

class TextPieceTest : public GameTest {
protected:
    std::shared_ptr<TextField> addField(TextInputOptions options) {
        // The caller's bounds and focus setting are overwritten; without the focus there would be
        // no field to return.
        options.bounds = BOUNDS;
        options.focusKeyboard = true;
        scene.insert(newText(app(), options));
        return keyboard.focus();
    }
    void press(std::initializer_list<EditKey> keys) {
        for (const EditKey key : keys) keyboard.press(key);
    }

    Group& scene = emptyScene();
    Keyboard& keyboard = app().platform.keyboard();
};

TEST_F(TextPieceTest, EditsByWholeLettersAndReportsEachStep) {
    using enum EditKey;
    std::vector<InputEvent> events;
    const auto field =
        addField({.text = "灯火", .onInputEvent = [&](const InputEvent& event) { events.push_back(event); }});
    press({Left});
    keyboard.compose("de");
    // Letters still being composed are not part of the text until they are typed.
    EXPECT_EQ(field->text(), "灯火");
    keyboard.type("的\r\n\xff");
    // Typed at the caret between the two letters: the line break of two characters becomes one
    // space, and the byte that is not valid UTF-8 is dropped.
    EXPECT_EQ(field->text(), "灯的 火");
    ASSERT_EQ(events.size(), 2);
    // Positions count letters from 1, not bytes: the three bytes of the first letter still put the
    // new text at 2.
    EXPECT_EQ(events[1].startPosition, 2);
    EXPECT_EQ(events[1].newCharacters, "的 ");

    press({Backspace, Home, Backspace, Delete, End, Right, Delete, Enter});
    // Four more events: Backspace takes the space, Delete takes the first letter, and Enter gives
    // Ended and then Submitted. Backspace at the start, and Right and Delete at the end, change
    // nothing and report nothing.
    ASSERT_EQ(events.size(), 6);
    EXPECT_EQ(events[4].phase, InputPhase::Ended);
    EXPECT_EQ(events[5].phase, InputPhase::Submitted);
    EXPECT_EQ(events[5].text, "的火");
    EXPECT_EQ(keyboard.focus(), nullptr);
}

TEST_F(TextPieceTest, TheCaretFollowsTouchesAndRowsAndStaysInView) {
    using enum EditKey;
    const auto box = addField({.isMultiLine = true});
    type("one\ntwo");
    // Up keeps the column, so from the end of "two" the caret lands at the end of "one".
    press({Up});
    type("!");
    tap(Point{BOUNDS.x + 1, BOUNDS.y + 40});
    type(">");
    EXPECT_EQ(box->text(), "one!\n>two");

    for (const auto& field : {box, addField({})}) {
        // Creating the second field took the focus from the first, so it has to be given back
        // before typing.
        field->focus();
        for (int i = 0; i < 20; ++i) type("lantern ");
        EXPECT_TRUE(BOUNDS.contains(field->caretBounds().centre()));
        press({Up, Up, Up, Up, Home});
        EXPECT_TRUE(BOUNDS.contains(field->caretBounds().centre()));
    }
}

TEST_F(TextPieceTest, AFieldMayBeRemovedByItsOwnListener) {
    // For a number field the letter and the colon are filtered out, and the listener hears "12" in
    // one event. It then removes the field that is calling it.
    addField({.inputType = InputType::Number})->onInput = [&](const InputEvent& event) {
        EXPECT_EQ(event.text, "12");
        scene.removeChildren();
    };
    keyboard.type("1a:2");
    EXPECT_EQ(keyboard.focus(), nullptr);
    // If this still reached the removed field, the listener would compare "123" with "12" and
    // fail.
    keyboard.type("3");
}

TEST_F(TextPieceTest, TheFormDependsOnOptionsAndDevice) {
    EXPECT_EQ(addField({.size = 30})->options().fontSize, 15);
    EXPECT_EQ(addField({})->options().fontSize, 20);
    EXPECT_THROW(newText(app(), {})->getText(), Error);

    // The device is changed before the field is made, because its form is settled from the
    // platform and version at creation: no background on version 4, one on 5.
    app().device.platformName = "iPhone OS";
    app().device.majorVersion = 4;
    EXPECT_FALSE(addField({})->options().hasBackground);
    app().device.majorVersion = 5;
    EXPECT_TRUE(addField({})->options().hasBackground);

    app().device.becomeSimulator();
    const auto piece = newText(app(), {.bounds = BOUNDS, .text = "dropped"});
    EXPECT_EQ(piece->getText(), "");
}

TEST_F(TextPieceTest, ALabelHangsFromTheTopOfItsBoundsAndRealigns) {
    const auto boxOf = [&](PieceAlign align) {
        const auto label = newLabel(app(), {.bounds = BOUNDS, .align = align});
        // The text is set after creation, so the label must align itself again for its new width.
        label->setText("Wren");
        return label->obj().contentBounds();
    };
    EXPECT_NEAR(boxOf(PieceAlign::Left).x, 10, 1e-6);
    EXPECT_NEAR(boxOf(PieceAlign::Center).centre().x, 110, 1e-6);
    EXPECT_NEAR(boxOf(PieceAlign::Right).right(), 210, 1e-6);
    EXPECT_NEAR(boxOf(PieceAlign::Right).y, 20, 1e-6);
}

TEST_F(TextPieceTest, AnImageButtonReleasesOnlyInsideAndWhileEnabled) {
    std::string log;
    const NodePtr picture = std::make_shared<Rect>(Size{40, 40});
    const auto note = [&](const ButtonEvent& event) {
        // The comma makes the lambda note a letter and then return true.
        return log += event.phase == ButtonPhase::Press ? 'P' : 'R', true;
    };
    const auto button = newButton(app(), {.x = 100, .y = 100, .defaultImage = picture, .onEvent = note});
    scene.insert(button);

    play("tap 100 100\ndrag 100 100 200 200");
    // The tap gives P and R. The drag starts on the picture, which covers 80 to 120, and ends
    // outside, so it adds a P without an R; the scale of 1 shows that the button has still sprung
    // back.
    EXPECT_EQ(log, "PRP");
    EXPECT_EQ(button->xScale, 1);

    button->setEnabled(false);
    play("tap 100 100");
    EXPECT_EQ(log, "PRP");
    EXPECT_EQ(picture->alpha, 0.5);
}

}  // namespace
}  // namespace gm
