// What a won or lost battle books: experience and levels, the map's records, kills and awards, once.
#include "game/roles/role_formulas.h"
#include "game/script/mgr_script.h"
#include "scene_fixture.h"

namespace gm {
namespace {

// Tests open a battle with openWith, end it with finish and then read the saved heroes and
// records, not the units on the field.
class BattleResultsTest : public SceneTest {
protected:
    struct Hero {
        int level = 1;
        double exp = 0;
    };

    /// Heroes of those levels against a rat, on a field of that level. Returns their serials.
    std::vector<int> openWith(const std::vector<Hero>& heroes, int fieldLevel, BattleSceneParams params = {}) {
        GameManager& game = app().mgr_game;
        std::vector<int> sids;
        for (const Hero& wanted : heroes) {
            RoleData hero = game.careerData.at("c_ranger");
            hero.career = hero.id;
            hero.name = NameRecord{"f", 1, 1};
            hero.level = wanted.level;
            hero.exp = wanted.exp;
            sids.push_back(game.addToTeam(std::move(hero)));
        }
        game.setSquad(sids);
        // A width of 0 means that the caller brought no field. The level and the rat are added
        // either way.
        if (params.bfd.w == 0) params.bfd = plainField(8, 8);
        params.bfd.level = params.bfd.levelOrg = fieldLevel;
        addEnemy(params.bfd, "m_rat", {8, 1});
        open(std::move(params));
        untilState(S_ROLE_ACTION_PROGRESS);
        return sids;
    }
    RoleData saved(int sid) { return *app().mgr_game.getSavedRole(sid); }
    void finish(bool isWin) {
        // Ends the battle directly, without fighting it out, and waits for the result overlay; the
        // tests read the records after that.
        scene().finishBattle(isWin);
        untilOverlay("pop_battle_end");
    }
};

TEST_F(BattleResultsTest, AWinGivesExperienceByTheLevelGapAndRaisesLevels) {
    // Against a field of level 10, the hero two levels below gets 75 and the one two above gets
    // 45.
    const std::vector<int> sids = openWith({{8}, {12}, {1, 200}, {MAX_LEVEL, 40}}, 10);
    finish(true);
    EXPECT_EQ(saved(sids[0]).exp, 75);
    EXPECT_EQ(saved(sids[1]).exp, 45);
    // 200 and 135 make a level and leave 115 over.
    EXPECT_EQ(saved(sids[2]).level, 2);
    EXPECT_EQ(saved(sids[2]).exp, 200 + 135 - upgradeExp(1));
    EXPECT_EQ(saved(sids[2]).upgrade_point, 1);
    // The third hero has just reached level 2. The squad's higher rangers do not raise this
    // number.
    EXPECT_EQ(app().mgr_game.recruitLevel("c_ranger"), 2);
    EXPECT_EQ(saved(sids[3]).level, MAX_LEVEL);
    // At the top level no experience is added, so the 40 stays.
    EXPECT_EQ(saved(sids[3]).exp, 40);
}

TEST_F(BattleResultsTest, AHeroWhoFellGainsNothing) {
    const std::vector<int> sids = openWith({{3}, {3}}, 3);
    const UnitPtr fallen = field().getPlayerByIdx(2);
    fallen->fallTo(*field().getRoleByName("enemy1"));
    // Taken from the unit before the battle ends, as the test does not assume which serial stands
    // second on the field.
    const int fallenSid = *fallen->roleData.sid;
    finish(true);
    for (const int sid : sids) {
        const std::optional<RoleData> hero = app().mgr_game.getSavedRole(sid);
        if (sid == fallenSid) {
            // The fallen hero may be gone from the saved team; if he is still there, he must have
            // gained nothing.
            EXPECT_TRUE(!hero || hero->exp == 0);
        } else {
            EXPECT_GT(hero->exp, 0);
        }
    }
}

TEST_F(BattleResultsTest, AMapBattleKeepsItsRecordsAndAnEventBattleTouchesNone) {
    GameManager& game = app().mgr_game;
    const MapPoint point = game.mapData.at("pt4");
    BattleSceneParams params{.bfd = plainField(8, 8), .pt = point};
    params.bfd.id = point.id;
    params.bfd.chestAmount = 1;
    params.bfd.award = {{.id = ItemKey("coin"), .amount = 30}};
    // The purse may not start empty, so the award is checked as a difference.
    const double coins = game.getInt("coin");
    openWith({{2}}, 2, std::move(params));
    finish(true);
    EXPECT_TRUE(game.footmark("pt4"));
    EXPECT_EQ(game.chestsTaken("pt4"), 1);
    EXPECT_EQ(game.position(), "pt4");
    EXPECT_EQ(game.get("summary_battle")["pt4"]["won"].toNumber(), 1);
    EXPECT_EQ(game.getInt("coin"), coins + 30);

    restart();
    // This battle has an event and no map point, so its defeat raises the overall count but none
    // for pt4.
    openWith({{2}}, 2, {.bfd = plainField(8, 8), .event_id = Value("stage_1")});
    finish(false);
    EXPECT_EQ(app().mgr_game.getInt("summary_battle_failed"), 1);
    // A point without a record yields no number, which counts as 0.
    EXPECT_EQ(app().mgr_game.get("summary_battle")["pt4"]["failed"].toNumber().value_or(0), 0);
}

TEST_F(BattleResultsTest, KillsReachTheSavedRecordOnceABattle) {
    // The second round expects 2: kills must add up across battles, and booking one battle twice
    // would already give 2 in the first round.
    for (const int battle : {1, 2}) {
        openWith({{5}}, 1);
        const UnitPtr rat = field().getRoleByName("enemy1");
        rat->fallTo(*field().getPlayerByIdx(1));
        finish(true);
        EXPECT_EQ(app().mgr_game.get("kill_record")["m_rat"].toNumber(), battle);
        tap("btnClose");
        untilScene(AFTER_BATTLE);
        app().mgr_game.setSquad({});
    }
}

}  // namespace
}  // namespace gm
