/*
 * Runs NPCs under an NpcManager frame by frame and checks their scripts, their quest marks and
 * what touches and refreshes change. A test adds its records first and then calls place, which
 * builds a layout, creates the manager and refreshes it, so quest state meant for that first
 * refresh has to be set before. Scripts report through a "mark" command: touch starts a script,
 * and marked lets sixty frames pass and hands over what was collected. Battles go to a callback
 * that records them and answers with a switch the test can set.
 */
#include "common/mgr_lang.h"
#include "common/ui/ui_talk.h"
#include "common/ui/ui_test.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "game/quest/npc_manager.h"

namespace gm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view FAILURE_REPORT = "---------COMMAND Error----------";
/// Long enough to be touched while it is being typed.
constexpr std::string_view LONG_TALK = "talk.tallow.1";

/// NPCs and quests of their own, in a layout of their own, with a quest book that records the battles asked for.
class NpcTest : public UiTest {
protected:
    NpcTest() {
        for (const char* id : {"t_alpha", "t_beta", "t_gamma"}) addNpc({.id = id});
        holdHerbs(0);
    }

    /// t_alpha hands out a quest for a herb, and t_beta takes it back.
    void addHandOver(std::string acceptScript, std::string completeScript) {
        // The condition needs one herb in the bag. While it is missing, t_beta runs the uncomplete
        // script and marks "early"; the complete script runs on a refresh that finds the herb.
        game.questData.add({.id = "t_q",
                            .npc = "t_alpha",
                            .end_npc = "t_beta",
                            .pre_quest = "",
                            .condition = "got:herb,1",
                            .accept_script = std::move(acceptScript),
                            .uncomplete_script = "mark:early",
                            .complete_script = std::move(completeScript)});
    }

    /// Its trigger script marks its id, unless told otherwise.
    void addNpc(NpcRecord npc) {
        npc.model = game.npcData.at("tallow").model;
        npc.sprite_idle = "idle";
        if (npc.trigger_script.empty()) npc.trigger_script = "mark:" + npc.id;
        game.npcData.add(std::move(npc));
    }
    // Adds the difference needed to reach the amount: with 2 herbs held, holdHerbs(0) adds -2.
    void holdHerbs(int amount) { game.addToInventory("herb", amount - game.getItemAmount("herb"), true); }

    /// A manager over an element for each of these NPCs, refreshed, whose runners know "mark".
    NpcManager& place(std::initializer_list<std::string_view> ids) {
        std::string children;
        // Elements stand 60 apart from x = 20, so three NPCs are placed at 20, 80 and 140.
        int column = 0;
        for (const std::string_view id : ids) {
            if (!children.empty()) children += ",";
            children += fmt::format(R"({{"type": "group", "id": "npc{}", "pos": [{}, 50, 0], "boxsize": [40, 60, 0],
                "children": [{{"type": "group", "id": "pos", "pos": [20, 5, 0]}}]}})",
                                    id, 20 + 60 * column++);
        }
        // Calling place again destroys the earlier manager with its NPCs, so references taken from
        // npc before that no longer hold.
        manager.emplace(host, show(children));
        manager->createFromLayout();
        // The command has to be known before the refresh, which can already run a complete script,
        // as it does in OneRefreshTakesBackOneQuest.
        for (const auto& npc : manager->npcList()) {
            npc->script.define("mark", [this](const ScriptCall& call) { marks_.push_back(call.text(1)); });
        }
        manager->refresh();
        return *manager;
    }

    Npc& npc(std::string_view key) {
        Npc* found = manager->getNpc(key);
        if (!found) fail("{} is not placed", key);
        return *found;
    }

    /// What the scripts have marked since the last look, once another second has passed.
    std::vector<std::string> marked() {
        step(60);
        return std::exchange(marks_, {});
    }

    /// Touches the NPC, and lets a frame pass.
    void touch(std::string_view key) {
        manager->trigger(key);
        step();
    }

    std::size_t failureReports() const {
        std::size_t count = 0;
        // Searching on from the next character cannot count a report twice, because the words
        // between the dashes occur once in the text.
        for (auto at = console().find(FAILURE_REPORT); at != std::string::npos;
             at = console().find(FAILURE_REPORT, at + 1))
            ++count;
        return count;
    }

    GameManager& game = app().mgr_game;
    std::vector<std::pair<std::string, std::optional<int>>> battles;
    bool isBattleReady = false;
    // Members are built in this order: the quest book takes the game, the host takes both, and the
    // manager created later over the host is destroyed before it.
    QuestManager quests{game, [this](const std::string& mapId, std::optional<int> level) {
                            battles.emplace_back(mapId, level);
                            return isBattleReady;
                        }};
    App host{app(), game, quests, app().cst};
    std::optional<NpcManager> manager;

