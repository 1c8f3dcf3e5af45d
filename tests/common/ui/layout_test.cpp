/*
 * Builds layouts from JSON text and checks the nodes that come out: their boxes, texts, reaction
 * to touches, error messages and cleanup, then the message boxes built on them. A record passes
 * through show, or through write and a load by file name, and the tests then look nodes up by id.
 * Records mostly count y upwards from the lower edge, while the boxes compared here count it
 * downwards. Display, tasks, tweens and caches hang on the shared app(), and animations advance
 * when a test calls step or wait.
 */
#include "common/mgr_res.h"
#include "common/taskengine.h"
#include "common/ui/aparticle.h"
#include "common/ui/asprite.h"
#include "common/ui/mgr_msgbox.h"
#include "common/ui/ui_progressbar.h"
#include "common/ui/ui_text.h"
#include "platform/platform.h"
#include "platform/tweens.h"
#include "ui_test.h"

namespace gm {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using LayoutTest = UiTest;

// The position is 50 percent of both sides of a 200 by 100 area, so the tests below press at (100,
// 50).
const std::string BUTTON =
    R"({"type": "button", "id": "btnGo", "pos": [50, 50, 4], "imagedefault": ["", "images/ui/btn_square.png"]})";

TEST_F(LayoutTest, PlacesAndSizesByEveryMode) {
    // The area is 200 by 100, and the given point is the lower left corner of the box. Position
    // and size read their modes differently. In the second row position mode 1 means 10 from the
    // left and 60 from the top, but size mode 1 means percent, so 10 and 20 become 20 by 20. In
    // the third row x is 200 - 10 = 190, the size is what the margins leave, 190 by 80, and the
    // top lies at 80 - 80 = 0. In the last row the anchor does not shift the box.
    const std::pair<const char*, Box> cases[] = {
        {R"("pos": [10, 20, 0], "boxsize": [30, 40, 0])", {10, 40, 30, 40}},
        {R"("pos": [10, 60, 1], "boxsize": [10, 20, 1])", {10, 40, 20, 20}},
        {R"("pos": [10, 80, 2], "boxsize": [10, 20, 2])", {190, 0, 190, 80}},
        {R"("pos": [10, 20, 3], "boxsize": [50, 10, 3])", {190, 70, 100, 10}},
        {R"("pos": [25, 10, 4], "boxsize": [10, 50, 4])", {50, 40, 10, 50}},
        {R"("pos": [10, 60, 9], "contentsize": [5, 5, 0], "anchor": [0.5, 0.5])", {10, 55, 5, 5}},
    };
    for (const auto& [fields, box] : cases) {
        const TuiPtr root = show(fmt::format(R"({{"type": "rect", "id": "r", {}}})", fields));
        EXPECT_EQ(root->node("r").contentBounds(), box) << fields;
    }
}

TEST_F(LayoutTest, AnchorsPicturesAndPanelsAndCountsFromTheMiddleOfAPictureGroup) {
    const TuiPtr root = show(R"(
        {"type": "sprite", "id": "spr", "pos": [100, 50, 1], "anchor": [1, 1], "image": "images/ui/btn_square.png"},
        {"type": "scale9sprite", "id": "pnl", "pos": [10, 10, 0], "boxsize": [50, 4, 0], "imagesize": [24, 24],
         "image": ["", "images/ui/well.png"], "insetleft": 0, "insettop": 0, "insetright": 0, "insetbottom": 0},
        {"type": "sprite", "pos": [100, 50, 1], "image": "images/ui/btn_square.png",
         "children": [{"type": "group", "id": "corner"}, {"type": "hologram", "id": "skipped"}]})");
    // Anchor [1, 1] is the upper right corner, so the 40 by 40 picture lies to the left of and
    // below (100, 50).
    EXPECT_EQ(root->node("spr").contentBounds(), (Box{60, 50, 40, 40}));
    // The height of 4 comes out as 16, and the panel grows upwards because its lower edge stays at
    // 90.
    EXPECT_EQ(root->node("pnl").contentBounds(), (Box{10, 74, 50, 16}));
    // A child without a position starts at the lower left corner of the picture, 20 left of and 20
    // below its middle. An unknown type yields no node and no error.
    EXPECT_EQ(root->node("corner").localToContent({}), (Point{80, 70}));
    EXPECT_FALSE(root->tui_all("skipped"));
}

TEST_F(LayoutTest, AGroupWithoutASizeLendsItsChildrenWhatItShows) {
    const TuiPtr root = show(R"({"type": "group", "id": "bare", "children": [
        {"type": "sprite", "image": "images/ui/btn_square.png"},
        {"type": "rect", "id": "half", "boxsize": [50, 50, 1]}]})");
    // Half of the 40 by 40 sprite, the one child that gives the group an extent.
    EXPECT_EQ(root->node("half").layoutSize(), (Size{20, 20}));
}

