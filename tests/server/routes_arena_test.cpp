// The arena: defence teams from the uploaded save, opponents, the ranking, and fights from challenge to finish.
#include "server/server_test.h"

namespace gm {
namespace {

using ::testing::ElementsAre;

// The keys that a message to the player must have, each with a text of its own.
constexpr std::string_view LANGUAGE_CODES[] = {"zh-Hans", "zh-Hant", "en", "ja", "ko", "sp"};

class ArenaTest : public ServerTest {
protected:
    // Builds the heroes for the upload and also the expected ones, so that a comparison covers the
    // whole record with its level and equipment, not just the serial.
    static Value hero(int sid, std::string_view career) {
        return Record{{"sid", sid}, {"id", career}, {"level", 3}, {"equipment", Record{{"hand", "sword_1"}}}};
    }
    /// A save of six heroes, with serials 1 to 6.
    void uploadSave(const std::string& gcId, std::string_view careerOfFirst = "c_knight") {
        List team = {hero(1, careerOfFirst), hero(2, "c_ranger"), hero(3, "c_mage"),
                     hero(4, "c_cleric"),    hero(5, "c_rogue"),  hero(6, "c_gunner")};
        ASSERT_EQ(upload("/cloud_sync", {{"appid", "1"}, {"gc_id", gcId}},
                         encodeJson(Record{{"coin", 5}, {"team", std::move(team)}}))
                      .status,
                  200);
    }
    // The order of the serials becomes p1, p2 and so on: {"5", "1"} sends p1=5 and p2=1. The name
    // sent is the id with " name" added, which the fight records are compared with later.
    Value setDefence(const std::string& gcId, const std::vector<std::string>& serials) {
        Params params = {{"gc_id", gcId}, {"gc_name", gcId + " name"}, {"appid", "1"}};
        for (std::size_t i = 0; i < serials.size(); ++i) params.emplace_back(fmt::format("p{}", i + 1), serials[i]);
        return post("/arena_setdef", params).json();
    }
    Value info(const std::string& gcId) { return get("/arena_info", {{"gc_id", gcId}, {"ver", "1"}}).json(); }
    // Takes the extra parameters by value and adds the common ones to them. Returns the raw
    // answer, as some tests need the status and others the JSON.
    Answer op(const std::string& gcId, const std::string& name, Params more = {}) {
        more.emplace_back("gc_id", gcId);
        more.emplace_back("op", name);
        more.emplace_back("appid", "1");
        return post("/arena_op", more);
    }
    Value challenge(const std::string& gcId, const std::string& opponent) {
        // The heroes are sent out of serial order on purpose: a resumed fight has to show them as
        // 3, 1, 6.
        return op(gcId, "challenge",
                  {{"gc_name", gcId + " name"}, {"opp_gc_id", opponent}, {"p1", "3"}, {"p2", "1"}, {"p3", "6"}})
            .json();
    }
    /// A player with a defence team of heroes 1 to 5.
    void enter(const std::string& gcId) {
        // A fatal failure inside a helper ends only that helper, so the state of the defence is
        // checked as well.
        uploadSave(gcId);
        ASSERT_EQ(setDefence(gcId, {"1", "2", "3", "4", "5"})["state"], Value(1));
    }
    // Keeps the order of the rows, so a test can check the sorting along with the names.
    std::vector<std::string> namesOf(const Value& rows) {
        std::vector<std::string> names;
        for (const Value& row : rows.asList()) names.push_back(row["gc_name"].asText());
        return names;
    }
    // Reads the first page of the ranking only. A player who is not on it gives -1, so a
    // comparison with an expected score fails clearly instead of throwing.
    double scoreOf(const std::string& gcId) {
        const Value ranks = post("/arena_rank", {{"page", "1"}}).json();
        for (const Value& row : ranks.asList()) {
            if (row["gc_id"] == Value(gcId)) return row["score"].asNumber();
        }
        return -1;
    }
};

void expectAllLanguages(const Value& message) {
    for (const std::string_view code : LANGUAGE_CODES) EXPECT_FALSE(message[code].toText().empty()) << code;
}

TEST_F(ArenaTest, AFreshServerHasHouseTeamsToFightAndAFieldWhoseBattleBegins) {
    const Value fresh = info("Android_a");
    // State 2 is the answer for a player without a defence team, 1 for one who has it. The record
    // is an empty list even then, while team_info is left out.
    EXPECT_EQ(fresh["state"], Value(2));
    EXPECT_TRUE(fresh["record"].isList());
    EXPECT_TRUE(fresh["team_info"].isAbsent());
    EXPECT_EQ(fresh["info"]["auto_gen"], Value(true));
    EXPECT_EQ(fresh["info"]["style"], Value("battle"));
    EXPECT_NE(fresh["info"]["init_script"].asText().find("battlebegin"), std::string::npos);
    EXPECT_FALSE(fresh["info"]["season"].isAbsent());

    const Value opponents = get("/arena_list", {{"gc_id", "Android_a"}, {"page", "1"}}).json();
    // ElementsAre compares the order too, so the three house teams must come exactly like this.
    EXPECT_THAT(namesOf(opponents), ElementsAre("House: Barrow Guard", "House: Fen Lanterns", "House: Moor Wardens"));
    const Value ranks = post("/arena_rank", {{"page", "1"}}).json();
    EXPECT_EQ(ranks.asList()[0]["rank"], Value(1));
    EXPECT_EQ(ranks.asList()[2]["rank"], Value(3));
    // A page past the end is an empty list and not an error.
    EXPECT_EQ(get("/arena_list", {{"gc_id", "Android_a"}, {"page", "2"}}).body, "[]");
}

TEST_F(ArenaTest, TheDefenceIsFiveHeroesOfTheUploadedSaveKeptAsTheyWere) {
    // Nothing has been uploaded yet, so there are no heroes to choose from. The refusal has to
    // carry its reason in every language.
    const Value early = setDefence("Android_a", {"1", "2", "3", "4", "5"});
    EXPECT_EQ(early["state"], Value(0));
    expectAllLanguages(early["msg"]);

    uploadSave("Android_a");
    // The save has serials 1 to 6, so 9 is unknown. One bad serial refuses the whole team, and
    // state 2 on the next line shows that the other four were not stored.
    EXPECT_EQ(setDefence("Android_a", {"1", "2", "3", "4", "9"})["state"], Value(0));
    EXPECT_EQ(info("Android_a")["state"], Value(2));

    const Value stored = setDefence("Android_a", {"5", "1", "2", "3", "4"});
    EXPECT_EQ(stored["state"], Value(1));
    // From here on the save says that hero 1 is a berserker. The defence must still show a knight,
    // as it holds the heroes as they were when it was set.
    uploadSave("Android_a", "c_berserker");  // Heroes change in the save afterwards.
    const Value home = info("Android_a");
    EXPECT_EQ(home["state"], Value(1));
    EXPECT_EQ(home["team_info"]["score"], Value(1000));
    const List& team = home["team_info"]["team"].asList();
    ASSERT_EQ(team.size(), 5u);
    // Slot p1 was serial 5, so the team keeps the order of the request and not that of the save.
    EXPECT_EQ(team[0], hero(5, "c_rogue"));
    EXPECT_EQ(team[1], hero(1, "c_knight"));
    // The list leaves out the player who asks: Android_b sees three house teams and Android_a,
    // while Android_a sees the three houses only.
    EXPECT_EQ(namesOf(get("/arena_list", {{"gc_id", "Android_b"}, {"page", "1"}}).json()).size(), 4u);
    EXPECT_EQ(namesOf(get("/arena_list", {{"gc_id", "Android_a"}, {"page", "1"}}).json()).size(), 3u);
}

TEST_F(ArenaTest, AFightStaysOpenUntilItsFirstFinishAndCanBeResumedUnchanged) {
    enter("Android_a");
    // Refused in turn: a fight against oneself and one against an unknown player. The house team
    // after them is allowed.
    EXPECT_EQ(op("Android_a", "can_challenge", {{"opp_gc_id", "Android_a"}}).json()["state"], Value(0));
    EXPECT_EQ(op("Android_a", "can_challenge", {{"opp_gc_id", "nobody"}}).json()["state"], Value(0));
    EXPECT_EQ(op("Android_a", "can_challenge", {{"opp_gc_id", "house_moor_wardens"}}).json()["state"], Value(1));
    // Asking whether a challenge is possible must not open a fight, so there is nothing to resume
    // yet.
    EXPECT_EQ(op("Android_a", "restore").json()["state"], Value(0));
    // Taken before the fight, because the test fixes no starting score for the house teams.
    const double houseScore = scoreOf("house_moor_wardens");

    const Value opened = challenge("Android_a", "house_moor_wardens");
    ASSERT_EQ(opened["state"], Value(1));
    EXPECT_TRUE(opened["seed"].isNumber());
    EXPECT_EQ(opened["opponent"]["gc_name"], Value("House: Moor Wardens"));
    EXPECT_EQ(opened["opponent"]["team"].asList().size(), 5u);
    // While one fight is open another opponent is refused too, both by the challenge itself and by
    // the question before it.
    EXPECT_EQ(challenge("Android_a", "house_fen_lanterns")["state"], Value(0));
    EXPECT_EQ(op("Android_a", "can_challenge", {{"opp_gc_id", "house_fen_lanterns"}}).json()["state"], Value(0));

    const Value resumed = op("Android_a", "restore").json();
    EXPECT_EQ(resumed["state"], Value(1));
    expectAllLanguages(resumed["msg"]);
    // The seed and the opponent must be those of the challenge, or a resumed fight would not be
    // the one that was begun.
    EXPECT_EQ(resumed["seed"], opened["seed"]);
    EXPECT_EQ(resumed["opponent"], opened["opponent"]);
    EXPECT_THAT(resumed["team"].asList(), ElementsAre(hero(3, "c_mage"), hero(1, "c_knight"), hero(6, "c_gunner")));
    // The field is the same for a player in a fight and for one who never entered the arena.
    EXPECT_EQ(info("Android_a")["info"], info("Android_b")["info"]);
    // The record gets its row when a fight is finished, not when it is opened.
    EXPECT_TRUE(info("Android_a")["record"].asList().empty());

    // Only the shape of the request is wrong here. The fight has to stay open, or the real finish
    // on the next line would fail.
    EXPECT_EQ(op("Android_a", "finish", {{"is_win", "2"}}).status, 400);
    const Value won = op("Android_a", "finish", {{"is_win", "1"}}).json();
    EXPECT_EQ(won["state"], Value(1));
    expectAllLanguages(won["msg"]);
    // The winner goes from 1000 to 1020 while the beaten defender loses 10, so the two changes do
    // not cancel out.
    EXPECT_EQ(scoreOf("Android_a"), 1020);
    EXPECT_EQ(scoreOf("house_moor_wardens"), houseScore - 10);

    // Sent as a defeat so that it would show: if it counted, the score would fall by 10 to 1010.
    EXPECT_EQ(op("Android_a", "finish", {{"is_win", "0"}}).json()["state"], Value(0));
    EXPECT_EQ(scoreOf("Android_a"), 1020);
    EXPECT_EQ(op("Android_a", "restore").json()["state"], Value(0));
    // Copied into a list, as the value returned by info() lives only until the end of this
    // statement.
    const List records = info("Android_a")["record"].asList();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["att_gc_id"], Value("Android_a"));
    EXPECT_EQ(records[0]["def_gc_name"], Value("House: Moor Wardens"));
    EXPECT_EQ(records[0]["is_att_win"], Value(1));
}

TEST_F(ArenaTest, ALostFightCostsTheAttackerAndShowsOnTheDefendersRecord) {
    enter("Android_a");
    enter("Android_b");
    ASSERT_EQ(challenge("Android_b", "Android_a")["state"], Value(1));
    EXPECT_EQ(op("Android_b", "finish", {{"is_win", "0"}}).json()["state"], Value(1));
    // A lost attack costs 10, from 1000 to 990, and the defender gains 10.
    EXPECT_EQ(scoreOf("Android_b"), 990);
    EXPECT_EQ(scoreOf("Android_a"), 1010);
    // Asks as the defender, who took no part in any request of the fight and must find it on the
    // record all the same.
    const List records = info("Android_a")["record"].asList();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["att_gc_name"], Value("Android_b name"));
    EXPECT_EQ(records[0]["is_att_win"], Value(0));
}

