/*
 * Checks who stands on a battlefield and who acts when: placement of enemies, squad, allies and
 * stage figures, the order of turns, the end of the battle, threat, formations and the auto
 * switch. Units get serials in the order they are placed, counted through both sides, with m_ for
 * the rats and p_ for the heroes. The turn order in actionList is rebuilt by refreshActionList, so
 * speeds must be set before that call, and incCurrent then moves the turn along it.
 */
#include <set>

#include "field_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class FieldUnitsTest : public FieldTest {
protected:
    /// A rat of that speed on the given cell.
    UnitPtr rat(Cell cell, double speed, Side side = Side::Enemy) {
        // A copy of the record, so the changed speed does not reach the game's own data.
        std::optional<RoleData> record = app().mgr_game.getEnemyData("m_rat", 1);
        record->stats.set("speed", speed);
        if (side == Side::Enemy) return field->createEnemy(std::move(*record), cell.x, cell.y, true);
        // createAlly takes only the id of the creature, so the speed is set on the finished unit
        // instead of on its record.
        const UnitPtr ally = field->createAlly("m_rat", side, 1, cell);
        ally->roleData.stats.set("speed", speed);
        return ally;
    }

    std::vector<std::string> turnOrder() const {
        std::vector<std::string> order;
        for (const UnitPtr& unit : field->actionList) order.push_back(unit->sid);
        return order;
    }
};

TEST_F(FieldUnitsTest, PlacesEnemiesThenTheSquadOnFreeJoinedCellsOfAGeneratedField) {
    const std::vector<int> heroes = hireSquad({"c_knight", "c_ranger", "c_mage"});
    const std::optional<BattlefieldData> bfd = genBattlefieldData(app(), "pt2", 1, 42);
    ASSERT_TRUE(bfd);
    ASSERT_EQ(bfd->enemies.size(), 3u);
    showField(*bfd);

    // The serials run on from the enemies to the heroes, so the first hero is p_3 and not p_0.
    EXPECT_THAT(sids(), ElementsAre("m_0", "m_1", "m_2", "p_3", "p_4", "p_5"));
    std::set<Cell> cells;
    std::set<int> placedHeroes;
    const Board board = field->board();
    for (const UnitPtr& unit : field->roles) {
        EXPECT_TRUE(field->bfd.isWalkable(unit->pos)) << unit->sid;
        // Each unit must have a way to the first one, or the battle could not be fought out.
        EXPECT_TRUE(board.createPath(unit->pos, field->roles.front()->pos, true)) << unit->sid;
        EXPECT_EQ(unit->position(), field->cellCentre(unit->pos)) << unit->sid;
        cells.insert(unit->pos);
        if (unit->style == Side::Player) placedHeroes.insert(*unit->roleData.sid);
    }
    // A set drops duplicates, so equal sizes prove that no two units share a cell.
    EXPECT_EQ(cells.size(), field->roles.size());
    EXPECT_EQ(placedHeroes, std::set<int>(heroes.begin(), heroes.end()));
    for (int slot = 1; slot <= 3; ++slot) {
        // Slots count from 1 within each side: player slot 1 is roles[3], behind the three
        // enemies, and enemy slot 1 is roles[0].
        EXPECT_EQ(field->getPlayerByIdx(slot), field->roles[2 + slot]);
        EXPECT_EQ(field->roles[slot - 1]->idx, slot);
    }
    EXPECT_EQ(field->actionList.size(), 6u);
    EXPECT_EQ(field->getRoleByName("enemy2"), field->roles[1]);
    EXPECT_EQ(field->getRoleByName("player3"), field->roles[5]);
    // A name needs a known side and a whole number that is in use, with nothing missing, negative
    // or trailing.
    for (const char* name : {"player", "player4", "player0", "enemy-1", "rat1", "player1x"}) {
        EXPECT_FALSE(field->getRoleByName(name)) << name;
    }
}

TEST_F(FieldUnitsTest, StageNpcsStandOnCellsThatNobodyElseMayTake) {
    const std::optional<BattlefieldData> bfd = genBattlefieldData(app(), "pt5");
    ASSERT_TRUE(bfd);
    ASSERT_FALSE(bfd->npc.empty());
    showField(*bfd);

    int npcs = 0;
    for (int y = 1; y <= field->bfd.h; ++y) {
        for (int x = 1; x <= field->bfd.w; ++x) {
            if (!field->hasNpc({x, y})) continue;
            ++npcs;
            EXPECT_TRUE(field->isBlock({x, y}, true));
            EXPECT_FALSE(field->isAvailabledPos({x, y}));
        }
    }
    // Each stage figure holds a cell of its own; two on one cell would make the count too small.
    EXPECT_EQ(npcs, std::ssize(bfd->npc));
    // Stage figures are not units, so they take no place among the roles.
    EXPECT_TRUE(field->roles.empty());
}

