/*
 * Generates battlefields from map point recipes and checks the terrain, awards, units and squad
 * position that come out. The fixture passes its data, item catalog and random generator to the
 * call, and a seed fixes the result, so many tests loop over seeds to meet different layouts.
 * Several recipes start from one small point with a river and a bridge and change what the test
 * looks at. Layer 0 of the map holds the ground, layer 1 the objects, and 0 in the path grid marks
 * a blocked cell. The last test checks that squad and enemies can meet.
 */
#include "battle/rules/generator.h"

#include <gmock/gmock.h>

#include <set>

#include "base/random.h"
#include "battle/rules/ground.h"
#include "game/items/item_catalog.h"
#include "rules_fixture.h"

namespace gm {
namespace {

constexpr int ROAD_TILE = 2, OBSTACLE_TILE = 5, SIGN_TILE = 6, STATUE_TILE = 7;
constexpr int SQUAD_SIZE = 4;

/// A river with a bridge, on a small field without enemies.
constexpr std::string_view RIVER_POINT = R"({
    "id": "ford", "style": "battle", "auto_gen": true, "seed": 11, "bgm": "battle", "bg": "bg.png",
    "stage_size": "w:10|h:8|ext:20|iw:40|ih:36", "stage_unit": "img:a|img:b|img:c|img:d|img:e|img:f|img:g",
    "stage_terrain_land": "1", "stage_terrain_water": "3", "stage_terrain_bridge": "path:4",
    "stage_layout": "river:1|bridge:1", "coin_award": "min:5|max:10", "item_award": "potion:100|gem:0"
})";

// Wraps the generator for the tests. generate hands back whatever comes, for recipes that may be
// refused; field is for sound ones and records a failure when nothing comes, yet returns an open
// field so that the calling test can go on without dereferencing an empty value.
class GeneratorTest : public ::testing::Test {
protected:
    std::optional<BattlefieldData> generate(const MapPoint& point, int level = 1, std::int64_t seed = 1) {
        return generateBattlefield(point, level, seed, data, items, random);
    }
    BattlefieldData field(const MapPoint& point, int level = 1, std::int64_t seed = 1) {
        std::optional<BattlefieldData> bfd = generate(point, level, seed);
        if (!bfd) ADD_FAILURE() << "no field for " << point.id;
        return bfd.value_or(openField(4, 4));
    }

    const GameData& data = shippedData();
    GameData copy = data;
    // Members are built in the order they are declared, so copy has to stand before items, which
    // is built from it.
    ItemCatalog items{copy};
    Random random{3};
};

/// Whatever the seed decides, as a text.
std::string describe(const BattlefieldData& bfd) {
    // The seed itself is left out, or two seeds would give different texts even for equal fields.
    std::string text = fmt::format("{}x{} {} {} {} {} {}|", bfd.w, bfd.h, bfd.level, bfd.levelOrg, bfd.enemy_amount,
                                   bfd.playerPositions.x, bfd.playerPositions.y);
    for (int y = 1; y <= bfd.h; ++y) {
        for (int x = 1; x <= bfd.w; ++x) {
            text += fmt::format("{},{},{} ", bfd.map[0][{x, y}], bfd.map[1][{x, y}], bfd.path[{x, y}]);
        }
    }
    for (const StageEnemy& enemy : bfd.enemies) {
        text += fmt::format("{}@{},{}:{} ", enemy.roleData.career, enemy.pos.x, enemy.pos.y,
                            enemy.roleData.stats["max_hp"]);
        for (const auto& [slot, key] : enemy.roleData.equipment) text += key.text() + ";";
    }
    for (const ItemAmount& award : bfd.award) text += fmt::format("{}x{} ", award.id.text(), award.amount);
    for (const auto& [key, value] : bfd.layout) text += key + "=" + value.toText() + " ";
    return text;
}

