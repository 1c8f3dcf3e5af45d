/*
 * Checks the quest book on its own, without NPCs or scripts: how a quest moves from not accepted
 * through accepted to finished, how its counters are kept in the saved game, and how conditions
 * are tested and turned into progress text. A quest has to be accepted before counting, finishing
 * or a condition has an effect, and a reset takes it back to the start. The state lives in the
 * game under "quest", which lets tests read it directly or plant an entry there. The last test
 * checks condition texts for mistakes and needs no game.
 */
#include "game/quest/mgr_quest.h"

#include "game/mgr_game.h"
#include "support/game_test.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Quests of their own for two NPCs that the game does not have.
class QuestBookTest : public GameTest {
protected:
    // t_hunt sets pre_quest and can be offered from the start, t_next follows it, t_never leaves
    // pre_quest out, and t_count waits for t_never.
    QuestBookTest() {
        addQuest({.id = "t_hunt", .npc = "t_giver", .end_npc = "t_taker", .pre_quest = "", .condition = "got:herb,3"});
        addQuest({.id = "t_next", .npc = "t_giver", .end_npc = "t_giver", .pre_quest = "t_hunt"});
        addQuest({.id = "t_never", .npc = "t_taker", .end_npc = "t_taker"});
        addQuest({.id = "t_count", .npc = "t_taker", .end_npc = "t_taker", .pre_quest = "t_never"});
    }

    void addQuest(QuestRecord quest) {
        quest.save_data = Record{{"kills", 0}, {"name", ""}};
        game.questData.add(std::move(quest));
    }

    void holdHerbs(int amount) {
        // Takes away the herbs held first, so going from 5 to 2 adds -5 and then 2.
        game.addToInventory("herb", -game.getItemAmount("herb"), true);
        if (amount > 0) game.addToInventory("herb", amount, true);
    }

    // Reads the saved game directly, past the quest book, by quest id and counter name; an
    // undeclared name comes back absent.
    Value counter(std::string_view questId, std::string_view name) const {
        return game.get("quest")[questId]["data"][name];
    }

    GameManager& game = app().mgr_game;
    QuestManager quests{game, [](const std::string&, std::optional<int>) { return false; }};
};

TEST_F(QuestBookTest, TakesAQuestFromAcceptingToFinished) {
    EXPECT_EQ(quests.getState("t_hunt"), QS_NOT_AVALIABLED);
    EXPECT_FALSE(quests.finish("t_hunt")) << "a quest is not finished without being accepted";
    EXPECT_EQ(quests.getState("t_hunt"), QS_NOT_AVALIABLED);

    EXPECT_TRUE(quests.accept("t_hunt"));
    EXPECT_EQ(quests.getState("t_hunt"), QS_ACCEPTED_UNCOMPLETED);
    EXPECT_EQ(counter("t_hunt", "kills"), Value(0));
    EXPECT_EQ(counter("t_hunt", "name"), Value(""));
    quests.inc("t_hunt", "kills", 2);
    EXPECT_FALSE(quests.accept("t_hunt"));
    EXPECT_EQ(counter("t_hunt", "kills"), Value(2)) << "a refused accept changes nothing";

    EXPECT_TRUE(quests.finish("t_hunt"));
    // Finishing a second time is allowed and answers true again, unlike finishing a quest that was
    // not accepted.
    EXPECT_TRUE(quests.finish("t_hunt"));
    EXPECT_EQ(quests.getState("t_hunt"), QS_ACCEPTED_COMPLETED);
    quests.inc("t_hunt", "kills", 1);
    EXPECT_EQ(counter("t_hunt", "kills"), Value(2)) << "counters stop with the quest";

    quests.reset("t_hunt");
    EXPECT_EQ(quests.getState("t_hunt"), QS_NOT_AVALIABLED);
    EXPECT_TRUE(quests.accept("t_hunt"));
    EXPECT_EQ(counter("t_hunt", "kills"), Value(0)) << "fresh counters";
}

struct CounterCase {
    std::string_view counter;
    Value kills, name;
};

TEST_F(QuestBookTest, CountsOnlyDeclaredNumbers) {
    const CounterCase cases[] = {
        {"kills", 3, ""},
        {"name", 0, ""},
        {"missing", 0, ""},
    };
    for (const CounterCase& test : cases) {
        quests.reset("t_hunt");
        quests.accept("t_hunt");
        // Three is added to one name at a time: kills goes from 0 to 3, while the text and an
        // undeclared name stay as they were.
        quests.inc("t_hunt", test.counter, 3);
        EXPECT_EQ(counter("t_hunt", "kills"), test.kills) << test.counter;
        EXPECT_EQ(counter("t_hunt", "name"), test.name) << test.counter;
        EXPECT_TRUE(counter("t_hunt", "missing").isAbsent()) << test.counter;
    }
    // t_next was not accepted, and counting must not change its state.
    quests.inc("t_next", "kills", 1);
    EXPECT_EQ(quests.getState("t_next"), QS_NOT_AVALIABLED);
}

struct ConditionCase {
    std::string_view condition;
    int kills = 0, herbs = 0;
    bool holds;
    std::string_view text;
};

