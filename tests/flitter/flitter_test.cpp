// The bird game: waiting, flying, eating, dying, and handing the score to the console.
#include "common/mgr_settings.h"
#include "drive/node_query.h"
#include "flitter/bird.h"
#include "flitter/pop_flitterbird.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "platform/display/display.h"
#include "platform/scenes.h"
#include "screens/console/pop_console.h"
#include "support/game_test.h"

namespace gm {
namespace {

using State = FlitterBirdOverlay::State;

// Plays the game through the console, touches and direct moves of the bird. Nodes are looked up by
// id on each call, so a helper works only while the overlay that owns those nodes is on the
// screen.
class FlitterTest : public GameTest {
protected:
    /// As a player opens it: the console, then its command.
    void openGame() {
        emptyScene();
        openOverlay(app(), "pop_console");
        untilOverlay("pop_console");
        // The wait above matters: the cast is to a reference and throws if another overlay, or
        // none of this type, is current.
        auto& console = dynamic_cast<ConsoleOverlay&>(*app().scenes.currentOverlay());
        // The command is entered key by key, as from a real keyboard, and runs on "enter".
        for (const char* key : {"f", "l", "i", "t", "t", "e", "r", "enter"}) console.processKey(key);
        untilOverlay("flitter.pop_flitterbird");
    }
    // Valid while the game is the current overlay. Once the console is back, the score has to be
    // read from the settings.
    FlitterBirdOverlay& game() { return dynamic_cast<FlitterBirdOverlay&>(*app().scenes.currentOverlay()); }
    NodePtr bird() { return node("objBird"); }
    // Pillars and fruits are matched by position in these lists: fruit n belongs to pillar n.
    std::vector<NodePtr> pillars() { return findAll("objPillar"); }
    std::vector<NodePtr> fruits() { return findAll("objFruit"); }
    /// The screen in the units of the game's layer.
    Size area() {
        const Size content = app().display.contentSize();
        return {content.width / flitter::LAYER_SCALE, content.height / flitter::LAYER_SCALE};
    }
    /// Holds the bird at a place for some frames, as if it flew there.
    void hold(Point at, int frames = 3) {
        for (int frame = 0; frame < frames; ++frame) {
            // Set again before each step, because the bird's own motion would otherwise add up
            // from frame to frame.
            bird()->moveTo(at);
            step();
        }
    }
    /// One frame of flight in the gap of whichever pair comes next, flapping all the while so that gravity does not
    /// carry the bird off between the frames.
    void flyThroughGaps(int frame) {
        // Until the bird, 25 units round, has cleared the stones, 80 units wide.
        const auto isAhead = [&](const Node& pillar) { return pillar.x + 40 + 25 > area().width / 4; };
        // The first pillar is a mere starting value and may already be behind the bird. Any pillar
        // ahead replaces it then, and among those ahead the leftmost wins.
        NodePtr next = pillars().at(0);
        for (const NodePtr& pillar : pillars()) {
            if (isAhead(*pillar) && (!isAhead(*next) || pillar->x < next->x)) next = pillar;
        }
        // Even frames press and odd frames release, so a new press comes every second frame.
        app().display.touch(frame % 2 ? TouchPhase::Ended : TouchPhase::Began, app().display.centre());
        hold({area().width / 4, next->y}, 1);
    }
    void die() {
        // A quarter of the width is the column the bird flies in; -30 is above the top edge, and
        // touching the ceiling is deadly.
        hold({area().width / 4, -30}, 1);
        until("the bird to die", [&] { return game().gameState() == State::GameOver; });
    }
    /// The lines of text that the console shows.
    std::vector<std::string> consoleLines() {
        std::vector<std::string> lines;
        // A row without text still yields an empty line, so that counting from the end stays
        // right.
        for (const NodePtr& row : findAll("lblLine")) lines.push_back(textOf(row).value_or(""));
        return lines;
    }
    Settings& settings() { return app().mgr_settings; }
};

TEST_F(FlitterTest, TheBirdWaitsBobbingOutOfGravitysReachAndTheFirstTapStartsFlapsAndMovesThePipes) {
    openGame();
    EXPECT_EQ(game().gameState(), State::Ready);
    EXPECT_TRUE(isShown("layerReady") && !isShown("layerHud"));
    // The resting height, 100 units above the middle; y grows downwards, so the highest point is
    // the smallest y.
    const double start = area().height / 2 - 100;
    const double pillarX = pillars().at(0)->x;
    double highest = start, lowest = start;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        highest = std::min(highest, bird()->y);
        lowest = std::max(lowest, bird()->y);
    }
    // The bird swings 7 units to either side of its start. With gravity acting, 120 frames would
    // carry it far beyond that.
    EXPECT_NEAR(start - highest, 7, 0.01);
    EXPECT_NEAR(lowest - start, 7, 0.01);
    EXPECT_EQ(pillars().at(0)->x, pillarX) << "the pipes wait for the first tap";

