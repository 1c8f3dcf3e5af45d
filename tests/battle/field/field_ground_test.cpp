/*
 * Checks what lies on the ground of a battlefield: tiles and borders, gears, and the awards handed
 * out from it. Each test alters a plain field before showing it, since the field is built from
 * that data, and then compares the drawn nodes, the recorded events or the inventory. Cells count
 * from 1 in both directions, and enemies are placed before the squad, which fixes the indices into
 * roles.
 */
#include <map>

#include "field_fixture.h"

namespace gm {
namespace {

using testing::IsEmpty;

class FieldGroundTest : public FieldTest {
protected:
    /// How often each frame of the icon sheet shows on the field.
    std::map<std::string, int> iconsShown() const {
        // Only visible sprites are counted, but the walk still goes into the children of a hidden
        // node.
        std::map<std::string, int> counts;
        const std::function<void(const Node&)> visit = [&](const Node& node) {
            if (const auto* icon = dynamic_cast<const ItemSprite*>(&node); icon && node.isVisible)
                ++counts[icon->icon()];
            // asGroup is called on a non-const node, hence the cast; nothing is changed through
            // it.
            if (const Group* group = const_cast<Node&>(node).asGroup()) {
                for (const NodePtr& child : group->children()) visit(*child);
            }
        };
        visit(*field);
        return counts;
    }
};

TEST_F(FieldGroundTest, TilesAndBordersComeFromTheSheetAndUnknownOnesDrawNothing) {
    // A tile number is the 1-based place in bfd.unit. plainField fills 1 to 3, so the four entries
    // below must be added in exactly this order.
    enum { URL = 4, UP_AND_OUT = 5, UNKNOWN = 6, ANIMATED = 7 };
    BattlefieldData bfd = plainField(5, 2);
    bfd.unit.push_back({.img = "http://127.0.0.1:9/bf_fell_land_1.png"});
    bfd.unit.push_back({.img = "../../res/images/texture_items.png"});
    bfd.unit.push_back({.img = "bf_fell_land_9"});
    bfd.unit.push_back({.spr = "gear_fire"});
    const int firstRow[] = {LAND, URL, UP_AND_OUT, UNKNOWN, ANIMATED};
    for (int x = 1; x <= 5; ++x) bfd.map[0][{x, 1}] = firstRow[x - 1];
    bfd.map[0][{1, 2}] = WATER;
    showField(std::move(bfd));

    // The left border of the first row repeats its land five times, with trees on it; the right one has no still
    // picture to repeat. Beside the water stands the bare frame.
    const std::map<std::string, int> expected = {
        {"bf_fell_land_1", 5 + 5 + 5}, {"bf_fell_water_1", 1 + 5}, {"bf_fell_obstacle_1", 5 + 5 + 5}, {"bf_t_x", 5}};
    // The grid itself shows five land tiles, one in the first row and four in the second, and one
    // water tile; the other fives in the table are border tiles.
    EXPECT_EQ(iconsShown(), expected);
    // Cells 2 to 4 hold the web address, the path that climbs out of its folder and the unknown
    // frame: none of them gets a picture.
    for (int x = 2; x <= 4; ++x) EXPECT_FALSE(field->cellGroup(TERRAIN_LAYER, {x, 1}).img) << x;
    const AnimatedSpritePtr flame = field->cellGroup(TERRAIN_LAYER, {5, 1}).spr;
    ASSERT_TRUE(flame);
    EXPECT_EQ(flame->currentAniName(), "gear_fire");
    EXPECT_TRUE(flame->isPlaying());

    // A tile put in later shows, and a cleared object goes.
    field->setMapTile(OBJECT_LAYER, {3, 2}, TREE, true);
    const ImagePtr tree = field->cellGroup(OBJECT_LAYER, {3, 2}).img;
    ASSERT_TRUE(tree);
    EXPECT_EQ(std::static_pointer_cast<ItemSprite>(tree)->icon(), "bf_fell_obstacle_1");
    EXPECT_TRUE(field->isBlock({3, 2}));
    field->setMapTile(OBJECT_LAYER, {3, 2}, BattlefieldData::CLEARED, false);
    EXPECT_FALSE(field->cellGroup(OBJECT_LAYER, {3, 2}).img);
    EXPECT_FALSE(field->isBlock({3, 2}));
    // The grid is five cells wide, so column 6 is outside and throws instead of being ignored.
    EXPECT_THROW(field->setMapTile(OBJECT_LAYER, {6, 2}, TREE, true), Error);
}

TEST_F(FieldGroundTest, GearsShowTheirSpriteAndFireForTheSideThatStandsOnThem) {
    hireSquad({"c_knight"});
    // The animated entry is the fourth in bfd.unit, after the three of plainField.
    constexpr int ANIMATED_TILE = 4;
    BattlefieldData bfd = plainField(5, 5);
    bfd.unit.push_back({.spr = "gear_fire"});
    bfd.playerPositions = {2, 2};
    bfd.enemies.push_back({*app().mgr_game.getEnemyData("m_rat", 1), {4, 4}});
    showField(std::move(bfd));
    const UnitPtr enemy = field->roles[0], hero = field->roles[1];

    // With true as the last argument the gear goes on the very cell given, even under a unit, and
    // its script is called at once for the unit standing there. The serial is built from the cell
    // and the gear: 2_2_heart.
    field->addGear("heart", hero->pos, true);
    ASSERT_EQ(sent<field_event::CallGearScript>().size(), 1u);
    const field_event::CallGearScript reach = sent<field_event::CallGearScript>().front();
    EXPECT_EQ(reach.context.target, hero);
    EXPECT_EQ(reach.context.gearSid, "2_2_heart");
    EXPECT_EQ(reach.context.pos, hero->pos);
    EXPECT_EQ(reach.context.gearSprite, field->getGearSpriteByPos(OBJECT_LAYER, hero->pos));
    EXPECT_EQ(hero->reachedGearSid, "2_2_heart");
    EXPECT_TRUE(hero->isMoved);

    // Hearts are for the squad; a gear that is not exact keeps off units and other gears.
    events.clear();
    field->addGear("heart", enemy->pos, true);
    EXPECT_THAT(sent<field_event::CallGearScript>(), IsEmpty());
    field->addGear("heart", hero->pos);
    // The three are the hero's heart, the enemy's heart and the one that had to move to a cell of
    // its own.
    ASSERT_EQ(field->gearList.size(), 3u);
    const Cell moved = field->gearList.back().pos;
    EXPECT_NE(moved, hero->pos);
    EXPECT_NE(moved, enemy->pos);
    EXPECT_EQ(field->getGearByPos(moved)->sid, fmt::format("{}_{}_heart", moved.x, moved.y));

    // A gear that was taken away and put back shows again.
    const AnimatedSpritePtr sprite = field->getGearSpriteByPos(OBJECT_LAYER, hero->pos);
    // Taking a gear away hides its sprite but keeps it on the cell, so the same pointer can be
    // checked after the gear returns.
    field->removeGear("2_2_heart");
    EXPECT_FALSE(field->getGearBySid("2_2_heart"));
    EXPECT_FALSE(sprite->isVisible);
    field->addGear("heart", hero->pos, true);
    // The second call with the same cell and gear must not add another entry, as the count of 1
    // below shows.
    field->addGear("heart", hero->pos, true);
    EXPECT_TRUE(sprite->isVisible);
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_EQ(std::ranges::count(field->gearList, std::string("2_2_heart"), &PlacedGear::sid), 1);

    // An animated tile put where a gear was taken away shows too.
    field->removeGear("2_2_heart");
    field->setMapTile(OBJECT_LAYER, hero->pos, ANIMATED_TILE, false);
    EXPECT_TRUE(sprite->isVisible);
    // The cell's sprite is used again for the tile, so it has to change its animation as well as
    // become visible.
    EXPECT_EQ(sprite->currentAniName(), "gear_fire");

    // Column 0 lies outside the grid. The second call names a gear that does not exist, and that
    // throws even though its cell is free.
    EXPECT_THROW(field->addGear("heart", {0, 3}, true), Error);
    EXPECT_THROW(field->addGear("no_such_gear", {3, 3}), Error);
}

TEST_F(FieldGroundTest, AwardsListOnlyWhatThePurseAndTheBagTook) {
    GameManager& game = app().mgr_game;
    // With 97 potions in the bag and a stack that stops at 99, only 2 of the 5 awarded fit, and
    // the list must say 2.
    game.addToInventory("potion_1", 97, true);
    BattlefieldData bfd = plainField(3, 3);
    bfd.award = {{"coin", 40}, {"sword_1", 3}, {"potion_1", 5}, {"formation_square", 2}, {"wolf_fang", 1}};
    showField(std::move(bfd));
    // Items gathered during the battle are added to those of the stage: 3 + 1 swords and 40 + 2
    // coins.
    field->awardItems.add("sword_1", 1);
    field->awardItems.add("coin", 2);
    const int coins = game.getCoin();

    const AwardTable granted = field->gainAward();
    // Of two formation books one is taken, and the wolf fang, which is not taken at all, is
    // missing from the list instead of standing there with 0.
    EXPECT_EQ(granted, (AwardTable{{"coin", 42}, {"sword_1", 4}, {"potion_1", 2}, {"formation_square", 1}}));
    EXPECT_EQ(game.getCoin(), coins + 42);
    EXPECT_EQ(game.getItemAmount("sword_1"), 4);
    EXPECT_EQ(game.getItemAmount("potion_1"), 99);
    EXPECT_EQ(game.getItemAmount("wolf_fang"), 0);
}

}  // namespace
}  // namespace gm
