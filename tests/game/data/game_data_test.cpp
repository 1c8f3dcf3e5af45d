/*
 * Loads the whole set of game tables through a reader function and checks the records that come
 * out. Most tests take the shipped files and swap the content of a single one, so the other tables
 * stay real while one table is under control. Loading happens in the GameData constructor, so a
 * bad record shows itself there as an Error naming file, record and field. The later tests cover
 * values worked out from the tables: portals, turned formations and the choice of endless waves.
 */
#include "game/data/game_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/data_files.h"

namespace gm {
namespace {

using ::testing::HasSubstr;

// The lambda owns its DataFiles, so the reader stays usable after this function returns. "res" is
// relative, so the tests depend on the working directory.
GameData::Reader shipped() {
    return [files = DataFiles("res")](const std::string& path) { return files.requireObj(path); };
}

/// The shipped tables, with one file's content replaced.
GameData::Reader shippedWith(std::string file, Value content) {
    // Everything is captured by value because the reader outlives the arguments. The path must
    // match `file` exactly; with a misspelt one the shipped content would be read unnoticed.
    return [reader = shipped(), file = std::move(file), content = std::move(content)](const std::string& path) {
        return path == file ? content : reader(path);
    };
}

TEST(GameDataTest, TheShippedTablesLoad) {
    const GameData data(shipped());
    EXPECT_TRUE(data.itemsData.contains("coin"));
    EXPECT_TRUE(data.itemsData.contains("unknow"));
    EXPECT_TRUE(data.skillData.contains("punch"));
    EXPECT_TRUE(data.careerData.at("c_knight").upgrade.size() >= 4);
    EXPECT_FALSE(data.itemEffDistribution.empty());
}

TEST(GameDataTest, ErrorsNameFileRecordAndField) {
    struct Case {
        std::string file;
        Value content;
        std::string message;
    };
    // Records in a list have no id, so the error gives their position counted from one: the first
    // craft record is "[1]". Each message is only the part that must appear in the error text.
    const std::vector<Case> cases = {
        {"dat/items.jsn", Record{{"axe", Record{{"category", "equipment"}, {"max", "many"}}}},
         "dat/items.jsn: axe: max: expected a number"},
        {"dat/skill.jsn", Record{{"jab", Record{{"range", "1#"}}}}, "dat/skill.jsn: jab: range"},
        {"dat/map.jsn", Record{{"pt1", Record{{"coin_award", "min:3"}}}}, "dat/map.jsn: pt1: coin_award"},
        {"dat/career.jsn", Record{{"c_x", Record{{"is_elite_unused", true}, {"dead_clear", "often"}}}},
         "dat/career.jsn: c_x: dead_clear"},
        {"dat/craft.jsn", List{Record{{"material", "iron:2"}}}, "dat/craft.jsn[1]: item_id"},
        {"dat/battle_array.jsn", Record{{"line", Record{{"pos_b", "1"}}}}, "dat/battle_array.jsn: line: pos_b"},
        {"dat/npc.jsn", List{Value("smith")}, "dat/npc.jsn: expected records by id"},
    };
    for (const Case& test : cases) {
        try {
            // Building the object is the whole test: the constructor reads the tables and throws
            // on the malformed one.
            GameData data(shippedWith(test.file, test.content));
            ADD_FAILURE() << test.file << " loaded";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), HasSubstr(test.message));
        }
    }
}

TEST(GameDataTest, APortalWithoutADestinationIsKeptAsAWayBack) {
    // pt2 has the portal style but no `portal` field. It must load with an empty destination
    // rather than be dropped or refused.
    const Record map{{"pt1", Record{{"style", "tavern"}, {"tavern_id", "pt1"}}},
                     {"pt2", Record{{"style", "portal"}, {"tavern_id", "pt1"}}}};
    const GameData data(shippedWith("dat/map.jsn", map));
    ASSERT_NE(data.mapData.find("pt2"), nullptr);
    EXPECT_EQ(data.mapData.at("pt2").portal, "");
}

TEST(GameDataTest, FormationsHoldSevenOrientations) {
    const Value formations =
        Record{{"square", Record{{"pos_b", "1,0"}, {"pos_c", "0,1"}, {"pos_d", "1,1"}, {"pos_1_buff", "guard"}}}};
    const GameData data(shippedWith("dat/battle_array.jsn", formations));
    const BattleArrayRecord& square = data.battleArrayData.at("square");
    ASSERT_EQ(square.posList.size(), 7u);
    // The first orientation is the table's own: the offsets of pos_b, pos_c and pos_d, in that
    // order.
    EXPECT_EQ(square.posList[0], (BattleArrayRecord::Orientation{{{1, 0}, {0, 1}, {1, 1}}}));
    // A quarter turn sends (x, y) to (-y, x), so (1, 0) becomes (0, 1) and (1, 1) becomes (-1, 1).
    EXPECT_EQ(square.posList[1], (BattleArrayRecord::Orientation{{{0, 1}, {-1, 0}, {-1, 1}}}));
    EXPECT_EQ(square.posList[2], (BattleArrayRecord::Orientation{{{-1, 0}, {0, -1}, {-1, -1}}}));
    // A mirrored orientation sends (x, y) to (-y, -x). It covers the same cells as orientation 2,
    // but the first two change places, so the order of the cells matters.
    EXPECT_EQ(square.posList[4], (BattleArrayRecord::Orientation{{{0, -1}, {-1, 0}, {-1, -1}}}));
    // The field counts from one and the list from zero: pos_1_buff lands in buffs[0].
    EXPECT_EQ(square.buffs[0], "guard");
}

TEST(GameDataTest, EndlessWavesAreFoundByStageAndWave) {
    // The level ranges overlap on purpose: waves 2 and 3 fit both records.
    const Value waves = List{
        Record{{"stage", "pt9"},
               {"level_min", 1},
               {"level_max", 3},
               {"enemy", "m_rat|m_bat"},
               {"selection", "healAll:1|getBuff:might"}},
        Record{{"stage", "pt9"}, {"level_min", 2}, {"level_max", 6}, {"enemy", "m_wolf"}, {"boss", "m_king"}},
    };
    const GameData data(shippedWith("dat/endless.jsn", waves));
    struct Case {
        std::string stage;
        int wave;
        std::optional<std::string> firstEnemy;
    };
    // Wave 3 fits both records and the earlier one wins, giving m_rat. Wave 4 fits only the
    // second, wave 7 lies past both, and pt1 has no record here.
    for (const Case& test : std::vector<Case>{
             {"pt9", 1, "m_rat"}, {"pt9", 3, "m_rat"}, {"pt9", 4, "m_wolf"}, {"pt9", 7, {}}, {"pt1", 1, {}}}) {
        const EndlessWave* wave = data.findEndlessWave(test.stage, test.wave);
        // A null result becomes an empty optional, so found and missing waves share one
        // comparison.
        EXPECT_EQ(wave ? std::optional(wave->enemy.at(0)) : std::nullopt, test.firstEnemy) << test.stage << test.wave;
    }
    const EndlessWave& first = *data.findEndlessWave("pt9", 1);
    // The text "healAll:1|getBuff:might" becomes two choices in written order, each with a name
    // and a value.
    ASSERT_EQ(first.selection.size(), 2u);
    EXPECT_EQ(first.selection[1].name, "getBuff");
    EXPECT_EQ(first.selection[1].value, Value("might"));
}

}  // namespace
}  // namespace gm
