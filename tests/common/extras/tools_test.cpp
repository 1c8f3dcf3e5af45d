/*
 * Exercises the extras that need a running app: pieces built from definitions, dragging, the
 * rating question, memory logging, language nodes, image sheets, transitions, files and the text
 * popup. Tests work on an empty scene, act through taps, drags and typing, and use wait() to let
 * timers and transitions go on. The popup tests build on the same fixture and register the popup
 * before opening it, once for a device and once for the simulator.
 */
#include <gmock/gmock.h>

#include "base/error.h"
#include "base/json.h"
#include "common/extras/files.h"
#include "common/extras/layout_tools.h"
#include "common/extras/pop_input.h"
#include "common/extras/ui_tools.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/mgr_res.h"
#include "common/mgr_settings.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/ui_label.h"
#include "platform/dialogs.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "platform/scenes.h"
#include "platform/timers.h"
#include "support/game_test.h"

namespace gm {
namespace {

using testing::ElementsAre;

class ExtrasTools : public GameTest {
protected:
    explicit ExtrasTools(LaunchOptions options = {}) : GameTest(std::move(options)) {}

    Group& scene = emptyScene();
    Path documents = app().platform.folders().documents;
};

TEST_F(ExtrasTools, MakesPiecesFromDefinitions) {
    std::vector<std::string> pressed;
    // The button's text below is this key, so it must be known before the pieces are made; the
    // button then shows "Go".
    app().mgr_lang.extend(Record{{"UI.Go", Record{{"en", "Go"}}}});
    CreateUIObjs(app(), scene,
                 decodeJson(R"([
        {"uiType": "button", "id": "btnGo", "x": 100, "y": 200, "default": "images/ui/btn_medium.png",
         "text": "UI.Go", "inDragParent": true},
        {"uiType": "label", "id": "lblSay", "bounds": [10, 20, 200, 40], "text": "Hello", "align": "right"},
        {"uiType": "displayobject", "id": "imgLogo", "filename": "images/ui/btn_close.png", "x": 5, "y": 6,
         "isVisible": false}
    ])")
                     .asList(),
                 [&](const ButtonEvent& event) {
                     pressed.push_back(event.id);
                     return true;
                 });
    ASSERT_EQ(scene.children().size(), 3u);
    // The children come in the order of the definitions. Casting to a reference throws if a piece
    // has another type, which fails the test.
    auto& button = dynamic_cast<ImageButton&>(*scene.children()[0]);
    EXPECT_EQ(button.id, "btnGo");
    EXPECT_EQ(button.textContent(), "Go");
    EXPECT_TRUE(button.inDragParent);
    EXPECT_EQ(dynamic_cast<BoundsLabel&>(*scene.children()[1]).getText(), "Hello");
    EXPECT_FALSE(scene.children()[2]->isVisible);
    EXPECT_EQ(scene.children()[2]->position(), (Point{5, 6}));
    tap("btnGo");
    EXPECT_THAT(pressed, ElementsAre("btnGo", "btnGo"));  // pressed and released
    // A definition of an unknown type is an error rather than being skipped.
    EXPECT_THROW(CreateUIObjs(app(), scene, decodeJson(R"([{"uiType": "slider"}])").asList(), {}), Error);