std::vector<Cell> cellsWhere(const BattlefieldData& bfd, const std::function<bool(Cell)>& test) {
    std::vector<Cell> cells;
    for (int y = 1; y <= bfd.h; ++y) {
        for (int x = 1; x <= bfd.w; ++x) {
            if (test({x, y})) cells.push_back({x, y});
        }
    }
    return cells;
}

TEST_F(GeneratorTest, TheSameSeedGivesTheSameFieldAndLeavesTheGeneratorWhereTheFieldDid) {
    const MapPoint point = data.mapData.at("pt8");
    const BattlefieldData first = field(point, 3, 0);
    // Taken between the two fields: generation leaves the generator in a state that follows from
    // the seed, so the draw after the second field is the same.
    const int nextDraw = random.rand(1, 1000000);
    const BattlefieldData second = field(point, 3, 0);
    EXPECT_EQ(describe(first), describe(second));
    EXPECT_EQ(random.rand(1, 1000000), nextDraw);
    EXPECT_EQ(first.seed, 0);  // 0 is a seed like any other
    EXPECT_NE(describe(first), describe(field(point, 3, 1)));
}

TEST_F(GeneratorTest, RecordsCopyTheRecipeAndDrawTheAwards) {
    const BattlefieldData bfd = field(mapPoint(RIVER_POINT), 4, 5);
    EXPECT_EQ(bfd.levelOrg, 4);  // random drops need a level, whoever calls
    EXPECT_EQ(bfd.bgm, "battle");
    EXPECT_EQ(bfd.bg, "bg.png");
    EXPECT_EQ(bfd.battle_style, 1);
    EXPECT_DOUBLE_EQ(bfd.itemHeight, 36);
    // A chance of 100 drops the potion without fail and one of 0 leaves the gem out, so with the
    // coins there are two awards.
    ASSERT_EQ(bfd.award.size(), 2u);
    EXPECT_EQ(bfd.award[0].id.text(), "coin");
    EXPECT_GE(bfd.award[0].amount, 5);
    EXPECT_LE(bfd.award[0].amount, 40);  // max x level from level 3 on
    EXPECT_EQ(bfd.award[1], (ItemAmount{"potion", 1}));
    EXPECT_TRUE(bfd.layout["river_dir"].toText() == "hori" || bfd.layout["river_dir"].toText() == "verti");
    EXPECT_GE(bfd.w, 10);
    // ext allows up to 20 percent on top of the 10 columns, hence 12.
    EXPECT_LE(bfd.w, 12);
}

TEST_F(GeneratorTest, TheCoinAwardGrowsWithTheLevelFromLevelThree) {
    MapPoint point = mapPoint(RIVER_POINT);
    point.item_award = {};
    // Coins go up to 10 times the level, with levels below 3 counted as 3: 30 at level 1, 30 at
    // level 3 and 100 at level 10.
    for (const auto& [level, most] : std::vector<std::pair<int, int>>{{1, 30}, {3, 30}, {10, 100}}) {
        int highest = 0;
        for (int seed = 0; seed < 300; ++seed) highest = std::max(highest, field(point, level, seed).award[0].amount);
        EXPECT_LE(highest, most) << level;
        // A bound alone would also hold for awards that do not grow, so the best of 300 seeds has
        // to pass 80 percent of it, 24 or 80.
        EXPECT_GT(highest, most * 8 / 10) << level;
    }
}

TEST_F(GeneratorTest, WithoutThicketOnlyWaterBridgesAndHandPlacedThingsMarkTheObjectLayer) {
    MapPoint point = mapPoint(RIVER_POINT);
    point.stage_layout.set("decorate", 1);
    point.stage_layout.set("d1", STATUE_TILE);
    point.stage_layout.set("d1_x", 2);
    point.stage_layout.set("d1_y", 1);
    for (int seed = 0; seed < 20; ++seed) {
        const BattlefieldData bfd = field(point, 1, seed);
        for (const Cell cell : cellsWhere(bfd, [](Cell) { return true; })) {
            const int object = bfd.map[1][cell];
            const bool isWater = bfd.isWater(cell);
            EXPECT_TRUE(object == 0 || object == -1 || (cell == Cell{2, 1} && object == STATUE_TILE)) << object;
            const bool isStatue = cell == Cell{2, 1};
            EXPECT_EQ(bfd.path[cell], isWater || isStatue ? 0 : 1) << cell.x << "," << cell.y;
        }
    }
}