private:
    std::vector<std::string> marks_;
};

// The amounts pair a quest id with a state number, where 2 stands for accepted and 3 for finished.
struct PresenceCase {
    Amounts appear, disappear;
    QuestState state;
    bool isShown;
};

// One matching entry is enough in either list, and a match in appear outweighs one in disappear:
// with t_p accepted and {t_p, 2} in both, the NPC shows. When appear has entries and none matches,
// it stays hidden.
TEST_F(NpcTest, ShowsOnlyWhileTheQuestsSaySo) {
    game.questData.add({.id = "t_p", .npc = "t_none", .end_npc = "t_none"});
    const PresenceCase cases[] = {
        {{}, {}, QS_NOT_AVALIABLED, true},
        {{}, {{"t_p", 2}}, QS_ACCEPTED_UNCOMPLETED, false},
        {{}, {{"t_p", 2}}, QS_NOT_AVALIABLED, true},
        {{}, {{"t_other", 1}, {"t_p", 3}}, QS_ACCEPTED_COMPLETED, false},
        {{}, {{"t_p", 2}, {"t_p", 3}}, QS_ACCEPTED_UNCOMPLETED, false},
        {{{"t_p", 2}}, {{"t_p", 2}}, QS_ACCEPTED_UNCOMPLETED, true},
        {{{"t_p", 2}}, {}, QS_NOT_AVALIABLED, false},
        {{{"t_p", 1}, {"t_p2", 3}}, {}, QS_NOT_AVALIABLED, true},
    };
    NpcManager& npcs = place({});
    for (const PresenceCase& test : cases) {
        addNpc({.id = "t_shy", .appear_quest = test.appear, .disappear_quest = test.disappear});
        quests.reset("t_p");
        if (test.state != QS_NOT_AVALIABLED) quests.accept("t_p");
        // finish is refused for a quest that was not accepted, so a completed case needs both
        // calls.
        if (test.state == QS_ACCEPTED_COMPLETED) quests.finish("t_p");

        // Every case gets a new element, because an NPC that shows renames its element from
        // npcT_shy to t_shy.
        const TuiPtr element =
            show(R"({"type": "group", "id": "npcT_shy", "children": [{"type": "group", "id": "pos"}]})")
                ->tui_all("npcT_shy");
        const Npc* shy = npcs.createNPC({.id = "t_shy", .obj = element});
        EXPECT_EQ(shy != nullptr, test.isShown) << &test - cases;
        EXPECT_EQ(element->id, shy ? "t_shy" : "npcT_shy") << "a hidden NPC leaves its element alone";
    }
}

TEST_F(NpcTest, OffersAndTakesBackQuests) {
    addHandOver("talk:" + std::string(LONG_TALK) + "<br>accept:t_q<br>refresh", "mark:done<br>finish:t_q<br>refresh");
    place({"t_alpha", "t_beta", "t_gamma"});
    EXPECT_EQ(npc("t_alpha").mark(), QuestMark::Offer);
    EXPECT_EQ(npc("t_alpha").questId, "t_q");
    EXPECT_EQ(npc("t_beta").mark(), QuestMark::None);

    // The first touch starts the talk, the one on t_beta is ignored meanwhile, and the third
    // completes the typing. The script still waits after that.
    touch("t_alpha");
    touch("t_beta");
    touch("t_alpha");
    EXPECT_TRUE(npc("t_alpha").bubble().isFinished()) << "a touch while typing shows the whole text";
    EXPECT_THAT(marked(), IsEmpty()) << "the others keep quiet while a quest is handed out";
    EXPECT_TRUE(npc("t_alpha").script.isPaused());

    // The text is complete now, so this touch resumes the script: it accepts, then refreshes,
    // which runs t_beta's uncomplete script.
    touch("t_alpha");
    EXPECT_THAT(marked(), ElementsAre("early")) << "the refresh after accepting";
    EXPECT_EQ(quests.getState("t_q"), QS_ACCEPTED_UNCOMPLETED);
    EXPECT_EQ(npc("t_alpha").mark(), QuestMark::None);
    EXPECT_EQ(npc("t_beta").mark(), QuestMark::TakeBack);

    touch("t_beta");
    EXPECT_EQ(npc("t_beta").mark(), QuestMark::TooEarly);
    EXPECT_THAT(marked(), ElementsAre("early"));

    holdHerbs(1);
    // Even with the herb held, a touch runs the uncomplete script; the refresh below starts the
    // complete one.
    touch("t_beta");
    EXPECT_THAT(marked(), ElementsAre("early")) << "a touch never completes a quest";
    manager->refresh();
    EXPECT_THAT(marked(), ElementsAre("done"));
    EXPECT_EQ(quests.getState("t_q"), QS_ACCEPTED_COMPLETED);
    EXPECT_EQ(npc("t_beta").mark(), QuestMark::None);

    touch("t_gamma");
    touch("t_alpha");
    EXPECT_THAT(marked(), ElementsAre("t_gamma", "t_alpha")) << "after the last hand-in, everybody answers again";
}

