/*
 * Runs tasks on the fixture's clock, whose frames are 10 ms apart, and compares the moments at
 * which their callbacks fire.
 */
#include "common/core_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;
using TaskEngineTest = CoreFixture;

TEST_F(TaskEngineTest, ACycleEndsOnTheFirstFrameStrictlyAfterItsTime) {
    std::vector<double> elapsed, ends;
    const TaskPtr task = te.addTask(lifetime, {.spendTime = 20,
                                               .loop = 2,
                                               .onBegan = [&] { elapsed.push_back(0); },
                                               .onProgressing = [&](double time, double) { elapsed.push_back(time); },
                                               .onEnded = [&] { ends.push_back(clock.now()); }});
    EXPECT_FALSE(task->remove());
    run(100);
    // The reported time is capped at 20: the frame at 20 does not end the cycle, the one at 30
    // does and reports 20 again. onBegan fires once for both cycles.
    EXPECT_THAT(elapsed, ElementsAre(0, 10, 20, 20, 10, 20, 20));
    task->restart();
    run(100);
    // The restart at 100 brings one more cycle, not two, and it ends at 130.
    EXPECT_THAT(ends, ElementsAre(30, 60, 130));
    EXPECT_TRUE(task->remove());
    run(10);
    EXPECT_EQ(te.size(), 0);
}

TEST_F(TaskEngineTest, PausedTimeDoesNotCountAndSetJumps) {
    std::vector<double> ends;
    const TaskPtr task = te.every(lifetime, 1000, [&] { ends.push_back(clock.now()); });
    run(400);
    task->pause();
    EXPECT_EQ(te.getActualTaskCount(), 0);
    run(500);
    task->resume();
    run(700);
    EXPECT_EQ(task->getTotalTime(), 1100);
    task->set(0.9);
    run(200);
    // 400 ms before the pause and 600 after it reach exactly 1000 at 1500, so the frame at 1510
    // ends the cycle. At 1600 set(0.9) puts the time at 900, and the next end follows at 1710.
    EXPECT_THAT(ends, ElementsAre(1510, 1710));
}

TEST_F(TaskEngineTest, CallbacksMayChangeAnyTask) {
    std::string order;
    Lifetime doomed;
    TaskPtr closing =
        te.addTask(lifetime, {.onProgressing = [&](double, double) { std::exchange(closing, {})->stop(); },
                              .onEnded = [&] { order += '!'; }});
    te.addTask(lifetime, {.onEnded = [&] {
                   for (int i = 0; i < 100; ++i) te.addTask(lifetime, {});
                   te.every(lifetime, 0, [&] { te.clear(), order += 'c'; });
                   te.every(lifetime, 0, [&] { order += '!'; });
                   doomed.end();
                   order += 'a';
               }});
    te.every(doomed, 0, [&] { order += '!'; });
    te.every(lifetime, 0, [&] { order += 'b'; });
    run(50);
    // In the first frame the task that writes a also ends doomed, which silences the task after
    // it, and b follows. Tasks added there start with the next frame, which gives b and then c,
    // whose clear drops the task behind it.
    EXPECT_EQ(order, "abbc");
    EXPECT_EQ(te.size(), 0);
}

}  // namespace
}  // namespace gm