TEST_F(FieldUnitsTest, HeroesGetCopiesThatTheBattleMayChangeFreely) {
    hireSquad({"c_knight"});
    showField(plainField(4, 4));
    const UnitPtr hero = field->roles.front();
    hero->roleData.stats.set("threat", 0);
    hero->roleData.skill.push_back({.id = "wake"});
    // The flag is flipped, not set, so the test works whatever value the career gives it.
    const bool wasCleared = hero->roleData.dead_clear;
    hero->roleData.dead_clear = !wasCleared;

    // The squad is asked for again, which shows whether the changes on the field leaked back into
    // the game's data.
    const RoleData again = app().mgr_game.getSquad().front();
    EXPECT_NE(again.stats["threat"], 0);
    EXPECT_FALSE(again.hasSkill("wake"));
    EXPECT_EQ(again.dead_clear, wasCleared);
}

TEST_F(FieldUnitsTest, TurnsGoByEffectiveSpeedAndTiesToTheLaterUnit) {
    struct Case {
        std::vector<double> speeds;
        std::vector<double> percentBonus;
        std::vector<std::string> order;
    };
    // With 50 percent more, 5 becomes 7.5 and beats 7; with 50 percent less, 10 becomes 5 and
    // falls behind 7 and 6. At equal speed m_2 goes before m_0, because it came later.
    const Case cases[] = {
        {{5, 7, 5}, {0, 0, 0}, {"m_1", "m_2", "m_0"}},
        {{5, 5, 5}, {0, 0, 0}, {"m_2", "m_1", "m_0"}},
        {{5, 7, 6}, {50, 0, 0}, {"m_0", "m_1", "m_2"}},
        {{10, 7, 6}, {-50, 0, 0}, {"m_1", "m_2", "m_0"}},
    };
    for (const Case& test : cases) {
        // A new field for each case starts the serials at m_0 again.
        showField(plainField(5, 5));
        for (std::size_t i = 0; i < test.speeds.size(); ++i) {
            const UnitPtr unit = rat({static_cast<int>(i) + 1, 1}, test.speeds[i]);
            if (test.percentBonus[i] != 0) unit->propertyAdds.percent.set("speed", test.percentBonus[i]);
        }
        field->refreshActionList();
        EXPECT_THAT(turnOrder(), ElementsAreArray(test.order)) << test.speeds[0] << " " << test.percentBonus[0];
    }
}

TEST_F(FieldUnitsTest, MidRoundChangesOnlyFitInNewcomersAndKeepTheActor) {
    showField(plainField(6, 6));
    rat({1, 1}, 9);
    rat({2, 1}, 6);
    rat({3, 1}, 3);
    field->refreshActionList();
    // The first step gives the turn to m_0 and the next to m_1, so a newcomer may now fall before
    // or after the actor.
    ASSERT_TRUE(field->incCurrent(1));
    ASSERT_TRUE(field->incCurrent());
    EXPECT_EQ(field->actingRole()->sid, "m_1");

    // The one who has acted speeds up and the last one slows down: neither may act twice or lose a turn.
    field->roles[0]->propertyAdds.value.set("speed", -8);
    field->roles[2]->propertyAdds.value.set("speed", 10);
    rat({4, 1}, 7);
    rat({5, 1}, 1);
    field->refreshActionList();
    // The newcomer with 7 is fitted in before m_1 with 6, and so gets no turn in this round; the
    // one with 1 goes to the end. The actor's index has to move along with it.
    EXPECT_THAT(turnOrder(), ElementsAre("m_0", "m_3", "m_1", "m_2", "m_4"));
    EXPECT_EQ(field->actingRole()->sid, "m_1");
    EXPECT_TRUE(field->incCurrent());
    EXPECT_TRUE(field->incCurrent());
    EXPECT_EQ(field->actingRole()->sid, "m_4");
    // At the end of the order the step fails and leaves the last unit as the actor.
    EXPECT_FALSE(field->incCurrent());
    EXPECT_EQ(field->actingRole()->sid, "m_4");

    // Between rounds everybody is sorted anew.
    field->incRound();
    field->refreshActionList();
    // Now the changed speeds count: 13, 7, 6, 1 and 1, with the tie again going to the later unit,
    // m_4.
    EXPECT_THAT(turnOrder(), ElementsAre("m_2", "m_3", "m_1", "m_4", "m_0"));
}