TEST_F(NpcTest, OneRefreshTakesBackOneQuest) {
    // Neither quest sets a condition, so both could be taken back at the first refresh. The long
    // wait keeps the first script busy after its mark, which shows that the second does not start
    // beside it.
    for (const char* id : {"t_q1", "t_q2"}) {
        game.questData.add({.id = id,
                            .npc = "t_none",
                            .end_npc = id == std::string("t_q1") ? "t_beta" : "t_gamma",
                            .complete_script = "mark:" + std::string(id) + "<br>wait:100000"});
        quests.accept(id);
    }
    place({"t_beta", "t_gamma", "t_alpha"});
    EXPECT_EQ(npc("t_beta").mark(), QuestMark::TakeBack);
    EXPECT_EQ(npc("t_gamma").mark(), QuestMark::TakeBack);
    const std::vector<std::string> done = marked();
    ASSERT_EQ(done.size(), 1u);

    touch("t_alpha");
    EXPECT_THAT(marked(), IsEmpty()) << "the others keep quiet while a quest is taken back";
}

TEST_F(NpcTest, PaysOutAQuestOnlyOnce) {
    addHandOver("mark:ask<br>wait:300<br>accept:t_q<br>refresh", "wait:300<br>finish:t_q<br>getItem:iron,1<br>refresh");
    place({"t_alpha", "t_beta"});
    touch("t_alpha");
    touch("t_alpha");
    touch("t_alpha");
    EXPECT_THAT(marked(), ElementsAre("ask", "early")) << "touches while the script runs queue no second accept";
    EXPECT_EQ(quests.getState("t_q"), QS_ACCEPTED_UNCOMPLETED);

    holdHerbs(1);
    const int iron = game.getItemAmount("iron");
    manager->refresh();
    // This second refresh follows after only five frames, against the script's wait:300 before
    // finish; starting the script again here would pay twice.
    step(5);
    manager->refresh();
    touch("t_beta");
    step(60);
    manager->refresh();
    EXPECT_EQ(game.getItemAmount("iron"), iron + 1);
}

TEST_F(NpcTest, TheChandlerCallsAStrangerOverAndRemindsTheCompanyHeHired) {
    const struct {
        bool isAccepted;
        std::string_view line;
    } cases[] = {
        {false, "talk.tallow.greet"},
        {true, "talk.learn_battle_array.remind"},
    };
    for (const auto& test : cases) {
        quests.reset("learn_battle_array");
        if (test.isAccepted) quests.accept("learn_battle_array");
        place({"tallow"});
        // No touch is made: the line has to come from the refresh in place, and 120 frames give it
        // time to appear.
        step(120);
        EXPECT_EQ(npc("tallow").bubble().currentText(), app().mgr_lang.getString(test.line)) << test.line;
    }
}

TEST_F(NpcTest, TalksAndWaitsForATouch) {
    // With true as its second argument a talk does not pause the script; the same talk without it
    // does.
    addNpc({.id = "t_gamma",
            .trigger_script = fmt::format("talk:{0},true<br>mark:went_on<br>talk:{0}<br>mark:after", LONG_TALK)});
    place({"t_gamma"});
    touch("t_gamma");
    step(3);
    EXPECT_FALSE(npc("t_gamma").bubble().isFinished());
    touch("t_gamma");
    EXPECT_TRUE(npc("t_gamma").bubble().isFinished()) << "a touch while typing shows the whole text";
    EXPECT_THAT(marked(), ElementsAre("went_on")) << "only the second talk waits";
    EXPECT_TRUE(npc("t_gamma").script.isPaused());
    // The frames in marked have let the second talk finish typing, so this touch resumes the
    // script instead of completing the text.
    touch("t_gamma");
    EXPECT_THAT(marked(), ElementsAre("after"));
}

