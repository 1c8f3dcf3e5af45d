// The way from an event into its battle: who fights, what it costs, and the careers that the server sends.
#include "common/ui/ui_label.h"
#include "events_test.h"

namespace gm {
namespace {

class EventBattleTest : public EventsSceneTest {
protected:
    EventBattleTest() {
        // A braced list is evaluated from left to right, so k1 is hired before k2. Both are
        // knights, which lets a test see which of two heroes of one career is taken.
        heroes = {{"k1", hire("c_knight")}, {"k2", hire("c_knight")}, {"r1", hire("c_ranger")}};
        // Unless a test sets another answer, no career can be downloaded. An event that names an
        // enemy missing from the table, such as m_unsent, then stays without it.
        server.answer("/get_career", {.status = 404, .body = "<html>No career</html>"});
    }

    // Keeps the order of the names, because the squads are compared element by element. A name
    // that was never hired makes `at` throw.
    std::vector<int> sidsOf(const std::vector<std::string>& names) {
        std::vector<int> sids;
        for (const std::string& name : names) sids.push_back(heroes.at(name));
        return sids;
    }
    // Compares the finished text, so a message with a value filled in, such as the career's name
    // in tip.need_recruit, is checked whole. Old toasts count as long as they are on screen.
    bool isToastText(const std::string& wanted) {
        for (const NodePtr& found : findAll("lblCaption")) {
            if (const auto* label = dynamic_cast<const TuiLabel*>(found.get()); label && label->getText() == wanted)
                return true;
        }
        return false;
    }
    /// The career record of the data with another id, as the server sends one.
    static Record serverCareer(const std::string& id, const Record& changes = {}, const std::string& without = "") {
        Record career = decodeJson(*readFile(builtInResources() / "dat/career.jsn"))["m_rat"].asRecord();
        career.set("id", id);
        // The changes come after the id and the erasure comes last, so a change may replace the
        // id, and a field named in `without` is gone even if it was also changed.
        for (const auto& [key, value] : changes) career.set(key, value);
        career.erase(without);
        return career;
    }
    void fight(int row = 1) { tap(fmt::format("layerList/row:{}/btnBattle", row)); }