    // The button's inner piece has the scene above its parent. An object does not count as its own
    // ancestor, and null is accepted.
    EXPECT_TRUE(isGrandFather(button.children().front().get(), scene));
    EXPECT_FALSE(isGrandFather(&scene, scene));
    EXPECT_FALSE(isGrandFather(nullptr, scene));
}

TEST_F(ExtrasTools, DragsWithTheFingerAndFlingsAfterASwipe) {
    DragAndFling dragger(app().timers, app().clock);
    const auto token = scene.add<Rect>(Size{40, 40}, Color{});
    token->moveTo({100, 300});
    // The lambda refers to the dragger and the token, so both must outlive the touches sent below.
    token->onTouch = [&](const TouchEvent& event) {
        dragger.dragObject(*token, event);
        return true;
    };
    // The token keeps its distance from the finger: grabbed 10 to the right of its position, it
    // moves by the finger's 50 and 40 to (150, 340).
    drag({110, 300}, {160, 340}, 500);  // slow: no fling
    EXPECT_EQ(token->position(), (Point{150, 340}));
    const double y = token->y;
    // This covers 100 points in 100 ms, far faster than the first drag, and so counts as a swipe.
    drag({150, 340}, {250, 340}, 100);
    const double dropped = token->x;
    wait(2000);
    EXPECT_GT(token->x, dropped + 100);  // it glides on past the finger's last place
    EXPECT_LT(token->y, y);              // and drifts up
}

TEST_F(ExtrasTools, AsksForARatingOnTheFifthCallUntilAnswered) {
    // This call does not count towards the question: four more calls stay quiet and the fifth
    // asks.
    EXPECT_FALSE(reviewAlert(app(), 1));
    for (int call = 1; call <= 4; ++call) EXPECT_FALSE(reviewAlert(app(), 3)) << call;
    EXPECT_TRUE(reviewAlert(app(), 3));
    ASSERT_TRUE(app().dialogs.currentAlert());
    EXPECT_EQ(app().dialogs.currentAlert()->buttons.size(), 3u);
    // The count does not go back to the start: three quiet calls follow and the fourth asks.
    tap("alertButton2");  // later: it asks again four calls on
    for (int call = 1; call <= 3; ++call) EXPECT_FALSE(reviewAlert(app(), 3)) << call;
    EXPECT_TRUE(reviewAlert(app(), 3));
    tap("alertButton3");  // never
    EXPECT_EQ(app().mgr_settings.getInt("rated"), 1);
    // Six calls go past the point where the question would otherwise return.
    for (int call = 1; call <= 6; ++call) EXPECT_FALSE(reviewAlert(app(), 3));
}

TEST_F(ExtrasTools, WatchesMemoryEverySecond) {
    // The checking lasts as long as this object, and ending it stops the timer.
    Lifetime watch;
    startMemoryChecking(app().timers, app().log, app().display, watch);
    const auto lines = [&] {
        int count = 0;
        // Counts the lines by searching the console text again from just behind each find.
        for (std::size_t at = console().find("MEMORY = "); at != std::string::npos;
             at = console().find("MEMORY = ", at + 1)) {
            ++count;
        }
        return count;
    };
    // The extra 50 ms let the third tick arrive, while the fourth is still far off.
    wait(3050);
    EXPECT_EQ(lines(), 3);
    EXPECT_THAT(console(), testing::ContainsRegex(R"(MEMORY = [0-9]+\.[0-9]{3} KB)"));
    EXPECT_THAT(console(), testing::HasSubstr("TEXTURE = "));
    watch.end();
    wait(2000);
    EXPECT_EQ(lines(), 3);
}

TEST_F(ExtrasTools, ShowsTheNodeOfTheLanguage) {
    const TuiPtr layout = app().mgr_tui.load("pop_msgbox.tui");
    scene.insert(layout);
    TuiObject& main = layout->node("layerMain");
    // Adds a bare node to the layout's main layer, so that resetByLang can find it by its id.
    const auto addNode = [&](const std::string& id) {
        const auto node = std::make_shared<TuiObject>();
        node->id = id;
        main.insert(node);
        return node;
    };
    const TuiPtr plain = addNode("title"), english = addNode("title_en"), korean = addNode("title_ko");
    // With no code given, the app's own language decides; here that is English.
    resetByLang(*layout, "title", app().mgr_lang);
    EXPECT_TRUE(english->isVisible);
    EXPECT_FALSE(plain->isVisible);
    // Korean is served by the plain node: it is shown, and "title_ko" is hidden.
    resetByLang(*layout, "title", app().mgr_lang, "ko");
    EXPECT_FALSE(korean->isVisible);
    EXPECT_TRUE(plain->isVisible);
    resetByLang(*layout, "title", app().mgr_lang, "ja");  // there is no such node: nothing changes
    EXPECT_TRUE(plain->isVisible);
}

TEST_F(ExtrasTools, CutsEachSheetOnceAndNumbersItsChains) {
    ImageSheetBuffer sheets(app().mgr_res);
    const ImageSheetPtr sheet =
        sheets.newImageSheetBuffer("images/ui/btn_close.png", {.frameSize = {8, 8}, .count = 2});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->frames.size(), 2u);
    // Sheets are kept by file name, so the first cut wins: asking for four frames returns the
    // sheet with two.
    EXPECT_EQ(sheets.newImageSheetBuffer("images/ui/btn_close.png", {.frameSize = {4, 4}, .count = 4}), sheet);
    EXPECT_FALSE(sheets.newImageSheetBuffer("images/none.png", {}));

    KeptTransitions chains(app().transitionSP);
    const auto token = scene.add<Rect>(Size{10, 10}, Color{});
    EXPECT_EQ(chains.newTrans(*token, {{.time = 1000, .x = 100}}), 1);
    EXPECT_EQ(chains.newTrans(*token, {{.time = 1000, .y = 100}}, {}, true), 2);
    // Chain 1 is stopped before any time passes, so x stays 0 while chain 2 moves y. Stopping the
    // unknown number 9 does nothing.
    chains.stopTrans(1);
    chains.stopTrans(9);
    wait(500);
    EXPECT_EQ(token->x, 0);
    EXPECT_GT(token->y, 0);
    // Clearing stops the running chain, may be repeated, and lets the numbers begin again at 1.
    chains.clearTrans();
    chains.clearTrans();
    const double y = token->y;
    wait(500);
    EXPECT_EQ(token->y, y);
    EXPECT_EQ(chains.newTrans(*token, {{.time = 100, .x = 5}}), 1);
}