TEST_F(FieldUnitsTest, RemovingACorpseKeepsTheTurnThatComesNext) {
    showField(plainField(6, 6));
    // The speeds 9, 8, 7 and 6 give the order m_0 to m_3, and two steps make m_1 the actor.
    for (int i = 1; i <= 4; ++i) rat({i, 1}, 10 - i);
    field->refreshActionList();
    field->incCurrent(2);
    const UnitPtr actor = field->actingRole(), last = field->actionList.back();
    // Removing a unit ahead of the actor shifts the list by one, so the current index must shift
    // too.
    field->removeRole(field->actionList.front());
    EXPECT_EQ(field->actingRole(), actor);
    field->removeRole(actor);
    // With the actor itself gone, the next step must land on m_2; a plain increment would skip it
    // and reach m_3.
    EXPECT_TRUE(field->incCurrent());
    EXPECT_EQ(field->actingRole()->sid, "m_2");
    EXPECT_EQ(field->roles.size(), 2u);
    EXPECT_EQ(field->actionList.back(), last);
}

TEST_F(FieldUnitsTest, TheBattleEndsWhenASideHasNobodyLeft) {
    struct Case {
        const char* name;
        std::vector<int> dead;  ///< Of hero, enemy, enemy-side ally, player-side ally.
        bool isLocked;
        FinishState expected;
    };
    // An ally on the enemy's side keeps the battle going after the enemy falls, but an ally of the
    // player does not: once the hero is dead, the enemy has won. If everybody is dead, both sides
    // count as winners.
    const Case cases[] = {
        {"all stand", {}, false, {false, false, false}},
        {"the enemy fell, its ally stands", {1}, false, {false, false, false}},
        {"both enemies fell", {1, 2}, false, {true, true, false}},
        {"the hero fell, his ally stands", {0}, false, {true, false, true}},
        {"everybody fell", {0, 1, 2, 3}, false, {true, true, true}},
        {"locked", {0, 1, 2, 3}, true, {false, false, false}},
    };
    for (const Case& test : cases) {
        // The order of creation gives the indices used in dead: the hero is 0, the first rat 1,
        // its ally 2 and the hero's ally 3.
        hireSquad({"c_knight"});
        showField(plainField(6, 6));
        rat({3, 3}, 5);
        rat({4, 4}, 5, Side::Enemy);
        field->roles.back()->isAlly = true;
        rat({5, 5}, 5, Side::Player);
        for (const int index : test.dead) field->roles[index]->isDead = true;
        // A locked battle reports no end, even with nobody alive.
        if (test.isLocked) field->lockFinish();
        const FinishState state = field->checkFinished();
        EXPECT_EQ(state.isFinished, test.expected.isFinished) << test.name;
        EXPECT_EQ(state.isPlayerWin, test.expected.isPlayerWin) << test.name;
        EXPECT_EQ(state.isEnemyWin, test.expected.isEnemyWin) << test.name;
    }
}

TEST_F(FieldUnitsTest, ASpawnWithoutAFreeCellStaysAwayAndAHeroTakesAnyWalkableCell) {
    hireSquad({"c_knight"});
    // One row of five cells with a tree in the middle: the rats fill 1 and 2, while 4 and 5 are
    // free but cut off from them.
    BattlefieldData bfd = plainField(5, 1);
    block(bfd, {3, 1});
    bfd.playerPositions = {5, 1};
    for (const Cell cell : {Cell{1, 1}, Cell{2, 1}})
        bfd.enemies.push_back({*app().mgr_game.getEnemyData("m_rat", 1), cell});
    showField(std::move(bfd));

    // No free cell is joined to the first rat, so the hero stands where it can.
    ASSERT_EQ(field->roles.size(), 3u);
    EXPECT_EQ(field->roles[2]->pos, (Cell{5, 1}));

    // A spawn without an exact cell looks for a free one joined to it. From 1,1 there is none, so
    // it returns nothing instead of throwing, and neither the roles nor the recorded enemies grow.
    EXPECT_FALSE(field->createEnemy("m_rat", 1, 1));
    EXPECT_FALSE(field->createAlly("m_rat", Side::Player, 1, {1, 1}));
    field->addGear("heart", {2, 1});
    EXPECT_TRUE(field->gearList.empty());
    EXPECT_EQ(field->roles.size(), 3u);
    EXPECT_EQ(field->bfd.enemies.size(), 2u);
    // Column 9 is outside the field, and for an exact cell that is an error rather than a spawn
    // that stays away.
    EXPECT_THROW(field->createEnemy("m_rat", 9, 1, true), Error);
}

