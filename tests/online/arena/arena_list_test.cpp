// The opponent list against a scripted server: paging, the question, the three attackers and the challenge.
#include "common/cfg.h"
#include "online/arena/arena_test.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view PAGE = R"([{"gc_id": 12345, "gc_name": "Meredith", "score": 1410, "country": "AQ"},
    {"gc_id": "tom", "gc_name": "Old Tom", "score": "1202", "country": "fake_country"},
    {"gc_id": "wilf", "gc_name": "Wilf", "score": 980, "country": ""}])";

class ArenaListTest : public ArenaTest {
protected:
    // Six heroes are hired, but the team in the arena_info reply holds only the first five, so
    // company[5] can attack without being in it.
    ArenaListTest() {
        company = hireCompany(6);
        server.answer("/arena_info",
                      {200, infoReply(1, fmt::format(R"(, "team_info": {{"score": 10, "team": {}}})",
                                                     teamJson({company.begin(), company.begin() + 5})))});
        // State 0 means that no fight is open, so entering the arena doesn't lead into a battle
        // before the list can be reached.
        server.answer("/arena_op?op=restore", {200, R"({"state": 0})"});
        // The answer isn't tied to a page number: every page brings these same three rows until a
        // test sets another answer.
        server.answer("/arena_list", {200, std::string(PAGE)});
    }

    // Returns only once the first page has been answered, so that callers can count and tap rows
    // at once.
    void openList() {
        enterArena();
        tap("btnFindBattle");
        untilOverlay("pop_arena_list");
        settle();
    }
    /// The pages asked for so far.
    std::vector<std::string> pages() {
        std::vector<std::string> asked;
        for (const LoopbackServer::Request& request : requestsTo("/arena_list")) asked.push_back(request.param("page"));
        return asked;
    }
    int rows() { return static_cast<int>(findAll("layerList/btnChallenge").size()); }
    // The chooser's marks, slot 1 first. The walk stops at the first slot that isn't shown, so the
    // length is the number of heroes offered, and a closed chooser gives an empty list.
    std::vector<bool> checks() {
        std::vector<bool> marks;
        for (int slot = 1; isShown(fmt::format("layerHero{}", slot)); ++slot) {
            marks.push_back(isShown(fmt::format("layerHero{}/sprCheck", slot)));
        }
        return marks;
    }
    // `row` counts from 1. The answer is set first because the tap sends the question; with state
    // 1 the chooser is open on return.
    void challengeRow(int row, std::string answer) {
        server.answer("/arena_op?op=can_challenge", {200, std::move(answer)});
        tap(fmt::format("layerList/btnChallenge:{}", row));
        settle();
    }
    // A tap on a marked hero takes the mark away, so this is for a chooser without marks: a second
    // call would clear the same three.
    void chooseFirstThree() {
        for (int slot = 1; slot <= 3; ++slot) tap(fmt::format("layerHero{}/btnSelect", slot));
    }

    std::vector<int> company;
};

TEST_F(ArenaListTest, PagesCountFromOneAndNextStaysOpenAfterAnEmptyPage) {
    openList();
    EXPECT_EQ(text("lblPage"), "Page 1");
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(text("layerList/lblName"), "Meredith");
    EXPECT_EQ(text("layerList/lblScore"), "1410 points");
    EXPECT_EQ(text("layerList/lblScore:2"), "1202 points");
    // Only two letters name a flag.
    const auto flags = [this](int row) {
        return std::dynamic_pointer_cast<Group>(findAll("layerList/layerFlag").at(row - 1))->children().size();
    };
    EXPECT_EQ(flags(1), 1u);
    EXPECT_EQ(flags(2), 0u);
    EXPECT_EQ(flags(3), 0u);

    // Prev on page 1 asks for page 1 again, not for page 0, hence the second "1" among the pages
    // below.
    tap("btnPrev");
    settle();
    server.answer("/arena_list", {200, "[]"});
    tap("btnNext");
    settle();
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(isEnabled("btnNext"));
    // An object in place of a list still counts as a page: the label moves on to 3.
    server.answer("/arena_list", {200, "{}"});
    tap("btnNext");
    settle();
    EXPECT_EQ(text("lblPage"), "Page 3");
    EXPECT_THAT(pages(), ElementsAre("1", "1", "2", "3"));
    EXPECT_FALSE(isShown("layerLoading"));
}

