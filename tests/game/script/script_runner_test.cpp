/*
 * Drives a ScriptRunner frame by frame and reads what its commands did. The fixture adds two
 * commands: mark appends to a string that the helpers clear and return, and fail throws, which the
 * runner reports on the console. Tests queue lines with run, step the app, then compare the marks
 * of single frames or of a whole second. Blocks and variables stay in a runner from one run to the
 * next, so the tests with tables of cases make a new one for each case.
 */
#include "game/script/mgr_script.h"

#include "game/mgr_game.h"
#include "platform/platform.h"
#include "support/game_test.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view FAILURE_REPORT = "---------COMMAND Error----------";

/// Two blocks that mark which of them ran.
constexpr std::string_view YES_NO = "anchor:yes<br>mark:yes<br>anchor_end<br>anchor:no<br>mark:no<br>anchor_end<br>";

class ScriptRunnerTest : public GameTest {
protected:
    ScriptRunnerTest() {
        emptyScene();
        host(runner);
    }

    /// "mark" notes its parameter ("-" for none), and "fail" throws.
    void host(ScriptRunner& target) {
        // The lambda holds the fixture, so a hosted runner must not be stepped after the fixture
        // is gone.
        target.define("mark", [this](const ScriptCall& call) { marks_ += call.has(1) ? call.text(1) : "-"; });
        target.define("fail", [](const ScriptCall&) { fail("broken"); });
    }

    /// What was marked in each of the next frames.
    std::vector<std::string> frames(int count) {
        std::vector<std::string> seen;
        for (int frame = 0; frame < count; ++frame) {
            marks_.clear();
            step();
            seen.push_back(marks_);
        }
        return seen;
    }

    /// What was marked in the next second.
    std::string marked() {
        marks_.clear();
        step(60);
        return marks_;
    }

    /// The commands whose failures were reported, in order.
    std::vector<std::string> failedCommands() const {
        std::vector<std::string> commands;
        const std::string& output = console();
        // Each report starts with the header line; the command's name stands on the line after it,
        // between the debug tag and the next tab. Searching on from at + 1 moves past the header
        // just found.
        for (auto at = output.find(FAILURE_REPORT); at != std::string::npos; at = output.find(FAILURE_REPORT, at + 1)) {
            const auto line = output.find("*debug*\t", output.find('\n', at)) + std::string_view("*debug*\t").size();
            commands.push_back(output.substr(line, output.find('\t', line) - line));
        }
        return commands;
    }

    ScriptRunner runner{app()};

private:
    std::string marks_;
};

TEST_F(ScriptRunnerTest, RunsOneLineAFrame) {
    runner.run("mark:a<br>mark:b<br>goto:nowhere<br>mark:c");
    EXPECT_THAT(frames(5), ElementsAre("a", "b", "", "c", ""));
    EXPECT_TRUE(runner.isIdle());

    runner.run("anchor:A<br>mark:1<br>mark:2<br>anchor_end<br>goto:A<br>mark:after");
    EXPECT_THAT(frames(5), ElementsAre("", "", "1", "2", "after")) << "a block is defined in one frame, and called";
    // The new definition takes the place of the old A, and each goto costs a frame before its
    // block's line runs: define, goto, 3, goto, 3.
    runner.run("anchor:A<br>mark:3<br>anchor_end<br>goto:A<br>goto:A");
    EXPECT_THAT(frames(5), ElementsAre("", "", "3", "", "3"));

    runner.run("gotoRand:A<br>mark:after");
    EXPECT_THAT(frames(4), ElementsAre("", "", "3", "after")) << "the inserted goto takes a frame";
    EXPECT_THAT(failedCommands(), IsEmpty());
}

struct BranchCase {
    std::string_view script;
    std::string_view marks;
    bool isReported = false;
};

// An unset variable equals both nil and false, and set:n,false leaves n unset. strcat makes the
// text "1", which does not equal the number 1. An unknown operator, as in 1,~,1, takes the no
// branch, and a false condition without a second block just goes on.
TEST_F(ScriptRunnerTest, BranchesByComparison) {
    const BranchCase cases[] = {
        {"set:n,5<br>condition:@n,>=,3,yes,no", "yes."},
        {"set:n,2<br>condition:@n,>=,3,yes,no", "no."},
        {"condition:@n,=,nil,yes,no", "yes."},
        {"set:n,false<br>condition:@n,=,false,yes,no", "yes."},
        {"set:n,1<br>condition:@n,<>,nil,yes,no", "yes."},
        {"set:n,1<br>condition:@n,=,1,yes,no", "yes."},
        {"strcat:n,1,<br>condition:@n,=,1,yes,no", "no."},
        {"condition:2,<,3,yes,no", "yes."},
        {"condition:3,<=,3,yes", "yes."},
        {"condition:2,>,3,yes", "."},
        {"condition:1,~,1,yes,no", "no."},
        // Not comparable: reported like a failing command, and the script goes on.
        {"condition:@n,<,1,yes,no", ".", true},
        {"condition:abc,<,3,yes,no", ".", true},
        {"wait:soon", ".", true},
    };
    for (const BranchCase& test : cases) {
        // A new runner keeps n and the blocks of one case out of the next. The console goes on
        // growing, though, so only the reports added since are counted.
        ScriptRunner local(app());
        host(local);
        const auto reportsBefore = failedCommands().size();
        local.run(std::string(YES_NO) + std::string(test.script) + "<br>mark:.");
        EXPECT_EQ(marked(), test.marks) << test.script;
        EXPECT_EQ(failedCommands().size() - reportsBefore, test.isReported ? 1u : 0u) << test.script;
    }
}

