/*
 * Types on the simulator's own on-screen keyboard by tapping its keys, and reads the text back
 * from the piece it belongs to. addPiece puts one text piece into an empty scene; a tap on its
 * box, or the focusKeyboard option, brings the keyboard in. Key taps then change the keyboard's
 * buffer and the label together, until Enter sends the keyboard away. The keyboard slides, so
 * tests call settle before they check whether it is shown.
 */
#include "common/ui/sim_keyboard.h"

#include "common/mgr_settings.h"
#include "common/ui/ui_text.h"
#include "platform/display/display.h"
#include "platform/scenes.h"
#include "support/game_test.h"

namespace gm {
namespace {

constexpr Box BOUNDS = {40, 60, 200, 40};

/// The simulator, where a text piece is a label that its own keyboard types into.
class SimKeyboardTest : public GameTest {
protected:
    SimKeyboardTest() : GameTest({.isSimulator = true}) {}

    SimulatorTextInput& addPiece(TextInputOptions options = {}) {
        options.bounds = BOUNDS;
        const auto piece = newText(app(), options);
        emptyScene().insert(piece);
        // The cast is to a reference, so a piece of another kind throws here instead of failing
        // later. The local pointer ends with this call, and the scene keeps the piece alive.
        return dynamic_cast<SimulatorTextInput&>(*piece);
    }
    void press(std::initializer_list<std::string_view> keys) {
        for (const std::string_view key : keys) tap(key);
    }
    /// Until the keyboard has slid in or out.
    void settle() { wait(300); }
};

TEST_F(SimKeyboardTest, ATapOnTheBoxBringsTheKeyboardThatTypesIntoTheLabel) {
    SimulatorTextInput& piece = addPiece();
    SimulatorKeyboard& keyboard = piece.keyboard();
    EXPECT_FALSE(keyboard.view().isVisible);
    EXPECT_FALSE(canTap("key_q"));
    tap(BOUNDS.centre());
    settle();
    ASSERT_TRUE(keyboard.isShown());

    // Shift stays on until it is tapped again: w and e come out as capitals, r does not.
    press({"key_q", "key_shift", "key_w", "key_e", "key_shift", "key_r", "key_space"});
    EXPECT_EQ(piece.getText(), "qWEr ");
    // The symbol keys are named by hexadecimal character code where the character is not a letter
    // or digit: 2E is the full stop, 21 the exclamation mark.
    press({"key_symbols", "key_2E", "key_1", "key_21"});
    EXPECT_TRUE(keyboard.showsSymbols());
    EXPECT_EQ(piece.getText(), "qWEr .1!");
    press({"key_backspace", "key_alphas", "key_backspace"});
    EXPECT_FALSE(keyboard.showsSymbols());
    EXPECT_EQ(piece.getText(), "qWEr .");
    press({"key_enter"});
    settle();
    EXPECT_EQ(piece.getText(), "qWEr .");  // Enter types nothing
    EXPECT_FALSE(keyboard.isShown());
    EXPECT_FALSE(canTap("key_q"));
}

TEST_F(SimKeyboardTest, AFieldOnItsLayoutsFrameIsTappedThroughItsClearBox) {
    SimulatorTextInput& piece = addPiece({.hasBackground = false});
    tap(BOUNDS.centre());
    settle();
    EXPECT_TRUE(piece.keyboard().isShown());
}

TEST_F(SimKeyboardTest, BackspaceStopsAtNothingAndATapStartsFromWhatTheLabelShows) {
    SimulatorTextInput& piece = addPiece({.focusKeyboard = true});
    settle();
    ASSERT_TRUE(piece.keyboard().isShown());
    press({"key_backspace", "key_a"});
    EXPECT_EQ(piece.getText(), "a");
    // The text changes behind the keyboard's back; the tap that follows makes the keyboard take up
    // "heath", so s is added to that and not to the old "a".
    piece.setText("heath");
    tap(BOUNDS.centre());
    press({"key_s"});
    EXPECT_EQ(piece.getText(), "heaths");
    EXPECT_EQ(piece.keyboard().getBuffer(), "heaths");
}

TEST_F(SimKeyboardTest, KeysSitInRowsAcrossTheLowerScreen) {
    SimulatorTextInput& piece = addPiece({.focusKeyboard = true});
    settle();
    const Size screen = app().display.contentSize();
    const Box q = node("key_q")->contentBounds(), p = node("key_p")->contentBounds();
    const Box space = node("key_space")->contentBounds();
    EXPECT_DOUBLE_EQ(q.y, 0.6 * screen.height);
    EXPECT_DOUBLE_EQ(q.height, 0.1 * screen.height - 10);
    // Ten keys share the width with gaps of 10 between and beside them: on a screen 360 wide a key
    // is 350 * 0.1 - 10 = 25.
    EXPECT_DOUBLE_EQ(q.width, (screen.width - 10) * 0.1 - 10);
    EXPECT_DOUBLE_EQ(q.x + p.right(), screen.width);  // the row is centred
    EXPECT_LE(space.bottom(), screen.height);
    EXPECT_GT(space.width, 4 * q.width);
    // The scene was what kept the piece, so the reference must not be used after this line.
    piece.removeSelf();
    EXPECT_FALSE(isShown("key_q"));  // the keyboard goes with its piece
}

TEST_F(SimKeyboardTest, TheNicknameIsTypedOnTheKeyboard) {
    app().scenes.showOverlay("pop_new_nickname");
    untilOverlay("pop_new_nickname");
    wait(300);
    press({"key_shift", "key_w", "key_shift", "key_r", "key_e", "key_n"});
    press({"key_enter", "btnOK"});  // the keyboard covers the button until it slides away
    untilOverlay("");
    EXPECT_EQ(app().mgr_settings.getStr("android_gc_name"), "Wren");
    EXPECT_FALSE(isShown("key_q"));
}

}  // namespace
}  // namespace gm