TEST_F(GeneratorTest, ThicketCoversWhatNoRoadCut) {
    MapPoint point = data.mapData.at("pt2");
    point.stage_layout = Record{};  // no decorations, which block cells of the roads too
    for (int seed = 0; seed < 30; ++seed) {
        const BattlefieldData bfd = field(point, 1, seed);
        for (const Cell cell : cellsWhere(bfd, [](Cell) { return true; })) {
            const bool isObstacle = bfd.map[1][cell] > 0;
            // Blocked and covered must agree in both directions: an object on a free cell would be
            // walked through, and a blocked cell without one would be an unseen wall.
            EXPECT_EQ(bfd.path[cell] == 0, isObstacle) << seed;
        }
        // The main road joins its anchors.
        const StepMap steps(bfd.startPos, bfd.w, bfd.h, [&](Cell cell) { return !bfd.isWalkable(cell); });
        EXPECT_TRUE(steps.reaches(bfd.centerPos) && steps.reaches(bfd.finishPos)) << seed;
    }
}

TEST_F(GeneratorTest, TheCoastLiesAlongASideThatTheRiverLeavesFree) {
    MapPoint point = mapPoint(RIVER_POINT);
    // Without a river the coast takes the top, and a size of 2 makes it rows 1 and 2.
    point.stage_layout = Record{{"coast", 1}, {"coast_size", 2}};
    for (int seed = 0; seed < 10; ++seed) {
        const BattlefieldData bfd = field(point, 1, seed);
        for (int x = 1; x <= bfd.w; ++x) {
            for (const int y : {1, 2}) {
                const Cell cell{x, y};
                EXPECT_TRUE(bfd.isWater(cell) && bfd.path[cell] == 0);
            }
            EXPECT_FALSE(bfd.isWater(Cell{x, 3}));
        }
    }
    point.stage_layout = Record{{"coast", 1}, {"river", 1}};
    std::set<std::string> directions;
    for (int seed = 0; seed < 40; ++seed) {
        const BattlefieldData bfd = field(point, 1, seed);
        // Says whether a line of cells starting at from and going on by step is water from end to
        // end.
        const auto isWaterLine = [&](Cell from, Cell step, int length) {
            for (int i = 0; i < length; ++i) {
                if (!bfd.isWater({from.x + step.x * i, from.y + step.y * i})) return false;
            }
            return true;
        };
        const bool across = isWaterLine({1, 1}, {1, 0}, bfd.w) || isWaterLine({1, bfd.h}, {1, 0}, bfd.w);
        const bool along = isWaterLine({1, 1}, {0, 1}, bfd.h) || isWaterLine({bfd.w, 1}, {0, 1}, bfd.h);
        const std::string direction = bfd.layout["river_dir"].toText();
        directions.insert(direction);
        // A river from left to right leaves the coast the left or right side, one from top to bottom the others.
        EXPECT_EQ(along, direction == "hori") << seed;
        EXPECT_EQ(across, direction == "verti") << seed;
    }
    // Both directions must have come up within the 40 seeds, or the two checks above would have
    // seen just one kind of river.
    EXPECT_EQ(directions, (std::set<std::string>{"hori", "verti"}));
}