TEST_F(LayoutTest, ATextInputFillsItsBoxAndTakesItsSizeFromTheRecord) {
    // fontSize is a piece of JSON that brings its own leading comma, or nothing.
    const auto fieldOf = [&](const std::string& fontSize) {
        const TuiPtr root = show(R"({"type": "inputtext", "id": "inputName", "pos": [100, 50, 1], "anchor": [0.5, 0.5],
            "boxsize": [140, 36, 0], "text": "Wren", "focusKeyboard": true)" +
                                 fontSize + "}");
        EXPECT_EQ(root->inputText("inputName").piece().getText(), "Wren");
        EXPECT_EQ(root->inputText("inputName").contentBounds(), (Box{30, 32, 140, 36}));
        return app().platform.keyboard().focus();
    };
    EXPECT_EQ(fieldOf(R"(, "fontsize": 32)")->options().fontSize, 16);
    EXPECT_EQ(fieldOf("")->options().fontSize, 20) << "a piece without a size does not halve its own";
}

TEST_F(LayoutTest, AReferenceSizeHoldsAtEveryDepthAndALabelKeepsItsFirstBox) {
    write("inner.tui", R"({"type": "group", "id": "root", "boxsize": [10, 10, 0], "children": [
        {"type": "label", "id": "lbl", "text": "x", "anchor": [0, 0], "boxsize": [50, 0, 3]}]})");
    const auto labelWidth = [&](double reference, bool noCache) {
        return app().mgr_tui.load("inner.tui", {}, {Size{reference, 10}, noCache})->node("lbl").width();
    };
    const TuiPtr outer = show(R"({"type": "tui", "id": "nest", "tui": "inner.tui"})", {}, {Size{400, 10}});
    // The label takes 50 percent of the reference width 400, not of its group, which is 10 wide.
    EXPECT_EQ(outer->node("lbl").width(), 200);
    EXPECT_EQ(outer->node("lbl").get_full_id(), "inner.root.lbl");
    // The cached layout keeps the 200 worked out for a reference of 400; without the cache, 50
    // percent of 200 gives 100.
    EXPECT_EQ(labelWidth(200, false), 200);
    EXPECT_EQ(labelWidth(200, true), 100);
}

TEST_F(LayoutTest, AMalformedLayoutNamesItsFileAndNode) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("type": "group", "boxsize": [1, 1, 7])", "boxsize"},
        {R"("type": "group", "pos": [1, "a", 0])", "pos"},
        {R"("type": "label", "boxsize": [1, 1, 0])", "anchor"},
        {R"("type": "label", "anchor": [0, 0])", "boxsize"},
        {R"("type": "scale9sprite", "image": ["", "images/ui/well.png"], "imagesize": [24, 24])", "insetleft"},
        {R"("type": "sprite", "image": "images/none.png")", "none.png"},
        {R"("type": "button", "imagedefault": ["", "images/none.png"])", "none.png"},
        {R"("type": "labelbmf", "anchor": [0, 0], "font": "none.fnt")", "none.fnt"},
        {R"("type": "tui", "tui": "none.tui")", "none.tui"},
        {R"("type": "tui", "tui": "broken.tui")", "nests itself"},
    };
    for (const auto& [fields, reason] : cases) {
        write("broken.tui",
              fmt::format(R"({{"type": "group", "id": "root", "children": [{{"id": "bad", {}}}]}})", fields));
        // The same file name holds another layout in every round, so the cache is bypassed to read
        // the text just written.
        EXPECT_THAT([&] { app().mgr_tui.loadtui("broken.tui", {}, {.noCache = true}); },
                    ThrowsMessage<Error>(AllOf(HasSubstr("broken.tui: root/bad"), HasSubstr(reason))));
    }
    // A missing file is an error when nested, but an empty result at the top level.
    EXPECT_FALSE(app().mgr_tui.loadtui("none.tui"));
}