TEST_F(ArenaListTest, AFailedPageIsToldAndLeavesAWayOut) {
    // The 500 case carries a good page, so its 0 rows show that the status outweighs the body.
    // "[1, 2]" is valid JSON and fails only because its entries are no records.
    const struct {
        const char* name;
        std::string server;
        LoopbackServer::Answer answer;
    } cases[] = {
        {"no server", "", {}},
        {"down", "http://127.0.0.1:9", {}},
        {"an error status", server.url, {500, std::string(PAGE)}},
        {"garbage", server.url, {200, "<html>oops"}},
        {"rows that are no records", server.url, {200, "[1, 2]"}},
    };
    openList();
    for (const auto& each : cases) {
        app().cfg.setServer(each.server);
        server.answer("/arena_list", each.answer);
        tap("btnNext");
        settle();
        EXPECT_TRUE(isToastShown("text.connect_failed")) << each.name;
        EXPECT_EQ(rows(), 0) << each.name;
        EXPECT_FALSE(isShown("layerLoading")) << each.name;
        EXPECT_TRUE(isEnabled("btnNext")) << each.name;
        // Gives this toast time to go, so that the next case doesn't find it still up.
        wait(3000);
    }
    tap("btnClose");
    untilOverlay("");
}

TEST_F(ArenaListTest, TheQuestionNamesTheOpponentAndARefusalShowsOnlyWhatTheServerSays) {
    openList();
    // The 500 comes with state 1, which would open the chooser under status 200. State 0 has no
    // message and must stay silent.
    const struct {
        const char* name;
        LoopbackServer::Answer answer;
        std::string shown;
    } cases[] = {
        {"failed", {500, R"({"state": 1})"}, ""},
        {"refused", {200, R"({"state": 0})"}, ""},
        {"refused with a reason",
         {200, fmt::format(R"({{"state": 3, "msg": {}}})", message("Meredith rests today."))},
         "Meredith rests today."},
    };
    for (const auto& each : cases) {
        server.answer("/arena_op?op=can_challenge", each.answer);
        tap("layerList/btnChallenge");
        settle();
        EXPECT_FALSE(isShown("layerLoading")) << each.name;
        EXPECT_FALSE(isShown("window/layerHero")) << each.name;
        EXPECT_EQ(box(), each.shown) << each.name;
        if (!each.shown.empty()) tap("btnOk");
        wait(3000);
        EXPECT_FALSE(isToastShown("tip.server_failed")) << each.name;
    }
    const std::vector<LoopbackServer::Request> asked = requestsTo("/arena_op");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().param("op"), "can_challenge");
    EXPECT_EQ(asked.back().param("opp_gc_id"), "12345") << "the id goes back as it came";
}