TEST_F(GeneratorTest, CrossroadsSignpostsAndDecorationsKeepToTheGrid) {
    MapPoint point = mapPoint(RIVER_POINT);
    // With no ext given the field does not grow, so column 8 is its last and the cells below can
    // be named exactly.
    point.stage_size = {.w = 8, .h = 8, .iw = 40, .ih = 40};
    point.stage_layout = Record{{"crossroad", 1},    {"crossroad_tile", ROAD_TILE},
                                {"crossroad_x", 7},  {"crossroad_y", 3},
                                {"signpost", 1},     {"signpost_tile", SIGN_TILE},
                                {"signpost_x", 8},   {"signpost_y", 5},
                                {"decorate", 1},     {"d1", STATUE_TILE},
                                {"d1_x", 9},         {"d1_y", 2},
                                {"d2", STATUE_TILE}, {"d2_x", 3},
                                {"d2_y", 6},         {"d3", false},
                                {"d4", STATUE_TILE}, {"d4_x", 1}};
    const BattlefieldData bfd = field(point);
    // The cross reaches two cells to the sides and one up and down from 7,3.
    const auto crossroad = cellsWhere(bfd, [&](Cell cell) { return bfd.map[0][cell] == ROAD_TILE; });
    // The arms at 8,3 and 9,3 lie in the last column and beyond.
    EXPECT_THAT(crossroad, testing::UnorderedElementsAre(Cell{7, 2}, Cell{7, 4}, Cell{5, 3}, Cell{6, 3}, Cell{7, 3}));
    for (const Cell cell : crossroad) EXPECT_EQ(bfd.map[1][cell], 0);
    EXPECT_EQ(bfd.layout["crossroad_x"].toNumber(), 7);
    EXPECT_TRUE(cellsWhere(bfd, [&](Cell cell) { return bfd.map[1][cell] == SIGN_TILE; }).empty());  // last column
    const auto statues = cellsWhere(bfd, [&](Cell cell) { return bfd.map[1][cell] == STATUE_TILE; });
    ASSERT_EQ(statues.size(), 1u);  // d1 lies outside, d3 ends the list
    EXPECT_EQ(statues[0], (Cell{3, 6}));
    EXPECT_EQ(bfd.path[statues[0]], 0);
}

TEST_F(GeneratorTest, APointThatIsNoBattlePlacesNoEnemiesAndPutsTheSquadByItsLayout) {
    MapPoint point = data.mapData.at("pt5");
    point.bf_enemy = {"m_rat"};
    point.bf_enemy_amount = Range{2, 2};
    const BattlefieldData bfd = field(point);
    EXPECT_EQ(bfd.enemy_amount, 2);
    EXPECT_TRUE(bfd.enemies.empty());
    EXPECT_EQ(bfd.playerPositions, (Cell{4, 7}));
    ASSERT_EQ(bfd.npc.size(), point.stage_npc.size());
    EXPECT_EQ(bfd.npc[0].id, "smith_fell");
    EXPECT_EQ(bfd.npc[0].pos, (Cell{2, 3}));
    EXPECT_EQ(bfd.npc[0].dir, "right");

    point.stage_layout.set("players_anchor", "crossroad");
    point.stage_layout.set("players_x", 1.5);
    point.stage_layout.set("players_y", -2);
    EXPECT_EQ(field(point).playerPositions, (Cell{5, 2}));  // floor(1.5 + 4), floor(-2 + 4)
}

TEST_F(GeneratorTest, EnemiesWaitAtTheFinishOrTheCentreAndEliteCareersAreMarked) {
    MapPoint point = data.mapData.at("pt7");
    point.is_elite = true;
    const BattlefieldData bfd = field(point, 2);
    EXPECT_THAT(bfd.enemy, testing::Each(testing::StartsWith("*")));
    EXPECT_EQ(static_cast<int>(bfd.enemies.size()), bfd.enemy_amount);
    for (const StageEnemy& enemy : bfd.enemies) {
        // These are the wanted cells, so several enemies may share one; finding each its own place
        // is left to the board, as unreachableEnemies does it.
        EXPECT_TRUE(enemy.pos == bfd.finishPos || enemy.pos == bfd.centerPos);
        EXPECT_TRUE(enemy.roleData.isElite);
        EXPECT_EQ(enemy.roleData.level, 2);
    }
    EXPECT_EQ(bfd.playerPositions, bfd.startPos);

    point.bf_enemy = {"m_nobody"};
    // An unknown career costs the enemies, not the field: field would record a failure if none
    // came back.
    EXPECT_TRUE(field(point).enemies.empty());
}