TEST_F(LayoutTest, FillsTemplatesInOrder) {
    TuiLabel& label =
        show(R"({"type": "label", "id": "l", "text": "{1}/{2} {10}", "anchor": [0, 0], "boxsize": [0, 0, 0]})")
            ->label("l");
    // No tenth value is given, so {10} stays whole and is not read as {1} with a 0 behind it. An
    // absent value leaves its placeholder standing too.
    EXPECT_EQ(label.setTextParams({12.5, 30}), "12.5/30 {10}");
    EXPECT_EQ(label.setTextParams({Value(), false}), "{1}/false {10}");
    label.setText("something else");
    // setText did not replace the template. Placeholders are filled one after another, so the {2}
    // put in for {1} turns into 7 in the next step.
    EXPECT_EQ(label.setTextParams({"{2}", 7}), "7/7 {10}");
}

TEST_F(LayoutTest, AColourOnTheByteScaleGivesFullChannels) {
    auto& label = static_cast<FontLabel&>(
        show(R"({"type": "label", "id": "l", "text": "Hm.", "anchor": [0, 0], "boxsize": [0, 0, 0]})")->label("l"));
    label.setColor({255, 255, 0, 255});
    EXPECT_EQ(label.textObject().fill, (Color{1, 1, 0, 1}));
}

TEST_F(LayoutTest, AButtonRisesAgainHoweverThePressEnds) {
    std::vector<TuiPhase> heard;
    TuiButton& button =
        show(BUTTON, [&](const TuiEvent& event) { return heard.push_back(event.phase), true; })->button("btnGo");
    for (const TouchPhase end : {TouchPhase::Ended, TouchPhase::Cancelled}) {
        app().display.touch(TouchPhase::Began, {100, 50});
        EXPECT_EQ(button.y, button.orgY + 2);
        app().display.touch(end, {100, 50});
        EXPECT_EQ(button.y, button.orgY);
    }
    button.setEnabled(false);
    tap(Point{100, 50});
    // The tap on the disabled button adds nothing: these four events come from the two presses
    // before it.
    EXPECT_THAT(heard, ElementsAre(TuiPhase::Began, TuiPhase::Ended, TuiPhase::Began, TuiPhase::Cancelled));
}

TEST_F(LayoutTest, AListenerMayTearItsOwnLayoutDown) {
    TuiPtr root;
    root = show(BUTTON, [&](const TuiEvent& event) {
        // The exchange empties root first, so the test's last handle on the layout goes away
        // inside the button's own event.
        if (event.phase == TuiPhase::Ended) std::exchange(root, nullptr)->tui_removeSelf();
        return true;
    });
    tap("btnGo");
    EXPECT_FALSE(isShown("btnGo"));
}

TEST_F(LayoutTest, AThousandBuildsLeaveNothingBehind) {
    app().aparticle.init(app().mgr_res.readObjfromFile("dat/particle.jsn"));
    app().mgr_tui.setSpriteData(app().asprite.newSpriteData("dat/sprite_common.jsn"));
    const auto buildAndTearDown = [&] {
        const TuiPtr root = app().mgr_tui.load("ui_sampler.tui");
        scene.insert(root);
        root->button("btnDisabled").setEnabled(false);
        root->button("btnDisabled").setEnabledAni(true);
        EXPECT_TRUE(root->node("asScene_fire").sprite->isPlaying());
        EXPECT_TRUE(app().aparticle.findType("holy"));
        std::vector<std::weak_ptr<Node>> nodes;
        root->tui_all_alltype([&](Node& node) { nodes.push_back(node.shared_from_this()); });
        // One frame passes and the tree is removed while its sprite still plays, so what the
        // animation registered has to go with it.
        step();
        root->tui_removeSelf();
        return nodes;
    };
    const auto census = [&] {
        step(2);
        return std::array{app().te.size(), app().tweens.count(), app().aparticle.count(), app().display.textureCount()};
    };
    // The first build runs before the count, so whatever stays loaded after it belongs to both
    // sides of the comparison.
    buildAndTearDown();
    const auto before = census();
    std::vector<std::weak_ptr<Node>> nodes;
    for (int round = 0; round < 1000; ++round) std::ranges::move(buildAndTearDown(), std::back_inserter(nodes));
    EXPECT_EQ(census(), before);
    EXPECT_TRUE(std::ranges::all_of(nodes, &std::weak_ptr<Node>::expired));
}