TEST_F(ScriptRunnerTest, AnUnclosedBlockTakesTheRestOfTheQueue) {
    runner.run("mark:a<br>anchor:rest<br>mark:b<br>mark:c");
    // This line comes from a second run, yet the open block swallows it too, as it takes
    // everything queued when anchor runs.
    runner.run("mark:d");
    EXPECT_EQ(marked(), "a");
    EXPECT_THAT(failedCommands(), ElementsAre("anchor"));

    runner.run("goto:rest");
    EXPECT_EQ(marked(), "bcd");
}

TEST_F(ScriptRunnerTest, WaitsFromTheFrameInWhichTheWaitCameFirst) {
    runner.run("wait:0<br>mark:a<br>wait<br>mark:b");
    EXPECT_THAT(frames(4), ElementsAre("", "a", "", "b"));

    runner.run("mark:x<br>wait:500<br>mark:done");
    step();
    // Taken after the frame of mark:x, so the wait cannot have begun earlier and 500 is a true
    // lower bound. Time moves in whole frames, hence the slack of three frames above it.
    const double began = clock().now();
    int count = 0;
    while (frames(1).back().empty()) ASSERT_LT(++count, 100);
    EXPECT_GE(clock().now() - began, 500);
    EXPECT_LE(clock().now() - began, 500 + 3 * FRAME_TIME + 1);
    EXPECT_TRUE(runner.get("wait").isAbsent()) << "the wait's own variable is gone";
}

TEST_F(ScriptRunnerTest, APauseHoldsTheQueueUntilResumed) {
    // Position 2 lies behind the running line, which still heads the queue while its command runs.
    runner.define("hold", [](const ScriptCall& call) { call.runner.insertPause(2); });
    runner.run("hold<br>mark:after");
    EXPECT_EQ(marked(), "");
    EXPECT_TRUE(runner.isPaused());
    EXPECT_TRUE(runner.resume());
    EXPECT_THAT(frames(2), ElementsAre("after", ""));
    EXPECT_FALSE(runner.resume()) << "not paused";

    runner.run("mark:a<br>mark:b");
    // The pause joins the end of the queue: a and b, queued before it, still run, and c waits
    // behind it.
    runner.pause();
    runner.run("mark:c");
    EXPECT_EQ(marked(), "ab");
    EXPECT_TRUE(runner.resume());
    EXPECT_EQ(marked(), "c");
}

TEST_F(ScriptRunnerTest, AFailingLineIsReportedAndTheScriptGoesOn) {
    runner.define("setThenFail", [](const ScriptCall& call) {
        call.store(1, 5);
        fail("broken");
    });
    runner.run("fail<br>mark:a<br>setThenFail:x<br>nosuch<br>mark:b");
    EXPECT_THAT(frames(5), ElementsAre("", "a", "", "", "b"));
    EXPECT_THAT(failedCommands(), ElementsAre("fail", "setThenFail")) << "an unknown command is no failure";
    EXPECT_EQ(runner.get("x").value, Value(5)) << "what changed before the failure stays changed";
    EXPECT_NE(console().find("---------UNKNOWN COMMAND----------"), std::string::npos);
}

TEST_F(ScriptRunnerTest, CallsBackOnceTheQueueIsEmpty) {
    int first = 0, second = 0;
    runner.run("", {}, [&] { ++first; });
    step();
    EXPECT_EQ(first, 1) << "an empty script calls back on the next frame";
    step(3);
    EXPECT_EQ(first, 1);

    runner.run("mark:a", {}, [&] { ++first; });
    runner.run("mark:b", {}, [&] { ++second; });
    EXPECT_EQ(marked(), "ab");
    EXPECT_EQ(first, 1) << "the second run took the place of the first callback";
    EXPECT_EQ(second, 1);

    bool isLateCalled = false;
    runner.run("", {}, [&] { runner.run("mark:x", {}, [&] { isLateCalled = true; }); });
    EXPECT_EQ(marked(), "x");
    EXPECT_FALSE(isLateCalled) << "a run made in the callback loses its own";

    // A callback that throws must not leave the runner stuck: the next run still marks y and calls
    // back.
    runner.run("", {}, [] { fail("broken"); });
    step(2);
    runner.run("mark:y", {}, [&] { ++second; });
    EXPECT_EQ(marked(), "y");
    EXPECT_EQ(second, 2);
}

struct VariableCase {
    std::string_view script;
    Value value;  ///< Of the variable "v".
    bool isReported = false;
};