TEST_F(GeneratorTest, UnsoundRecipesGiveNoField) {
    struct Case {
        const char* name;
        std::function<void(MapPoint&)> change;
        int level = 1;
    };
    const std::vector<Case> cases = {
        {"no generation", [](MapPoint& p) { p.auto_gen = false; }},
        {"no land", [](MapPoint& p) { p.stage_terrain_land.clear(); }},
        {"a row of no tiles", [](MapPoint& p) { p.stage_terrain_land_decorate[2] = {}; }},
        {"a river without water", [](MapPoint& p) { p.stage_terrain_water.clear(); }},
        {"a lake without water",
         [](MapPoint& p) {
             p.stage_terrain_water.clear();
             // The new layout drops the river and bridge of the recipe, so the refusal is due to
             // the lake.
             p.stage_layout = Record{{"lake", 1}};
         }},
        {"a coast without water",
         [](MapPoint& p) {
             p.stage_terrain_water.clear();
             p.stage_layout = Record{{"coast", true}};
         }},
        {"a bridge without its tile", [](MapPoint& p) { p.stage_terrain_bridge.reset(); }},
        {"three rows", [](MapPoint& p) { p.stage_size.h = 3; }},
        {"no size", [](MapPoint& p) { p.stage_size = {}; }},
        {"cells of no width", [](MapPoint& p) { p.stage_size.iw = 0; }},
        {"a huge field", [](MapPoint& p) { p.stage_size.w = 5000; }},
        {"huge growth", [](MapPoint& p) { p.stage_size.ext = 2000; }},
        {"shrinking below the least", [](MapPoint& p) { p.stage_size.ext = -80; }},
        {"a coast wider than the field",
         [](MapPoint& p) {
             p.stage_layout = Record{{"coast", 1}, {"coast_size", 9}};
         }},
        {"a coast of no size",
         [](MapPoint& p) {
             p.stage_layout = Record{{"coast", 1}, {"coast_size", "wide"}};
         }},
        {"enemies without a count", [](MapPoint& p) { p.bf_enemy = {"m_rat"}; }},
        {"a horde",
         [](MapPoint& p) {
             p.bf_enemy = {"m_rat"};
             // canGenerate gets no seed, so it must judge the range by its upper end, not by a
             // count that might be drawn.
             p.bf_enemy_amount = Range{1, 1000000};
         }},
        {"a crossroad of no tile",
         [](MapPoint& p) {
             p.stage_layout = Record{{"crossroad", 1}, {"crossroad_tile", "x"}};
         }},
        {"a decoration of no tile",
         [](MapPoint& p) {
             p.stage_layout = Record{{"decorate", 1}, {"d1", "statue"}};
         }},
        {"coins beyond counting",
         [](MapPoint& p) {
             // A billion coins times level 100 is 100 billion, more than a 32-bit int holds.
             p.coin_award = Range{1, 1000000000};
         },
         100},
        {"level 0", [](MapPoint&) {}, 0},
        {"a huge level", [](MapPoint&) {}, MAX_FIELD_LEVEL + 1},
    };
    for (const Case& test : cases) {
        // A fresh recipe for each case keeps the changes from adding up.
        MapPoint point = mapPoint(RIVER_POINT);
        test.change(point);
        // Both are asked, since the check and the generator have to agree; the reachability test
        // below relies on the check to pick its points.
        EXPECT_FALSE(canGenerate(point, test.level)) << test.name;
        EXPECT_FALSE(generate(point, test.level)) << test.name;
    }
}