TEST_F(FieldUnitsTest, ThreatLinksEveryRivalBothWays) {
    hireSquad({"c_knight"});
    showField(plainField(5, 5));
    const UnitPtr hero = field->roles.front();
    const UnitPtr enemy = rat({3, 3}, 5);
    const UnitPtr friendRat = rat({4, 4}, 5, Side::Player);
    // Each unit keeps a table of its rivals by serial, filled at first with the rival's own
    // threat; units of its own side are left out.
    EXPECT_EQ(hero->threatChain.at(enemy->sid), enemy->roleData.stats["threat"]);
    EXPECT_EQ(enemy->threatChain.at(hero->sid), hero->roleData.stats["threat"]);
    EXPECT_EQ(enemy->threatChain.at(friendRat->sid), friendRat->roleData.stats["threat"]);
    EXPECT_FALSE(hero->threatChain.contains(friendRat->sid));

    // The 7 goes into the tables of the hero's rivals, and a refresh sets their entries back to
    // the plain threat.
    field->incThreat(*hero, 7);
    EXPECT_EQ(enemy->threatChain.at(hero->sid), hero->roleData.stats["threat"] + 7);
    field->refreshThreatChain();
    EXPECT_EQ(enemy->threatChain.at(hero->sid), hero->roleData.stats["threat"]);
}

TEST_F(FieldUnitsTest, FourHeroesStandInAFormationWhoseBookIsHeld) {
    hireSquad({"c_knight", "c_ranger", "c_mage", "c_cleric"});
    BattlefieldData bfd = plainField(4, 1);
    // The field is one row of four cells, so the four heroes fill it and can only stand in a line.
    bfd.playerPositions = {1, 1};
    showField(std::move(bfd));
    // The heroes already stand in the right shape, but without the book it does not count.
    EXPECT_FALSE(field->getBattleArray());

    app().mgr_game.addToInventory("formation_line", 1, true);
    const std::optional<BattleArray> formation = field->getBattleArray();
    ASSERT_TRUE(formation);
    EXPECT_EQ(formation->record->id, "line");
    // The team lists slot numbers in the order of the formation's places, here the columns from
    // left to right.
    for (int x = 1; x <= 4; ++x) EXPECT_EQ(formation->team[x - 1], field->getRoleByPos({x, 1})->idx) << x;
}

TEST_F(FieldUnitsTest, TheAutoSwitchReachesTheSquadAndAlliesButNotHeroesMarkedAsAllies) {
    hireSquad({"c_knight", "c_ranger"});
    showField(plainField(5, 5));
    RoleData marked = app().mgr_game.getSquad().front();
    // Only this copy is marked, so the squad's own knight, already on the field, remains an
    // ordinary hero.
    marked.isAlly = true;
    const UnitPtr guest = field->placePlayer(marked);
    const UnitPtr summoned = field->createAlly("m_rat", Side::Player, 1, {4, 4}, true);
    const UnitPtr foe = rat({5, 5}, 1);
    // The marked hero acts on its own from the start, before the switch has been touched.
    EXPECT_TRUE(guest->isAuto);

    app().cst.AUTO = true;
    field->resetAuto();
    for (const UnitPtr& unit : {field->roles[0], field->roles[1], summoned}) EXPECT_TRUE(unit->isAuto) << unit->sid;
    app().cst.AUTO = false;
    // The switch takes effect only through resetAuto, so the call must follow each change of AUTO.
    field->resetAuto();
    for (const UnitPtr& unit : {field->roles[0], field->roles[1], summoned}) EXPECT_FALSE(unit->isAuto) << unit->sid;
    // Switching off must not hand the guest or the enemy to the player.
    EXPECT_TRUE(guest->isAuto);
    EXPECT_TRUE(foe->isAuto);
}

}  // namespace
}  // namespace gm