// The count shown is capped at what is needed: 7 kills of 5 read 5/5. Counts are whole numbers, so
// greater than 5 needs 6, and 4 kills read 4/6. Where a condition has several parts they must all
// hold, but an unknown test such as bogus leaves its text empty and blocks nothing. A name that is
// no counter stands for itself in the text.
TEST_F(QuestBookTest, TestsConditionsAndTellsTheProgress) {
    game.set("coin", 150);
    const ConditionCase cases[] = {
        {"greater_equal:kills,5", 7, 0, true, "(5/5)"},
        {"greater_equal:kills,5", 3, 0, false, "(3/5)"},
        {"lesser:kills,3", 2, 0, true, "(3/2)"},
        {"lesser_equal:kills,3", 3, 0, true, "(3/3)"},
        {"greater:kills,5", 4, 0, false, "(4/6)"},
        {"greater:kills,5", 6, 0, true, "(6/6)"},
        {"equal:kills,2", 2, 0, true, "(2/2)"},
        {"equal:kills,x", 0, 0, false, "(0/x)"},
        {"got:herb,3", 0, 2, false, "(2/3)"},
        {"got:herb,3", 0, 5, true, "(3/3)"},
        {"greater_equal:@coin,100", 0, 0, true, "(100/100)"},
        {"greater_equal:@coin,200", 0, 0, false, "(150/200)"},
        {"greater_equal:kills,5<br>got:herb,1", 3, 1, false, "(3/5,1/1)"},
        {"bogus:1,2<br>equal:kills,0", 0, 0, true, "(,0/0)"},
        {"", 0, 0, true, "()"},
        // What cannot be ordered does not hold.
        {"greater:name,1", 0, 0, false, "(/1)"},
        {"lesser:kills", 0, 0, false, "(0/)"},
        {"greater_equal:nothing,1", 0, 0, false, "(nothing/1)"},
    };
    for (const ConditionCase& test : cases) {
        addQuest({.id = "t_test", .npc = "t_none", .end_npc = "t_none", .condition = std::string(test.condition)});
        // The case before left the quest accepted. After the reset, accept starts the counters at
        // 0, so adding kills gives exactly that number; counting before accept would do nothing.
        quests.reset("t_test");
        EXPECT_FALSE(quests.checkCondition("t_test").holds) << "not in progress";
        quests.accept("t_test");
        quests.inc("t_test", "kills", test.kills);
        holdHerbs(test.herbs);
        const QuestProgress progress = quests.checkCondition("t_test");
        EXPECT_EQ(progress.holds, test.holds) << test.condition;
        EXPECT_EQ(progress.text, test.text) << test.condition;
    }
}

TEST_F(QuestBookTest, CountsTheTeam) {
    const std::string heroes = std::to_string(game.getSavedTeam().size());
    // teamcount stands for the number of heroes in the team, so a team of 4 gives
    // equal:teamcount,4.
    addQuest({.id = "t_test", .npc = "t_none", .end_npc = "t_none", .condition = "equal:teamcount," + heroes});
    quests.accept("t_test");
    EXPECT_TRUE(quests.checkCondition("t_test").holds);
}

TEST_F(QuestBookTest, OffersQuestsInTurn) {
    EXPECT_EQ(quests.pickANewQuestId("t_giver"), "t_hunt");
    EXPECT_EQ(quests.pickANewQuestId("t_taker"), std::nullopt) << "a quest without pre_quest is never offered";

    quests.accept("t_hunt");
    // Finds a quest in progress by its end_npc, so the taker gets an answer and the giver does
    // not.
    EXPECT_EQ(quests.getQuestIdFromNPCId("t_taker"), "t_hunt");
    EXPECT_EQ(quests.getQuestIdFromNPCId("t_giver"), std::nullopt);
    EXPECT_EQ(quests.pickANewQuestId("t_giver"), std::nullopt) << "t_next waits for t_hunt";

    quests.finish("t_hunt");
    EXPECT_EQ(quests.getQuestIdFromNPCId("t_taker"), std::nullopt);
    EXPECT_EQ(quests.pickANewQuestId("t_giver"), "t_next");
    quests.accept("t_next");
    EXPECT_EQ(quests.pickANewQuestId("t_giver"), std::nullopt) << "the giver waits to take t_next back";

    quests.reset("t_next");
    quests.reset("t_hunt");
    EXPECT_EQ(quests.pickANewQuestId("t_giver"), "t_hunt");
}

TEST_F(QuestBookTest, PassesOverEntriesOfQuestsThatAreGone) {
    Value book = game.get("quest");
    // State 2 means in progress, but questData has no record for t_gone; lookups have to skip the
    // entry instead of treating it as an open quest.
    book.editRecord().set("t_gone", Record{{"state", 2}, {"data", Record{}}});
    game.set("quest", book);

    EXPECT_EQ(quests.getQuestIdFromNPCId("t_taker"), std::nullopt);
    EXPECT_EQ(quests.pickANewQuestId("t_giver"), "t_hunt");
    EXPECT_THAT(quests.openQuests(), IsEmpty());
    EXPECT_FALSE(quests.checkCondition("t_gone").holds);
    quests.inc("t_gone", "kills", 1);

    quests.accept("t_hunt");
    EXPECT_THAT(quests.openQuests(), ElementsAre(&game.questData.at("t_hunt")));
    EXPECT_EQ(game.get("quest")["t_gone"]["state"], Value(2)) << "the entry is kept";
}

TEST(QuestConditionCheck, FindsUnknownTestsAndItems) {
    const auto isItem = [](std::string_view key) { return key == "herb"; };
    QuestRecord quest{.id = "q", .save_data = Record{{"kills", 0}}};
    // got accepts an item, a declared counter or a name with @; herbs below is none of these.
    // Complaints come in the order of the parts.
    quest.condition = "got:herb,1<br>got:kills,2<br>got:@coin,1<br>greater:kills,1";
    EXPECT_THAT(checkQuestCondition(quest, isItem), IsEmpty());
    quest.condition = "got:herbs,1<br>greater_than:kills,1";
    EXPECT_THAT(checkQuestCondition(quest, isItem),
                ElementsAre(HasSubstr("\"herbs\", which is no item"), HasSubstr("\"greater_than\" is no test")));
}

}  // namespace
}  // namespace gm