TEST_F(GeneratorTest, TheLargestFieldsWithEveryFeatureKeepEveryWriteInTheGrid) {
    MapPoint point = mapPoint(RIVER_POINT);
    point.stage_obstacle = {OBSTACLE_TILE};
    // The longest side meets the shortest here, and the swap at the end of the loop turns the
    // field, so seeds 0, 2 and 4 are wide and 1 and 3 tall.
    point.stage_size = {.w = MAX_FIELD_SIDE, .h = MIN_FIELD_SIDE, .iw = 40, .ih = 40};
    // Some positions lie outside the grid: -1 and -3 before the first cell, 1e12 beyond the range
    // of a 32-bit int. d2 has no position at all.
    point.stage_layout =
        Record{{"lake", 1},          {"river", 1},          {"bridge", 1},       {"coast", 1},    {"coast_size", 4},
               {"crossroad", 1},     {"crossroad_tile", 2}, {"crossroad_x", -1}, {"signpost", 1}, {"signpost_tile", 6},
               {"signpost_x", 1e12}, {"decorate", 1},       {"d1", STATUE_TILE}, {"d1_y", -3},    {"d2", STATUE_TILE}};
    point.bf_enemy = {"m_rat"};
    point.bf_enemy_amount = Range{MAX_FIELD_ENEMIES, MAX_FIELD_ENEMIES};
    for (int seed = 0; seed < 5; ++seed) {
        EXPECT_EQ(field(point, MAX_FIELD_LEVEL, seed).enemies.size(), static_cast<std::size_t>(MAX_FIELD_ENEMIES));
        std::swap(point.stage_size.w, point.stage_size.h);
    }
}

/// Places enemies and squad as the battlefield does, and says which heroes cannot walk to which enemy.
std::vector<std::string> unreachableEnemies(const BattlefieldData& bfd, Random& random) {
    std::vector<Combatant> units;
    units.reserve(bfd.enemies.size() + SQUAD_SIZE);
    const auto place = [&](Side side, Cell wanted) {
        // A new board for each unit, so that it sees the units placed so far. It is done with
        // before push_back, which changes the list it points into.
        const Board board(bfd, pointersTo(units));
        std::optional<Cell> cell = board.getAvailabledPos(wanted, {}, random);
        // The squad has to stand somewhere, so a hero may take a cell that is not joined, which
        // can then show up as a fault. An enemy without a cell is left out.
        if (!cell && side == Side::Player) cell = board.nearestFreeCell(wanted);
        if (cell) units.push_back(standing(side, *cell));
    };
    // Enemies go first: the first unit decides which part of the field counts as joined, and the
    // heroes then look for cells in that part.
    for (const StageEnemy& enemy : bfd.enemies) place(Side::Enemy, enemy.pos);
    for (int hero = 0; hero < SQUAD_SIZE; ++hero) place(Side::Player, bfd.playerPositions);

    std::vector<std::string> faults;
    const Board board(bfd, pointersTo(units));
    for (const Combatant& hero : units) {
        if (hero.style != Side::Player) continue;
        // Units do not count as obstacles here, or a hero behind his comrades would be reported as
        // cut off.
        const StepMap steps = board.stepsFrom(hero.pos, true);
        for (const Combatant& enemy : units) {
            if (enemy.style == Side::Enemy && !steps.reaches(enemy.pos)) {
                faults.push_back(fmt::format("{},{} to {},{}", hero.pos.x, hero.pos.y, enemy.pos.x, enemy.pos.y));
            }
        }
    }
    return faults;
}

TEST_F(GeneratorTest, OverThousandsOfFieldsTheSquadCanReachEveryEnemy) {
    constexpr int SEEDS_PER_POINT = 100;
    int fields = 0;
    for (const MapPoint& point : data.mapData) {
        if (!canGenerate(point, 1)) continue;
        for (int seed = 0; seed < SEEDS_PER_POINT; ++seed) {
            // The level runs from 1 to 10 with the seed: seed 0 gives 1, seed 19 gives 10.
            const BattlefieldData bfd = field(point, 1 + seed % 10, seed);
            ++fields;
            EXPECT_THAT(unreachableEnemies(bfd, random), testing::IsEmpty()) << point.id << " seed " << seed;
        }
    }
    // With 100 seeds to a point this asks for at least 20 points, so the test cannot pass by
    // skipping nearly all of them.
    EXPECT_GE(fields, 2000);
}

}  // namespace
}  // namespace gm
