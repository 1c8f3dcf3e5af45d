// The read-only views: the sales log, and the rankings of the market and the arena.
#include "game/ui/screen.h"
#include "online/market_test.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The tests script the loopback server's reply first, then reach a view by scene change or touch
// and compare its labels with the texts expected for the same numbers. Both fixtures build on
// MarketTest: one passes through the market to the log overlay, the other runs the same tests for
// two rankings that differ only in the strings of their parameter. A reply has to be set before
// the step that asks for it, because opening a view or pressing a paging button sends the request;
// settle() then lets the reply and its frames pass before labels are read.
class SalesLogTest : public MarketTest {
protected:
    // The log opens from the market scene, so that scene is entered first, with an empty list
    // served. This returns as soon as the overlay is up and does not wait for the log's reply,
    // which is why the callers settle on their own.
    void open() {
        serveList({});
        enter();
        tap("btnLog");
        untilOverlay("pop_market_log");
    }
    // The values fill the text by position, so their order matters: total, created today, sold
    // today.
    std::string counts(int total, int created, int sold) {
        return lang("pop_market_log.root.layerWindow.window.lblState", {total, created, sold});
    }
};

TEST_F(SalesLogTest, ListsTheSalesAndTheDaysCounts) {
    // Numbers come both bare and quoted here: prices 35 and "22", counts 1287 and "43". Both forms
    // have to read the same on the screen, and a numeric sale_time is shown digit for digit, not
    // turned into a date.
    server.answer("/market_log", {200, R"({"list": [
        {"buyer_gc_name": "Joon", "gc_name": "Wren", "item_id": "iron", "price": 35, "sale_time": "12-28 20:12"},
        {"buyer_gc_name": "Hal", "gc_name": "Yuki", "item_id": "potion_1", "price": "22", "sale_time": 1735416000}],
        "total": {"count": 1287}, "today_products_created": {"count": "43"}, "today_products_sold": {"count": 17}})"});
    open();
    settle();
    EXPECT_FALSE(isShown("layerLoading"));
    EXPECT_EQ(text("lblState"), counts(1287, 43, 17));
    std::vector<std::string> rows;
    for (const NodePtr& row : findAll("layerList/lblLog"))
        rows.push_back(dynamic_cast<const TuiLabel&>(*row).getText());
    const std::string logLine = "item_market_log.root.row.lblLog";
    // Rows keep the order of the reply. Each line takes buyer, seller, item name, price and time
    // in that order, with the item's key replaced by its name from the game's table.
    EXPECT_THAT(
        rows, ElementsAre(lang(logLine, {"Joon", "Wren", game().getItemName(ItemKey("iron")), "35", "12-28 20:12"}),
                          lang(logLine, {"Hal", "Yuki", game().getItemName(ItemKey("potion_1")), "22", "1735416000"})));
}

TEST_F(SalesLogTest, AnEmptyLogStillCounts) {
    server.answer("/market_log", {200, R"({"list": [], "total": {"count": 0}, "today_products_created": {"count": 2},
        "today_products_sold": {"count": 0}})"});
    open();
    settle();
    // The state line is filled from the three counts even when there is no row to show, and a zero
    // is written out.
    EXPECT_EQ(text("lblState"), counts(0, 2, 0));
    EXPECT_THAT(findAll("layerList/lblLog"), IsEmpty());
}

TEST_F(SalesLogTest, ClosedBeforeItsAnswerItSaysNothing) {
    // The answer comes while the overlay fades out.
    server.answer("/market_log", {500, "oops", 450});
    open();
    tap("btnClose");
    untilOverlay("");
    settle();
    // This outlasts the reply's delay of 450 even if settling ends early, so a toast raised by the
    // late failure would be seen.
    wait(600);
    EXPECT_FALSE(isToastShown("tip.server_failed"));
}

/// Which ranking, and what its rows call the score.
struct Ranking {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // The scene's name also starts the keys of its texts. scoreField is the score's name in the
    // reply, scoreLabel the label that shows it, and back the scene that Close leads to.
    std::string scene, path, scoreField, scoreLabel, back;
};

class RankingTest : public MarketTest, public testing::WithParamInterface<Ranking> {
protected:
    /// Until the arena's home is built, an empty scene takes its place for Close to go to.
    class ArenaStandIn : public Screen {
    public:
        using Screen::Screen;
        void create() override {}
    };

