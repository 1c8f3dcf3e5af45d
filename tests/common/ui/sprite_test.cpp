/*
 * Loads a small sprite file and a talk bubble into the running game and checks what they show over
 * time. In the sprite file an animation's steps point to frames, and frames to modules, which are
 * areas of an image; the sprite tests follow a step through that chain to the box on the screen.
 * They also cover step times, end reports and the errors for broken records. The bubble tests
 * cover typing, taps and keeping the frame within the screen or its margins.
 */
#include "common/text_utils.h"
#include "common/ui/asprite.h"
#include "common/ui/ui_talk.h"
#include "ui_test.h"

namespace gm {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr std::string_view SPRITE_FILE = R"({
    "images": [{"filename": "res/images/ui/window.png"}],
    "modules": {"0xAB": {"imageId": 1, "x": 0, "y": 0, "width": 20, "height": 10, "name": "small"},
                "0xAC": {"imageId": 1, "x": 0, "y": 0, "width": 40, "height": 10, "name": "large"},
                "0xAD": {"imageId": 1, "x": 0, "y": 0, "width": 60, "height": 10, "name": "huge"}},
    "frames": {"flat": [{"mid": "0Xab", "x": 2, "y": 4}], "upright": [{"mid": "0xAB", "x": 2, "y": 4, "flag2": "+ROT_90"}]},
    "anim": {"wave": [{"fid": "flat", "t": 2, "x": 1}, {"fid": "upright", "t": 4}, {"fid": "flat", "t": 2}],
             "spin": [{"fid": "flat", "t": 1, "flag": "+FLIP_X"}, {"fid": "flat", "t": 1, "flag": "+FLIP_Y"}, {"fid": "flat", "t": 1}]}})";
// One cycle of "wave" in milliseconds, rounded up: its steps last 2 + 4 + 2 = 8 units of 1/24
// second, about 333 ms.
constexpr double CYCLE = 350;

class SpriteTest : public UiTest {
protected:
    // The file has to be written before newSpriteData reads it, and the sprite has to be in the
    // scene to be played by the passing frames.
    SpriteTest() {
        write("sprite.jsn", SPRITE_FILE);
        sprite = app().asprite.newSprite(app().asprite.newSpriteData("sprite.jsn"));
        scene.insert(sprite);
        sprite->setAnimation("wave");
    }

    Box shownAt(int step) {
        sprite->setFrame(step, true);
        const Box box = sprite->children().front()->contentBounds();
        // Turning a module leaves tiny fractions, so the box is rounded to let the tests compare
        // whole numbers exactly.
        return {std::round(box.x), std::round(box.y), std::round(box.width), std::round(box.height)};
    }

    AnimatedSpritePtr sprite;
};

TEST_F(SpriteTest, PlacesTurnsAndReplacesModules) {
    // The module's offset (2, 4) plus the step's own x of 1 gives 3. The frame also shows that
    // "0Xab" finds the module "0xAB", so the case of an id does not matter.
    EXPECT_EQ(shownAt(1), (Box{3, 4, 20, 10}));
    EXPECT_EQ(shownAt(2), (Box{2, 4, 10, 20}));
    EXPECT_FALSE(sprite->replaceModuleByName("small", "none"));
    sprite->replaceModuleByName("small", "large");
    sprite->replaceModuleByName("large", "huge");
    EXPECT_EQ(shownAt(1).width, 40) << "replacements do not chain";
}

TEST_F(SpriteTest, StepFlagsAddUpUntilAStepHasNone) {
    sprite->setAnimation("spin");
    // Flipped about the origin, the span from 2 to 22 becomes -22 to -2. The second step adds the
    // vertical flip, 4 to 14 becoming -14 to -4, and the third has no flag and so drops both.
    EXPECT_EQ(shownAt(1), (Box{-22, 4, 20, 10}));
    EXPECT_EQ(shownAt(2), (Box{-22, -14, 20, 10}));
    EXPECT_EQ(shownAt(3), (Box{2, 4, 20, 10}));
}

TEST_F(SpriteTest, FindsTheStepOfATime) {
    // Step 1 ends at 2/24 s = 83.3 ms and step 2 at 6/24 s = 250 ms, a moment that still belongs
    // to step 2. Times past the end give the last step.
    const std::pair<double, int> cases[] = {{50, 1}, {83.4, 2}, {250, 2}, {260, 3}, {999, 3}};
    for (const auto& [time, step] : cases) EXPECT_EQ(sprite->getFrameByTime(time), step) << time;
    // A wanted duration of 0 does not stop time or divide by zero: the speed ends at twenty times
    // the normal one.
    sprite->setTimeScaleBySpendTime(0);
    EXPECT_DOUBLE_EQ(sprite->getActualSpendTime(), 8.0 / 24 / 20);
}

