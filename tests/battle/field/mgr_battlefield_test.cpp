/*
 * Generates battlefield data from map points by id and by recipe, and drives a field that has had
 * no init, with the fixture's app holding the squad, chests and visit marks that the tests set
 * first.
 */
#include "common/cfg.h"
#include "field_fixture.h"

namespace gm {
namespace {

TEST_F(FieldTest, BattlefieldDataOfAMapPointCarriesItsTitleChestsAndLevel) {
    GameManager& game = app().mgr_game;
    hireSquad({"c_knight", "c_ranger"}, 6);
    game.setChestsTaken("pt2", 5);

    const std::optional<BattlefieldData> battle = genBattlefieldData(app(), "pt2", 2, 7);
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->id, "pt2");
    EXPECT_EQ(battle->level, 2);
    EXPECT_EQ(battle->levelOrg, 2);
    EXPECT_EQ(battle->seed, 7);
    EXPECT_EQ(battle->ver, app().cfg.ver());
    EXPECT_FALSE(battle->ver.empty());
    EXPECT_EQ(battle->chestAmountMax, game.mapData.at("pt2").emblem);
    EXPECT_EQ(battle->chestAmount, battle->chestAmountMax);
    EXPECT_THAT(battle->title, testing::MatchesRegex("battletitle\\.1\\.[1-4]"));
    EXPECT_EQ(genBattlefieldData(app(), "pt5")->title, "map.pt5.name");

    // Once the point has been visited, a level below the squad's is raised to it.
    game.setFootmark("pt2", 1);
    EXPECT_EQ(genBattlefieldData(app(), "pt2", 2, 7)->level, 6);
    // 9 already lies above the squad's 6, so it is kept: a visit sets a floor, not a fixed level.
    EXPECT_EQ(genBattlefieldData(app(), "pt2", 9, 7)->level, 9);

    // A known point that yields no battle gives an empty result, while an unknown id throws.
    EXPECT_FALSE(genBattlefieldData(app(), "pt1"));
    EXPECT_THROW(genBattlefieldData(app(), "no_such_point"), Error);
}

TEST_F(FieldTest, AFieldBeforeItsInitFocusesNothingAndTellsNobody) {
    const BattleFieldPtr early = newBattleField(app(), plainField(3, 3), [this](const BattleFieldEvent& event) {
        events.push_back(event);
        return true;
    });
    EXPECT_FALSE(early->focusTo({2, 2}));
    early->sortLayer();
    early->enterFrame();
    // The callback would have stored whatever it was told, so an empty list shows that it was not
    // called.
    EXPECT_TRUE(events.empty());
}

TEST_F(FieldTest, AnEqualRecipeLevelAndSeedGiveAnEqualField) {
    const MapPoint& point = app().mgr_game.mapData.at("pt8");
    const std::optional<BattlefieldData> first = genBattlefieldDataByData(app(), point, 3, 11);
    // Drawn right after the first field, so the same number after the second shows that both left
    // the app's generator in the same state.
    const int nextDraw = app().random.rand(1, 1000);
    const std::optional<BattlefieldData> second = genBattlefieldDataByData(app(), point, 3, 11);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->map, second->map);
    EXPECT_EQ(first->path, second->path);
    EXPECT_EQ(first->enemies.size(), second->enemies.size());
    EXPECT_EQ(app().random.rand(1, 1000), nextDraw);

    MapPoint bare = point;
    bare.auto_gen = false;
    EXPECT_FALSE(genBattlefieldDataByData(app(), bare));
}

}  // namespace
}  // namespace gm