    RankingTest() {
        if (!isSceneKnown(app(), "scn_arena")) {
            app().scenes.add("scn_arena", [this](const std::any&) { return std::make_unique<ArenaStandIn>(app()); });
        }
    }

    std::string rows(const std::string& entries) { return "[" + entries + "]"; }
    // The score is pasted into the JSON as it stands, so the caller chooses its type: 1234567
    // makes a number, while a text that brings its own quotes makes a string.
    std::string entry(int rank, const std::string& id, const std::string& score, const std::string& country = "gb") {
        return fmt::format(R"({{"rank": {}, "gc_id": "{}", "gc_name": "{}", "{}": {}, "country": "{}"}})", rank, id,
                           "Player " + std::to_string(rank), GetParam().scoreField, score, country);
    }
    std::vector<std::string> column(const std::string& label) {
        std::vector<std::string> texts;
        for (const NodePtr& node : findAll("layerList/" + label)) {
            texts.push_back(dynamic_cast<const TuiLabel&>(*node).getText());
        }
        return texts;
    }
};

TEST_P(RankingTest, HighlightsThePlayerWhereverTheRowStands) {
    const Ranking& ranking = GetParam();
    // The three scores cover grouping of thousands (1234567 shows as 1,234,567), a quoted number,
    // and a fraction that is cut, 12.5 to 12. The player's row stands in the middle and has an
    // empty country.
    server.answer(ranking.path, {200, rows(entry(1, "a", "1234567") + "," + entry(2, me(), R"("999")", "") + "," +
                                           entry(3, "c", "12.5"))});
    enter(ranking.scene);
    EXPECT_THAT(column("lblRank"), ElementsAre("1", "2", "3"));
    EXPECT_THAT(column(ranking.scoreLabel), ElementsAre("1,234,567", "999", "12"));
    EXPECT_THAT(column("lblGCName"), ElementsAre("Player 1", "Player 2", "Player 3"));
    const std::vector<NodePtr> own = findAll("layerList/pnlSelf");
    // Stops the test here unless there is exactly one panel, because front() on an empty vector is
    // undefined.
    ASSERT_EQ(own.size(), 1);
    EXPECT_DOUBLE_EQ(own.front()->alpha, 0.8);
    EXPECT_EQ(text("lblStateText"), " ");
    EXPECT_EQ(text("lblTitle"), lang(ranking.scene + ".root.layerBottom.lblTitle", {1}));

    server.answer(ranking.path, {200, rows(entry(21, "a", "5"))});
    tap("btnNext");
    settle();
    EXPECT_THAT(findAll("layerList/pnlSelf"), IsEmpty()) << "a page without the player highlights nobody";
}

// Previous on page 1 asks for page 1 again. Next then asks for page 2, whose empty reply disables
// the button, and Previous returns to page 1, whose row enables it once more: four requests in
// all.
TEST_P(RankingTest, AnEmptyPageEndsThePagingAndPreviousGoesBack) {
    const Ranking& ranking = GetParam();
    server.answer(ranking.path, {200, rows(entry(1, "a", "10"))});
    enter(ranking.scene);
    tap("btnPrev");
    settle();
    server.answer(ranking.path, {200, "[]"});
    tap("btnNext");
    settle();
    EXPECT_FALSE(isEnabled("btnNext"));
    server.answer(ranking.path, {200, rows(entry(1, "a", "10"))});
    tap("btnPrev");
    settle();
    EXPECT_TRUE(isEnabled("btnNext"));
    std::vector<std::string> pages;
    // The page number is the first field of the form body, so the text before the first ampersand
    // is enough to compare.
    for (const std::string& body : sent(ranking.path)) pages.push_back(body.substr(0, body.find('&')));
    EXPECT_THAT(pages, ElementsAre("page=1", "page=1", "page=2", "page=1"));
    tap("btnClose");
    untilScene(ranking.back);
}

INSTANTIATE_TEST_SUITE_P(
    Rankings, RankingTest,
    testing::Values(Ranking{"Market", "scn_market_leaderboard", "/market_rank", "coins_earn", "lblPrice", "scn_market"},
                    Ranking{"Arena", "scn_arena_leaderboard", "/arena_rank", "score", "lblScore", "scn_arena"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace gm