TEST_F(ExtrasTools, WritesCopiesAndFillsFiles) {
    EXPECT_TRUE(saveJsntoFile(documents / "a.jsn", Record{{"hp", 3}}));
    EXPECT_EQ(loadJsnfromFile(documents / "a.jsn"), Value(Record{{"hp", 3}}));
    EXPECT_TRUE(copyFile(documents / "a.jsn", documents / "b.jsn"));
    EXPECT_EQ(readFile(documents / "b.jsn"), readFile(documents / "a.jsn"));
    EXPECT_FALSE(copyFile(documents / "none.jsn", documents / "c.jsn"));
    EXPECT_FALSE(saveStringtoFile("", "x"));
    // Missing folders are not created; the write reports false.
    EXPECT_FALSE(saveStringtoFile(documents / "no/such/folder.txt", "x"));
    // A missing file gives an absent value, but one that cannot be decoded throws an Error naming
    // the file.
    EXPECT_TRUE(loadJsnfromFile(documents / "none.jsn").isAbsent());
    ASSERT_TRUE(saveStringtoFile(documents / "bad.jsn", "{bad"));
    EXPECT_THAT([&] { loadJsnfromFile(documents / "bad.jsn"); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("bad.jsn")));

    ASSERT_TRUE(saveStringtoFile(documents / "tpl.txt", "Hello, NAME."));
    // The function receives the template's text and returns what is written. It relies on "NAME"
    // being there, since replacing at a position that was not found would throw.
    createFileByTpl(app().log, documents / "tpl.txt", documents / "out.txt",
                    [](std::string text) { return text.replace(text.find("NAME"), 4, "Wren"); });
    EXPECT_EQ(readFile(documents / "out.txt"), "Hello, Wren.");
    // Without a function the text is copied as it stands.
    createFileByTpl(app().log, documents / "tpl.txt", documents / "plain.txt");
    EXPECT_EQ(readFile(documents / "plain.txt"), "Hello, NAME.");
}

/// The question for a line of text, in a device's field and with the simulator's keyboard.
class ExtrasInputPopup : public ExtrasTools {
protected:
    explicit ExtrasInputPopup(LaunchOptions options = {}) : ExtrasTools(std::move(options)) {
        addInputPopup(app().scenes, app());
    }

    void open() {
        // The two callbacks write into the fixture's answers, with a marker for cancelling, so the
        // order of several popups can be checked.
        app().scenes.showOverlay("pop_input", {.params = InputPopupParams{
                                                   .title = "A name",
                                                   .msg = "For the stone",
                                                   .onOk = [this](const std::string& text) { answers.push_back(text); },
                                                   .onCancle = [this] { answers.emplace_back("(cancelled)"); }}});
        // Waits for the popup to be up, so that the taps and typing that follow find it.
        untilOverlay("pop_input");
    }

    std::vector<std::string> answers;
};

TEST_F(ExtrasInputPopup, OkGivesWhatWasTypedAndCancelNothing) {
    open();
    EXPECT_EQ(text("alertTitle"), "A name");
    type("Wren");
    tap("btn_ok");
    untilOverlay("");
    open();
    // Confirming without typing still answers, with an empty text; cancelling discards what was
    // typed.
    tap("btn_ok");
    untilOverlay("");
    open();
    type("lost");
    tap("btn_cancel");
    untilOverlay("");
    EXPECT_THAT(answers, ElementsAre("Wren", "", "(cancelled)"));
}

class ExtrasInputPopupInSimulator : public ExtrasInputPopup {
protected:
    ExtrasInputPopupInSimulator() : ExtrasInputPopup({.isSimulator = true}) {}
};

TEST_F(ExtrasInputPopupInSimulator, TheKeyboardTypesAndGoesWithThePopup) {
    open();
    // Gives the simulator's keyboard time to appear before its keys are tapped.
    wait(300);
    for (const char* key : {"key_m", "key_o", "key_o", "key_r", "key_enter", "btn_ok"}) tap(key);
    untilOverlay("");
    EXPECT_THAT(answers, ElementsAre("moor"));
    // Closing the popup must take the keyboard away too.
    EXPECT_FALSE(isShown("key_m"));
}

}  // namespace
}  // namespace gm