    // Read just before the tap, since the bobbing moves the bird in any frame.
    const double beforeTap = bird()->y;
    tap("btnTap");
    EXPECT_EQ(game().gameState(), State::Gaming);
    EXPECT_TRUE(!isShown("layerReady") && isShown("layerHud"));
    EXPECT_LT(bird()->y, beforeTap) << "the first tap flaps";
    EXPECT_LT(pillars().at(0)->x, pillarX);
    const double x = pillars().at(0)->x;
    step(3);
    // The speed is a distance per frame, not per second, so three steps move the pipes by exactly
    // three times that amount.
    EXPECT_EQ(pillars().at(0)->x, x - 3 * flitter::SCROLL_SPEED);
    wait(1000);
    EXPECT_GT(bird()->y, beforeTap) << "and then it falls";
}

/// Where the bird is put to end the game.
struct Ending {
    const char* name;
    // A function rather than a fixed point, because the size of the area and the pillar's place
    // are known only once the game is open.
    std::function<Point(Size area, const Node& pillar)> place;

    // GoogleTest finds this by the argument's type and prints the name when a case fails, as it
    // could not show the function usefully.
    friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
};

class FlitterEndingTest : public FlitterTest, public testing::WithParamInterface<Ending> {};

TEST_P(FlitterEndingTest, TouchingAnythingButFruitEndsTheGameAndTheConsoleShowsTheScore) {
    openGame();
    tap("btnTap");
    // Kept as a pointer, so that the same pillar is compared before and after the death.
    const NodePtr pillar = pillars().at(0);
    const Point at = GetParam().place(area(), *pillar);
    // One frame at the deadly place is enough; from then on the bird moves by itself.
    hold(at, 1);
    until("the bird to die", [&] { return game().gameState() == State::GameOver; });
    const double pillarX = pillar->x;
    const Point fallen = bird()->position();
    tap("btnTap");
    // At 60 frames a second, five frames of a flap would lift the bird by about 42 units and the
    // last leap by about 17, so the limit of 25 below tells them apart.
    step(5);
    EXPECT_EQ(pillar->x, pillarX) << "the pipes stop";
    // A flap would lift it at 500 units a second, not the 200 of its last leap.
    EXPECT_GT(bird()->y, fallen.y - 25) << "a tap after the death does nothing";
    EXPECT_EQ(game().gameState(), State::GameOver);

    // No key or tap is needed here: the game closes by itself some time after the death and the
    // console returns.
    untilOverlay("pop_console");
    const std::vector<std::string> lines = consoleLines();
    // An assertion that stops the test, since size() - 2 would wrap round to a huge index on a
    // shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "You got 0 fruits!");
    EXPECT_EQ(lines.back(), ">_");
    EXPECT_EQ(settings().getInt("score"), 0);
    // The score of 0 is stored, but it does not beat a best score that was never set, so no best
    // score is written.
    EXPECT_TRUE(settings().get("fw.bestscore").isAbsent());
}

INSTANTIATE_TEST_SUITE_P(Places, FlitterEndingTest,
                         testing::Values(Ending{"Ceiling",
                                                [](Size area, const Node&) {
                                                    return Point{area.width / 4, -30};
                                                }},
                                         Ending{"Ground",
                                                [](Size area, const Node&) {
                                                    return Point{area.width / 4, area.height - 40};
                                                }},
                                         Ending{"RightWall",
                                                [](Size area, const Node&) {
                                                    return Point{area.width - 20, area.height / 2};
                                                }},
                                         Ending{"Stone",
                                                [](Size, const Node& pillar) {
                                                    // A pillar's y is the middle of its gap, so a whole
                                                    // gap further down lies in the stone below the
                                                    // opening.
                                                    return Point{pillar.x, pillar.y + flitter::PILLAR_GAP};
                                                }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlitterTest, AFruitScoresOnceAndNothingWhileTheBirdIsDead) {
    openGame();
    tap("btnTap");
    // The position is read once and held for three frames, in which the fruit scrolls on by a
    // little and still touches the bird.
    hold(fruits().at(0)->position());
    EXPECT_EQ(game().score(), 1);
    EXPECT_EQ(text("lblScore"), "1");
    // Ten frames elsewhere end the contact, so the return to the fruit is a new one and would
    // score again if the fruit were not marked as eaten.
    hold({area().width / 4, area().height / 2}, 10);
    hold(fruits().at(0)->position());
    EXPECT_EQ(game().score(), 1) << "a fruit stays eaten";

    die();
    // A different fruit, still uneaten: what prevents the point is the death, not the mark on the
    // fruit.
    hold(fruits().at(1)->position());
    EXPECT_EQ(game().score(), 1);
    untilOverlay("pop_console");
    EXPECT_EQ(settings().getInt("score"), 1);
}

TEST_F(FlitterTest, TheBestScoreOnlyRises) {
    // Stored best score and the one expected after a round worth 1 point: 0 rises to 1, and 5
    // stays.
    for (const auto& [best, kept] : std::vector<std::pair<int, int>>{{0, 1}, {5, 5}}) {
        settings().setInt("fw.bestscore", best);
        openGame();
        tap("btnTap");
        hold(fruits().at(0)->position());
        die();
        untilOverlay("pop_console");
        EXPECT_EQ(settings().getInt("score"), 1);
        EXPECT_EQ(settings().getInt("fw.bestscore"), kept) << best;
    }
}

TEST_F(FlitterTest, APairThatLeavesComesBackBehindTheRightmostAtANewHeightWithItsFruit) {
    openGame();
    tap("btnTap");
    const flitter::GapRange range = flitter::gapRange(area().height);
    std::vector<double> xs;
    // Where the pairs were a frame ago, by list position. This relies on a pair being moved when
    // it comes back, not replaced or put elsewhere in the list.
    for (const NodePtr& pillar : pillars()) xs.push_back(pillar->x);
    int recycled = 0;
    // The limit of 600 frames ends the loop even if pairs never come back; the count after it then
    // fails.
    for (int frame = 0; frame < 600 && recycled < 4; ++frame) {
        flyThroughGaps(frame);
        // A dead bird stops the pipes, so the test ends here with the frame number rather than
        // running on to no purpose.
        ASSERT_EQ(game().gameState(), State::Gaming) << frame;
        for (std::size_t at = 0; at < xs.size(); ++at) {
            const NodePtr pillar = pillars().at(at);
            // Pipes scroll to the left, so a larger x than in the last frame means that this pair
            // has just been sent back.
            if (pillar->x > xs[at]) {
                ++recycled;
                double rightmost = -1e9;
                for (std::size_t other = 0; other < xs.size(); ++other) {
                    if (other != at) rightmost = std::max(rightmost, pillars().at(other)->x);
                }
                // The others have already moved in this frame, so the spacing is exact and does
                // not drift by one step of scrolling.
                EXPECT_EQ(pillar->x, rightmost + flitter::PILLAR_SPACING);
                EXPECT_TRUE(pillar->y >= range.low && pillar->y <= range.high) << pillar->y;
                // The old x is from one frame before the move, so it may lie up to one scroll step
                // short of the point at which the pair is sent back.
                EXPECT_LE(xs[at], -pillar->width() + flitter::SCROLL_SPEED) << "it left wholly";
                EXPECT_EQ(fruits().at(at)->alpha, 1) << "its fruit is whole again";
            }
            // Updated after the comparison, ready for the next frame.
            xs[at] = pillar->x;
        }
    }
    EXPECT_EQ(recycled, 4);
    // Each gap holds a fruit, and the bird has flown through the gaps of the four pairs that left.
    EXPECT_GE(game().score(), 4);
}

TEST_F(FlitterTest, TheStripsScrollWithoutAGapAndTheCloudsDriftOnAfterTheEnd) {
    const auto covers = [&](std::string_view id) {
        std::vector<double> xs;
        double width = 0;
        // The comma puts both assignments into the loop body. Three copies are needed, as the
        // checks below read xs[0] to xs[2].
        for (const NodePtr& copy : node(id)->asGroup()->children()) xs.push_back(copy->x), width = copy->width();
        // A copy that leaves is put behind the others, so the order of the children is not the
        // order on the screen.
        std::ranges::sort(xs);
        const bool isJoined = xs[1] - xs[0] == width && xs[2] - xs[1] == width;
        // x is a copy's left edge here. The first copy must reach the left border without being
        // wholly outside it, and the last must reach the right border.
        return isJoined && xs[0] <= 0 && xs[0] > -width && xs[2] + width >= area().width;
    };
    openGame();
    tap("btnTap");
    const double cloudsAt = node("objClouds")->asGroup()->children().at(0)->x;
    for (int frame = 0; frame < 300; ++frame) {
        flyThroughGaps(frame);
        for (const char* id : {"objBackdrop", "objClouds", "objFloor"}) ASSERT_TRUE(covers(id)) << id << frame;
    }
    const auto leftmost = [&](std::string_view id) {
        double x = 1e9;
        for (const NodePtr& copy : node(id)->asGroup()->children()) x = std::min(x, copy->x);
        return x;
    };
    EXPECT_NE(leftmost("objClouds"), cloudsAt);
    die();
    // Taken after the death, so that the ten steps below measure movement in the ended game alone.
    const double floorAt = leftmost("objFloor"), cloudsAtEnd = leftmost("objClouds");
    step(10);
    EXPECT_EQ(leftmost("objFloor"), floorAt);
    EXPECT_NE(leftmost("objClouds"), cloudsAtEnd);
}

TEST(FlitterRules, TheGapStandsAroundTheMiddleAboveTheOffset) {
    const flitter::GapRange range = flitter::gapRange(1280);
    // 450 and 740 lie 145 to either side of 595, which is 45 units above the middle of 1280.
    EXPECT_EQ(range.low, 450);
    EXPECT_EQ(range.high, 740);
}

TEST(FlitterRules, TheBirdNosesUpWhileRisingAndLevelsBeforeNosingDown) {
    // Tilt before, whether the bird has risen, tilt after. A step is 1 and the limits are -10 and
    // 10. When falling, a nose that is still up is levelled at once: -5 goes to 0 and then to 1.
    // When rising, 4 goes back by a single step to 3.
    const std::vector<std::tuple<double, bool, double>> tilts = {{0, true, -1}, {-10, true, -10}, {-5, false, 1},
                                                                 {3, false, 4}, {10, false, 10},  {4, true, 3}};
    for (const auto& [before, hasRisen, after] : tilts) {
        EXPECT_EQ(flitter::tiltAfter(before, hasRisen), after) << before << " " << hasRisen;
    }
}

TEST(FlitterRules, ARunOfKnocksOnOneKindOfThingSoundsOnce) {
    struct Run {
        std::vector<std::pair<std::string, bool>> contacts;  ///< Kind, and whether the bird is dead by then.
        int knocks;
    };
    // A knock sounds when the kind differs from the one remembered. Fruit makes no knock, but
    // eaten alive it breaks a run, so the second pillar sounds again; touched by a dead bird it is
    // ignored, and the floor after it stays silent.
    const std::vector<Run> runs = {
        {{{"pillar", false}, {"floor", true}}, 2},
        {{{"floor", false}, {"floor", true}, {"floor", true}}, 1},
        {{{"pillar", false}, {"pillar", true}}, 1},
        {{{"fruit", false}, {"floor", false}}, 1},
        {{{"floor", false}, {"fruit", true}, {"floor", true}}, 1},
        {{{"pillar", false}, {"fruit", false}, {"pillar", false}}, 2},
    };
    for (const Run& run : runs) {
        // A fresh memory for each run, or the last kind of one run would silence the first knock
        // of the next.
        ContactMemory memory;
        int knocks = 0;
        for (const auto& [kind, isDead] : run.contacts) knocks += memory.begin(kind, isDead);
        EXPECT_EQ(knocks, run.knocks) << testing::PrintToString(run.contacts);
    }
}

}  // namespace
}  // namespace gm