TEST_F(ArenaTest, AChallengeNeedsADefenceAndThreeKnownHeroes) {
    uploadSave("Android_a");
    // The save is there but no defence is set, and that alone refuses the challenge.
    EXPECT_EQ(challenge("Android_a", "house_moor_wardens")["state"], Value(0));
    ASSERT_EQ(setDefence("Android_a", {"1", "2", "3", "4", "5"})["state"], Value(1));
    // The defence now exists, so the refusal can come only from serial 12, which the save does not
    // have.
    const Value unknown =
        op("Android_a", "challenge", {{"opp_gc_id", "house_moor_wardens"}, {"p1", "1"}, {"p2", "2"}, {"p3", "12"}})
            .json();
    EXPECT_EQ(unknown["state"], Value(0));
    expectAllLanguages(unknown["msg"]);
    // The refused challenge must not leave a half-opened fight behind.
    EXPECT_EQ(op("Android_a", "restore").json()["state"], Value(0));
}

TEST_F(ArenaTest, BadRequestsAreRefusedWithAReasonAndChangeNothing) {
    uploadSave("Android_a");
    // All requests are sent while this list is built, in its order. The loop below only looks at
    // the answers.
    const std::vector<std::pair<std::string, Answer>> answers = {
        {"twice", post("/arena_setdef", {{"gc_id", "Android_a"},
                                         {"appid", "1"},
                                         {"p1", "1"},
                                         {"p2", "1"},
                                         {"p3", "2"},
                                         {"p4", "3"},
                                         {"p5", "4"}})},
        {"four", post("/arena_setdef",
                      {{"gc_id", "Android_a"}, {"appid", "1"}, {"p1", "1"}, {"p2", "2"}, {"p3", "3"}, {"p4", "4"}})},
        {"no app", post("/arena_setdef",
                        {{"gc_id", "Android_a"}, {"p1", "1"}, {"p2", "2"}, {"p3", "3"}, {"p4", "4"}, {"p5", "5"}})},
        {"word", post("/arena_setdef", {{"gc_id", "Android_a"},
                                        {"appid", "1"},
                                        {"p1", "one"},
                                        {"p2", "2"},
                                        {"p3", "3"},
                                        {"p4", "4"},
                                        {"p5", "5"}})},
        {"no id", post("/arena_op", {{"op", "restore"}})},
        {"no op", op("Android_a", "")},
        {"unknown op", op("Android_a", "surrender")},
        {"no opponent", op("Android_a", "can_challenge")},
        {"developer", get("/arena_info", {{"gc_id", "DEVELOPER"}})},
        {"page", post("/arena_rank", {{"page", "-1"}})},
    };
    for (const auto& [name, answer] : answers) {
        // Any 4xx will do, but a 5xx would mean that the bad input was not caught as such. The
        // body must hold a reason.
        EXPECT_GE(answer.status, 400) << name;
        EXPECT_LT(answer.status, 500) << name;
        EXPECT_FALSE(answer.body.empty()) << name;
    }
    // Four of the requests tried to set a defence, and state 2 shows that none of them did.
    EXPECT_EQ(info("Android_a")["state"], Value(2));
}

TEST_F(ArenaTest, ABannedPlayerIsTurnedAway) {
    const Value refused = info("Android_banned");
    // -1 keeps a ban apart from the 1 and 2 that other players get from this route.
    EXPECT_EQ(refused["state"], Value(-1));
    expectAllLanguages(refused["msg"]);
}

}  // namespace
}  // namespace gm