TEST_F(SpriteTest, ReportsTheLastCycleOrEveryCycleOfAnEndlessPlay) {
    // Loop count, cycles played, reports heard. A count of 0 plays once like 1, and a finite play
    // reports once, after its last cycle. The wait of 1575 ms holds four whole cycles of an
    // endless play.
    const std::tuple<int, int, int> cases[] = {{0, 1, 1}, {1, 1, 1}, {3, 3, 1}, {AnimatedSprite::FOREVER, 4, 4}};
    for (const auto& [loop, cycles, reports] : cases) {
        int heard = 0;
        sprite->play(1, [] { FAIL() << "a play that is replaced does not report"; });
        sprite->play(loop, [&] { ++heard; });
        wait(4.5 * CYCLE);
        EXPECT_EQ(std::pair(sprite->played(), heard), std::pair(cycles, reports)) << loop;
    }
    // The exchange empties the member first and keeps the sprite alive until removeSelf returns,
    // so the sprite can be dropped from within its own report.
    sprite->play(1, [&] { std::exchange(sprite, nullptr)->removeSelf(); });
    wait(2 * CYCLE);
    EXPECT_FALSE(sprite);
}

TEST_F(SpriteTest, DrawsAgainOnlyWhenTheStepChanges) {
    std::vector<int> shown;
    sprite->onFrameChanged = [&](const std::string&, int step) { shown.push_back(step); };
    sprite->play(1);
    wait(2 * CYCLE);
    EXPECT_THAT(shown, testing::ElementsAre(1, 2, 3)) << "some forty frames, three pictures";
}

TEST_F(SpriteTest, AMalformedFileNamesItsRecord) {
    // Each sound text is replaced wherever it occurs, so it is chosen to hit one record. Positions
    // in the expected message count from 1, as in wave[2] for the second step.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"window.png", "none.png", "images[1]: filename"},
        {R"("width": 60)", R"("width": 600)", "modules: 0xAD"},
        {"0Xab", "0xEE", "frames: flat[1]: mid"},
        {R"("fid": "upright")", R"("fid": "none")", "anim: wave[2]: fid"},
    };
    for (const auto& [sound, broken, place] : cases) {
        write("broken.jsn", replaceAll(SPRITE_FILE, sound, broken));
        EXPECT_THAT([&] { app().asprite.newSpriteData("broken.jsn"); },
                    ThrowsMessage<Error>(AllOf(HasSubstr("broken.jsn"), HasSubstr(place))));
    }
}

using BubbleTest = UiTest;

TEST_F(BubbleTest, TypesWholeCharactersAndAFirstTapOnlyFinishesThem) {
    int touches = 0;
    const auto bubble = scene.add<TalkBubble>(app(), TalkOptions{.onTouch = [&](TalkBubble&) { ++touches; }});
    bubble->moveTo({180, 300});
    // Without a text there is nothing to type, and start says so by returning false.
    EXPECT_FALSE(bubble->start());
    bubble->setText("荒野上的灯火");
    bubble->start(100);
    wait(150);
    EXPECT_EQ(bubble->currentText(), "荒野");
    // The tap lands far from the bubble at (180, 300) and still reaches it. While typing is under
    // way it completes the text; onTouch is called by the next tap.
    tap(Point{5, 630});
    EXPECT_EQ(bubble->currentText(), "荒野上的灯火");
    EXPECT_EQ(touches, 0);
    tap(Point{5, 630});
    EXPECT_EQ(touches, 1);
}

TEST_F(BubbleTest, StaysOnTheScreenAndKeepsWrappingOnceItHas) {
    const auto bubble = scene.add<TalkBubble>(app(), TalkOptions{});
    const auto say = [&](double x, const std::string& line) {
        bubble->moveTo({x, 300});
        bubble->setText(line);
        bubble->start();
        // Finishing at once skips the typing, so the frame is measured with the whole line in it.
        bubble->finish();
        return bubble->children().front()->contentBounds();
    };
    const Box wrapped = say(350, "A line that is a good deal longer than the bubble is wide.");
    EXPECT_DOUBLE_EQ(wrapped.right(), 360);
    const Box brief = say(10, "Hm.");
    EXPECT_DOUBLE_EQ(brief.x, 0);
    // The bubble is reused: after a line that wrapped, even a very short one keeps the wrapped
    // width.
    EXPECT_DOUBLE_EQ(brief.width, wrapped.width);
}

TEST_F(BubbleTest, KeepsItsSideMarginsClear) {
    constexpr double MARGIN = 64;
    const auto bubble = scene.add<TalkBubble>(app(), TalkOptions{.sideMargin = MARGIN});
    for (const double x : {70.0, 180.0, 290.0}) {
        bubble->moveTo({x, 300});
        bubble->setText("You look like someone in need of work. Over here!");
        bubble->start();
        bubble->finish();
        const Box frame = bubble->children().front()->contentBounds();
        EXPECT_GE(frame.x, MARGIN) << x;
        EXPECT_LE(frame.right(), 360 - MARGIN) << x;
    }
}

}  // namespace
}  // namespace gm