TEST_F(NpcTest, SpeaksOverItsHeadAboveEveryFigureOfThePlace) {
    addNpc({.id = "t_gamma", .trigger_script = fmt::format("talk:{}", LONG_TALK)});
    place({"t_gamma", "t_alpha"});
    touch("t_gamma");
    step(3);
    const TalkBubble& bubble = npc("t_gamma").bubble();
    const Group* room = npc("t_gamma").obj->parent();
    // This has to hold before drawnAt is used: a node that is no child of the room gets the number
    // of children as its position, which would pass the comparison below.
    ASSERT_EQ(bubble.parent(), room);
    const auto drawnAt = [&](const Node& node) {
        return std::ranges::find_if(room->children(), [&](const NodePtr& child) { return child.get() == &node; }) -
               room->children().begin();
    };
    EXPECT_GT(drawnAt(bubble), drawnAt(*npc("t_alpha").obj));
    const Point feet = npc("t_gamma").role->localToContent({0, 0}), pointer = bubble.localToContent({0, 0});
    EXPECT_NEAR(pointer.x, feet.x, 1);
    EXPECT_LT(pointer.y, feet.y);
}

TEST_F(NpcTest, AnswersUnderItsFirstIdAfterTakingAnother) {
    addNpc({.id = "t_gamma", .trigger_script = "changeTo:t_beta<br>mark:changed"});
    place({"t_gamma"});
    touch("t_gamma");
    EXPECT_THAT(marked(), ElementsAre("changed"));
    Npc& changed = npc("t_gamma");
    EXPECT_EQ(changed.obj->id, "t_beta");
    EXPECT_EQ(changed.record().id, "t_beta");
    // The manager keeps the key from placing, while the element and the record carry the new id.
    EXPECT_EQ(manager->getNpc("t_beta"), nullptr);

    touch("t_gamma");
    // A child node leads triggerAt to the NPC it belongs to. Both touches now run t_beta's trigger
    // script.
    manager->triggerAt(changed.obj->node("pos"));
    EXPECT_THAT(marked(), ElementsAre("t_beta", "t_beta"));
}

TEST_F(NpcTest, LeavesForABattleOnlyWithABattlefield) {
    addNpc({.id = "t_gamma", .trigger_script = "goBattle:pt1,3<br>mark:after"});
    place({"t_gamma"});
    touch("t_gamma");
    // The callback answered false: one failure is reported, and the commands after goBattle still
    // run.
    EXPECT_THAT(marked(), ElementsAre("after"));
    EXPECT_EQ(failureReports(), 1u);
    EXPECT_THAT(battles, ElementsAre(std::pair{std::string("pt1"), std::optional(3)}));

    isBattleReady = true;
    touch("t_gamma");
    marked();
    EXPECT_EQ(failureReports(), 1u);
}

TEST_F(NpcTest, HiresAndDismissesHeroes) {
    const auto heroesOf = [&](std::string_view career) {
        return std::ranges::count_if(game.getSavedTeam(), [&](const RoleData& hero) { return hero.career == career; });
    };
    const auto teamBefore = static_cast<int>(game.getSavedTeam().size());
    const auto knightsBefore = static_cast<int>(heroesOf("c_knight"));
    // addToTeam stores the new hero's id in the variable named first, and @a reads it back for
    // addToSquad.
    addNpc({.id = "t_gamma",
            .trigger_script = "addToTeam:a,c_knight,m,1,2<br>addToTeam:b,c_knight,f,3,4<br>addToSquad:@a<br>"
                              "addToSquad:@b<br>getTeamCount:n<br>mark:@n"});
    place({"t_gamma"});
    touch("t_gamma");
    EXPECT_THAT(marked(), ElementsAre(std::to_string(teamBefore + 2)));
    const int a = npc("t_gamma").script.get("a").value.toNumber().value();
    const int b = npc("t_gamma").script.get("b").value.toNumber().value();
    EXPECT_NE(a, b);
    EXPECT_THAT(game.squadSids(), Contains(a));
    EXPECT_THAT(game.squadSids(), Contains(b));
    const std::optional<RoleData> hired = game.getSavedRole(b);
    ASSERT_TRUE(hired);
    EXPECT_TRUE(hired->isAlly);
    EXPECT_EQ(hired->name->sexual, "f");

    npc("t_gamma").script.run("removeFromTeam:c_knight<br>getTeamCount:n<br>mark:@n");
    // Dismissing by career takes every knight, also those there before. From a team of 4 with 1
    // knight, hiring gives 6 and dismissing leaves 3.
    EXPECT_THAT(marked(), ElementsAre(std::to_string(teamBefore - knightsBefore)));
    EXPECT_THAT(game.squadSids(), Not(Contains(a)));
    EXPECT_THAT(game.squadSids(), Not(Contains(b)));
}

}  // namespace
}  // namespace gm
