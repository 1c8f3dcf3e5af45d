// The arena's outcomes on their way: who waits for them, and when the wait ends.
#include "game/remote/arena_reports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gm {
namespace {

using testing::ElementsAre;

// Two reports run at once, so the second wait ends when their number falls from 2 to 0. The
// repeated end must leave it at 1.
TEST(ArenaReportsTest, AWaitEndsWithTheLastOutcomeHoweverItEnds) {
    ArenaReports reports;
    Lifetime home;
    std::vector<std::string> heard;
    reports.whenSent(home, [&] { heard.push_back("idle"); });
    EXPECT_THAT(heard, ElementsAre("idle")) << "nothing on its way: at once";

    std::shared_ptr<ArenaReports::Report> answered = reports.start();
    std::shared_ptr<ArenaReports::Report> dropped = reports.start();
    reports.whenSent(home, [&] { heard.push_back("after both"); });
    answered->end();
    answered->end();
    EXPECT_TRUE(reports.isSending()) << "ending one twice does not end the other";
    // Letting go of the last pointer ends a report that was not ended by hand.
    dropped.reset();
    EXPECT_THAT(heard, ElementsAre("idle", "after both"));
    EXPECT_FALSE(reports.isSending());
    answered.reset();
    EXPECT_THAT(heard, ElementsAre("idle", "after both")) << "a wait is answered once";
}

TEST(ArenaReportsTest, AWaiterThatIsGoneHearsNothingAndOneThatStartsAnotherWaitsForIt) {
    ArenaReports reports;
    std::vector<std::string> heard;
    std::shared_ptr<ArenaReports::Report> first = reports.start(), second;
    {
        // This lifetime ends while the report is still on its way, which cancels its wait.
        Lifetime gone;
        reports.whenSent(gone, [&] { heard.push_back("gone"); });
    }
    Lifetime home;
    reports.whenSent(home, [&] {
        heard.push_back("first");
        // Started before the wait that follows, so that wait is kept until second ends; with
        // nothing on its way it would be answered at once.
        second = reports.start();
        reports.whenSent(home, [&] { heard.push_back("second"); });
    });
    first->end();
    EXPECT_THAT(heard, ElementsAre("first"));
    second->end();
    EXPECT_THAT(heard, ElementsAre("first", "second"));
}

/// A request can outlive the game state at shutdown; the sanitizers would catch a report that touched it.
TEST(ArenaReportsTest, AReportThatOutlivesItsTrackerEndsQuietly) {
    // Declared outside the block so that it outlives the tracker; both end and the destructor then
    // run without one.
    std::shared_ptr<ArenaReports::Report> report;
    {
        ArenaReports reports;
        report = reports.start();
    }
    report->end();
    report.reset();
}

}  // namespace
}  // namespace gm