// The endings of set differ: a trailing comma stores empty text, no value and false both unset v,
// and 0 is a value like any other. calc divides 3 by 2 into 1.5, and strcat joins 2.5 and 10 as
// text into 2.510. Arithmetic on something that is no number is reported and stores nothing.
TEST_F(ScriptRunnerTest, KeepsVariables) {
    const VariableCase cases[] = {
        {"set:v,12", 12},
        {"set:v,TRUE", true},
        {"set:v,0", 0},
        {"set:v,", ""},
        {"set:v,1<br>set:v,false", {}},
        {"set:v,1<br>set:v", {}},
        {"set:w,x<br>get:v,w", "x"},
        {"set:v,1<br>get:v,unset", {}},
        {"calc:v,6,*,7", 42},
        {"calc:v,3,/,2", 1.5},
        {"calc:v,3,-,5", -2},
        {"set:v,1<br>calc:v,1,%,2", 1},
        {"calc:v,a,+,2", {}, true},
        {"set:v,1<br>inc:v,2.5", 3.5},
        {"inc:v,1", {}, true},
        {"strcat:v,2.5,10", "2.510"},
        {"set:w,7<br>strcat:v,@w,x", "7x"},
    };
    for (const VariableCase& test : cases) {
        ScriptRunner local(app());
        const auto reportsBefore = failedCommands().size();
        local.run(test.script);
        step(10);
        EXPECT_EQ(local.get("v").value, test.value) << test.script;
        EXPECT_EQ(failedCommands().size() - reportsBefore, test.isReported ? 1u : 0u) << test.script;
    }
}

TEST_F(ScriptRunnerTest, GivesBlocksTheValuesOfTheirCall) {
    runner.define("both", [](const ScriptCall& call) {
        call.runner.gotoAnchor("greet", {{"who", "a"}});
        call.runner.gotoAnchor("greet", {{"who", "b"}});
        call.runner.gotoAnchor("nowhere", {{"who", "c"}});
    });
    runner.run(
        "anchor:inner<br>mark:@anchor.who<br>anchor_end<br>"
        "anchor:greet<br>mark:@anchor.who<br>goto:inner<br>anchor_end<br>set:who,v<br>both<br>mark:@who");
    // These frames define the two blocks, set who and run both. After them greet marks b and goes
    // to inner, where anchor.who is missing and mark notes a dash; the call for a does the same.
    // The plain variable who, apart from anchor.who, gives the last v, and the call to nowhere
    // leaves no trace.
    step(4);
    EXPECT_EQ(marked(), "b-a-v") << "the latest call runs first; a goto carries no values";
}

TEST_F(ScriptRunnerTest, SurvivesWhatItsCommandsDoToIt) {
    auto owned = std::make_unique<ScriptRunner>(app());
    host(*owned);
    // The runner is deleted while one of its own commands is running, so it must touch nothing of
    // itself once the command returns.
    owned->define("destroy", [&](const ScriptCall&) { owned.reset(); });
    owned->run("destroy<br>mark:never");
    EXPECT_EQ(marked(), "");
    EXPECT_EQ(owned, nullptr);

    runner.define("stop", [](const ScriptCall& call) { call.runner.clear(); });
    runner.define("more", [](const ScriptCall& call) { call.runner.run("mark:m"); });
    runner.define("front", [](const ScriptCall& call) { call.runner.insertPause(1); });
    runner.run("more<br>mark:a");
    // run appends at the end of the queue, so m comes after a, although more ran first.
    EXPECT_THAT(frames(3), ElementsAre("", "a", "m"));

    // The pause goes in ahead of the running line. A runner that simply dropped the head of the
    // queue afterwards would drop the pause and keep front.
    runner.run("front<br>mark:b");
    step();
    EXPECT_TRUE(runner.isPaused()) << "the line that ran is the one removed";
    EXPECT_TRUE(runner.resume());
    EXPECT_EQ(marked(), "b");

    // Has to come last in this test, as clear ends the runner for good.
    runner.run("stop<br>mark:never");
    EXPECT_EQ(marked(), "");
    runner.run("mark:never");
    EXPECT_EQ(marked(), "") << "a cleared runner does nothing";
}

TEST_F(ScriptRunnerTest, HandlesThePlayersItems) {
    GameManager& game = app().mgr_game;
    game.addToInventory("herb", 2, true);
    // Two herbs are held, so asking for 2 goes to yes and asking for 3 goes to no.
    runner.run(std::string(YES_NO) + "gotoByItem:herb,2,yes,no<br>gotoByItem:herb,3,yes,no<br>mark:.");
    EXPECT_EQ(marked(), "yesno.");

    // Without an amount getItem gives one: 2 + 1 + 2 = 5.
    runner.run("getItem:herb<br>getItem:herb,2");
    step(3);
    EXPECT_EQ(game.getItemAmount("herb"), 5);
    // Losing 4 of 5 leaves 1, and losing 9 then stops at 0.
    runner.run("loseItem:herb,4<br>loseItem:herb,9<br>mark:.");
    EXPECT_EQ(marked(), ".");
    EXPECT_EQ(game.getItemAmount("herb"), 0);
    EXPECT_THAT(failedCommands(), IsEmpty()) << "an item that is not held is left alone";
}

}  // namespace
}  // namespace gm