    std::map<std::string, int> heroes;
};

TEST_F(EventBattleTest, TheSquadIsMadeOfTheListedCareersAndPaysOnlyWhenTheFieldIsSound) {
    struct Case {
        std::string what;
        Record changes;
        std::vector<std::string> squadBefore;
        std::string toast;  ///< Empty for a battle that starts.
        // In the order of the squad, which for an event with careers is the order in which it
        // lists them.
        std::vector<std::string> squadAfter;
        double coinsAfter;
    };
    // Each case starts with 100 coins. A price of 50 leaves 50, while 150 is refused and leaves
    // 100. Without careers the price of 500 is not charged and the squad fights as it stands.
    // Where a toast is expected, squad and coins must be as before, so nothing may be changed
    // until the whole event has been found sound.
    const std::vector<Case> cases = {
        {"two careers, the later of two knights",
         {{"career", "c_knight, c_ranger"}, {"price", 50}},
         {"r1"},
         "",
         {"k2", "r1"},
         50},
        {"a career without a hero",
         {{"career", "c_knight,c_mage"}, {"price", 50}},
         {"r1"},
         lang("tip.need_recruit", {lang("career.c_mage")}),
         {"r1"},
         100},
        {"too few coins", {{"career", "c_knight"}, {"price", 150}}, {"r1"}, lang("tip.no_enough_coin"), {"r1"}, 100},
        {"no careers, whatever the price", {{"price", 500}}, {"r1"}, "", {"r1"}, 100},
        {"no careers and nobody in the squad", {}, {}, lang("tip.no_enough_member"), {}, 100},
        {"only careers that the table lacks",
         {{"career", "c_nobody"}, {"price", 50}},
         {"r1"},
         lang("tip.no_enough_member"),
         {"r1"},
         100},
        {"a record without auto_gen",
         {{"career", "c_knight"}, {"price", 50}, {"auto_gen", false}},
         {"r1"},
         lang("tip.event_not_ready"),
         {"r1"},
         100},
        {"a field too large",
         {{"career", "c_knight"}, {"price", 50}, {"stage_size", "w:1000|h:8|iw:40|ih:40"}},
         {"r1"},
         lang("tip.event_not_ready"),
         {"r1"},
         100},
        {"a malformed recipe",
         {{"career", "c_knight"}, {"price", 50}, {"stage_terrain_land", "a|b"}},
         {"r1"},
         lang("tip.event_not_ready"),
         {"r1"},
         100},
        {"a level beyond reason",
         {{"career", "c_knight"}, {"price", 50}, {"level", 100000}},
         {"r1"},
         lang("tip.event_not_ready"),
         {"r1"},
         100},
        {"an enemy career that has not arrived",
         {{"career", "c_knight"}, {"price", 50}, {"bf_enemy", "m_unsent"}},
         {"r1"},
         lang("tip.event_not_ready"),
         {"r1"},
         100},
    };
    // Every case has an event id of its own, so the event_id and title checked below prove that
    // the battle came from this case's reply.
    int id = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Squad, coins and recorded battles outlive a case; the first one, for example, leaves k2
        // and r1 in the squad and 50 coins. All three are set anew.
        game().setSquad(sidsOf(test.squadBefore));
        setCoins(100);
        battles.clear();
        answerPage({event(++id, test.changes)}, 1);
        openEvents();
        fight();
        wait(100);
        EXPECT_EQ(game().squadSids(), sidsOf(test.squadAfter));
        EXPECT_EQ(game().getCoin(), test.coinsAfter);
        if (test.toast.empty()) {
            // ASSERT rather than EXPECT, since front() of an empty vector is undefined.
            ASSERT_EQ(battles.size(), 1);
            const BattleSceneParams& battle = battles.front();
            EXPECT_EQ(battle.event_id, Value(id));
            // The battle leads back to the events, while curScene carries the scene that the
            // events themselves were to return to, here the tavern given by openEvents.
            EXPECT_EQ(battle.nextScene, "scn_events");
            EXPECT_EQ(battle.curScene, "scn_tavern");
            EXPECT_EQ(battle.curPage, 1);
            EXPECT_EQ(battle.title, fmt::format("Event {}", id));
            EXPECT_EQ(battle.bfd.level, 3);
            EXPECT_EQ(battle.bfd.levelOrg, 1);
            EXPECT_EQ(battle.bfd.bg, "bg_fell.png");
            ASSERT_FALSE(battle.bfd.award.empty());
            // The event's award text "potion_1:2" has become two units of potion_1.
            EXPECT_EQ(battle.bfd.award.back(), (ItemAmount{ItemKey("potion_1"), 2}));
        } else {
            EXPECT_TRUE(isToastText(test.toast));
            EXPECT_TRUE(battles.empty());
            EXPECT_EQ(app().scenes.sceneName(), "scn_events");
        }
        // Several cases in a row expect the same message, so a toast left over from one would
        // satisfy the next.
        wait(3000);  // the toasts go
    }
}

// Unlike a malformed field recipe, a file name that leads out of the resources does not stop the
// battle: it starts with these three values empty.
TEST_F(EventBattleTest, TheEventsOwnFileNamesStayInsideTheResources) {
    answerPage({event(1, {{"bg", "../../documents/settings.jsn"},
                          {"bgm", "/etc/passwd"},
                          {"extend_ui", "tui:../up.tui|parent:layerMap"}})},
               1);
    game().setSquad(sidsOf({"r1"}));
    openEvents();
    fight();
    wait(100);
    ASSERT_EQ(battles.size(), 1);
    EXPECT_EQ(battles.front().bfd.bg, "");
    EXPECT_EQ(battles.front().bfd.bgm, "");
    EXPECT_FALSE(battles.front().bfd.extend_ui);
}

TEST_F(EventBattleTest, OnlyAWholeCareerRecordFromTheServerJoinsTheTable) {
    struct Case {
        std::string what;
        LoopbackServer::Answer answer;
        bool isStored;
    };
    const auto career = [](const std::string& id, const Record& changes = {}, const std::string& without = "") {
        return encodeJson(serverCareer(id, changes, without));
    };
    // The ids depend on the position: the loop asks for m_ghoul_1 in the first case, m_ghoul_2 in
    // the second and so on. A case inserted in the middle shifts the later ones, whose records
    // would then be turned down for a wrong id instead of their own flaw, and the test would still
    // pass.
    const std::vector<Case> cases = {
        {"a career record", {.body = career("m_ghoul_1")}, true},
        {"an error object", {.body = R"({"error": "no such career"})"}, false},
        {"an error page", {.status = 404, .body = "<html>No career</html>"}, false},
        {"a record with an error status", {.status = 500, .body = career("m_ghoul_4")}, false},
        {"garbage", {.body = "{[\"id\""}, false},
        {"another career", {.body = career("m_rat")}, false},
        {"a record without hit points", {.body = career("m_ghoul_7", {}, "max_hp")}, false},
        {"a sprite outside the resources",
         {.body = career("m_ghoul_8", {{"sprite", "../../documents/settings"}})},
         false},
        {"a sprite that the game lacks", {.body = career("m_ghoul_9", {{"sprite", "sprite_nobody"}})}, false},
        {"a malformed record", {.body = career("m_ghoul_10", {{"move", "far"}})}, false},
    };
    // These events list no careers, so the squad is used as it is; an empty one would be refused
    // with another toast.
    game().setSquad(sidsOf({"r1"}));
    int id = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string careerId = fmt::format("m_ghoul_{}", ++id);
        server.answer("/get_career", test.answer);
        battles.clear();
        answerPage({event(id, {{"bf_enemy", careerId}})}, 1);
        openEvents();
        EXPECT_EQ(game().careerData.contains(careerId), test.isStored);
        // Until the enemy's career is in the table, the row shows the downloading text instead of
        // the event's title.
        EXPECT_EQ(text("layerList/lblTitle"), test.isStored ? fmt::format("Event {}", id) : lang("text.downloading"));
        fight();
        wait(100);
        EXPECT_EQ(battles.size(), test.isStored ? 1 : 0);
        if (!test.isStored) {
            EXPECT_TRUE(isToastText(lang("tip.event_not_ready")));
        }
        wait(3000);
    }
}

TEST_F(EventBattleTest, ACareerThatArrivesAfterTheSceneHasGoneStillJoinsTheTable) {
    server.answer("/get_career", {.body = encodeJson(serverCareer("m_late")), .delayMs = 1000});
    answerPage({event(1, {{"bf_enemy", "m_late"}})}, 1);
    // openEvents would wait for all replies, the career's too, so the scene is opened by hand. The
    // short wait lets the page arrive and the career be asked for, and Close is tapped within the
    // 1000 ms of delay.
    gotoScene(app(), "scn_events", ReturnTo{.nextScene = "scn_tavern"});
    untilScene("scn_events");
    wait(100);
    tap("btnClose");
    untilScene("scn_tavern");
    untilRepliesArrive();
    wait(100);
    EXPECT_TRUE(game().careerData.contains("m_late"));
}

}  // namespace
}  // namespace gm