TEST_F(ArenaListTest, TheChooserKeepsThreeAttackersAcrossOpponentsAndStaysBelowClose) {
    // With company[0] an ally, slot n holds company[n]: five slots, from company[1] to company[5].
    ASSERT_TRUE(game().editRole(company[0], [](RoleData& hero) { hero.isAlly = true; }));
    openList();
    challengeRow(1, R"({"state": 1})");
    ASSERT_TRUE(isShown("window/layerHero"));
    EXPECT_TRUE(canTap("btnClose"));
    EXPECT_THAT(checks(), ElementsAre(false, false, false, false, false)) << "the ally stays out";
    // Slots 1, 2 and 3 fill the choice, and 4 pushes out 1, the earliest. Tapping 3 again leaves 2
    // and 4, too few to confirm; 5 then makes it 2, 4, 5, the squad expected below.
    for (int slot = 1; slot <= 4; ++slot) tap(fmt::format("layerHero{}/btnSelect", slot));
    EXPECT_THAT(checks(), ElementsAre(false, true, true, true, false)) << "a fourth drops the first";
    EXPECT_TRUE(isEnabled("btnConfirm"));
    tap("layerHero3/btnSelect");
    EXPECT_FALSE(isEnabled("btnConfirm"));
    tap("layerHero5/btnSelect");

    server.answer("/arena_op?op=challenge",
                  {200, fmt::format(R"({{"state": 0, "msg": {}}})", message("Meredith is fighting someone else."))});
    tap("btnConfirm");
    settle();
    EXPECT_EQ(box(), "Meredith is fighting someone else.");
    tap("btnOk");
    // The squad was made before the answer came, and stays.
    const std::vector<int> chosen = {company[2], company[4], company[5]};
    EXPECT_EQ(game().squadSids(), chosen);
    const LoopbackServer::Request sent = requestsTo("/arena_op").back();
    EXPECT_EQ(sent.param("op"), "challenge");
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        EXPECT_EQ(sent.param(fmt::format("p{}", i + 1)), std::to_string(chosen[i]));
    }

    challengeRow(3, R"({"state": 1})");
    EXPECT_THAT(checks(), ElementsAre(false, true, false, true, true));
    EXPECT_TRUE(isEnabled("btnConfirm"));
    tap("btnClose");
    untilOverlay("");
}

TEST_F(ArenaListTest, AnOpenFightStartsTheBattleAndOneThatCannotBeBuiltLeavesThePlayerHere) {
    openList();
    challengeRow(1, R"({"state": 1})");
    chooseFirstThree();
    // State 1 opens the fight, but a team without heroes makes no battle.
    server.answer("/arena_op?op=challenge", {200, R"({"state": 1, "opponent": {"gc_name": "Meredith", "team": []}})"});
    tap("btnConfirm");
    settle();
    EXPECT_TRUE(isToastShown("tip.server_failed"));
    EXPECT_FALSE(isShown("layerLoading"));
    EXPECT_EQ(app().scenes.overlayName(), "pop_arena_list");

    server.answer("/arena_op?op=challenge", {500, ""});
    // Nobody is chosen again here: the three marks from the first attempt are kept, and btnConfirm
    // is ready at once.
    challengeRow(2, R"({"state": 1})");
    tap("btnConfirm");
    settle();
    EXPECT_FALSE(isShown("layerLoading"));
    EXPECT_THAT(battles, IsEmpty());

    // The battle's title takes the name from this reply: row 3 is Wilf, yet the title says
    // Meredith.
    server.answer("/arena_op?op=challenge", {200, fightReply(teamJson({company[4], company[5]}))});
    challengeRow(3, R"({"state": 1})");
    tap("btnConfirm");
    untilOverlay("");
    untilScene("scn_battle");
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].title, std::string(PLAYER) + " VS Meredith");
    EXPECT_EQ(battles[0].bfd.enemies.size(), 2u);
    EXPECT_THAT(battles[0].team, IsEmpty()) << "the squad holds the attackers";
}

TEST_F(ArenaListTest, AnswersThatComeAfterTheListHasClosedAreDropped) {
    openList();
    // The answer takes 800 ms and the list is closed after about 100. State 3 with a message would
    // open a box if it were still handled, so an empty box shows that it was dropped.
    server.answer("/arena_op?op=can_challenge", {200, R"({"state": 3, "msg": {"en": "Too late"}})", 800});
    tap("layerList/btnChallenge");
    wait(100);
    EXPECT_TRUE(isShown("layerLoading"));
    EXPECT_TRUE(canTap("btnClose"));
    tap("btnClose");
    untilOverlay("");
    // Waits for the late reply; without this the checks would run before it could do anything.
    settle();
    EXPECT_EQ(box(), "");
    EXPECT_EQ(app().scenes.sceneName(), "scn_arena");
}

}  // namespace
}  // namespace gm