TEST_F(LayoutTest, AProgressBarShrinksFromTheRightAndNeverRoundsAPercentAway) {
    const TuiPtr root = show(R"(
        {"type": "sprite", "id": "sprBar", "anchor": [0.5, 0.5], "image": "images/ui/bar_exp.png"},
        {"type": "label", "id": "lblCaption", "text": "{1}/{2}", "anchor": [0, 0], "boxsize": [0, 0, 0]})");
    ProgressBar bar(*root);
    const Box full = root->node("sprBar").contentBounds();
    bar.setProgress(30, 120);
    // 30 of 120 leaves a quarter of the width, and the left edge stays put despite the centred
    // anchor.
    EXPECT_EQ(root->node("sprBar").contentBounds(), (Box{full.x, full.y, full.width / 4, full.height}));
    EXPECT_EQ(text("lblCaption"), "30/120");
    bar.setProgress(68.55, 220);
    EXPECT_EQ(text("lblCaption"), "68/220");

    bar.mode = ProgressBar::Mode::Percent;
    // 29 / 100 * 100 gives 28.999999999999996 in floating point, and cutting that off would show
    // 28%; 57 and 58 behave alike. Still, 99.9 must not show as 100%, nor 0.3 as 0%.
    const std::pair<double, const char*> percents[] = {{29, "29%"},   {57, "57%"},   {58, "58%"}, {0.3, "1%"},
                                                       {99.9, "99%"}, {150, "100%"}, {-4, "0%"}};
    for (const auto& [value, caption] : percents) {
        bar.setProgress(value, 100);
        EXPECT_EQ(text("lblCaption"), caption);
    }
    // Relies on the last value above, -4, which counts as empty.
    EXPECT_FALSE(root->node("sprBar").isVisible);
}

using MessageBoxTest = UiTest;

TEST_F(MessageBoxTest, ShowsTheButtonsThatHaveCallbacksAndBlocksWhatLiesBelow) {
    show(BUTTON);
    int presses = 0;
    // onOk returns whether the box stays open: the first press gives 1 < 2 and keeps it, the
    // second gives 2 < 2 and closes it.
    const auto box = app().mgr_msgbox.show(scene.lifetime(), "pop_msgbox.tui",
                                           {.msg = "Hm.", .onOk = [&](bool) { return ++presses < 2; }});
    EXPECT_FALSE(canTap("btnOk")) << "not while it fades in";
    EXPECT_FALSE(canTap("btnGo"));
    EXPECT_FALSE(isShown("btnCancel"));
    // With no cancel button shown, the ok button stands in the middle.
    EXPECT_EQ(node("btnOk")->contentBounds().centre().x, app().display.centre().x);
    tap("btnOk");
    EXPECT_TRUE(box->isOpen());
    tap("btnOk");
    wait(400);
    EXPECT_TRUE(box->isRemoved());
    EXPECT_TRUE(canTap("btnGo"));
}

TEST_F(MessageBoxTest, BoxesStackCloseThemselvesAndStayDeafWhileClosing) {
    MessageBoxes& boxes = app().mgr_msgbox;
    const auto timed = boxes.show(scene.lifetime(), "pop_msgbox.tui", {.time = 1000});
    boxes.show(scene.lifetime(), "pop_msgbox.tui", {.onOk = [] { FAIL(); }});
    wait(50);
    // Closes the upper box 50 ms after it was shown, without calling its onOk, which would fail
    // the test.
    EXPECT_TRUE(boxes.closeTop());
    wait(200);
    EXPECT_FALSE(canTap("btnOk")) << "the end of the fade-in must not wake a closing box";
    EXPECT_EQ(boxes.top(), timed);
    // 1350 ms have now passed, more than the 1000 ms of the timed box, so it has closed without a
    // press.
    wait(1100);
    EXPECT_TRUE(timed->isRemoved());
    EXPECT_FALSE(boxes.closeTop());
}

TEST_F(MessageBoxTest, ABoxThatOutlivesItsOwnerStillCloses) {
    Lifetime owner;
    const auto box = app().mgr_msgbox.show(owner, "pop_msgbox.tui", {.onOk = [] { FAIL(); }});
    owner.end();
    // The ended owner keeps onOk from being called, but the press still closes the box.
    tap("btnOk");
    EXPECT_FALSE(box->isOpen());
}

}  // namespace
}  // namespace gm
