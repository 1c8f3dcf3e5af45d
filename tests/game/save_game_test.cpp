/*
 * Checks SaveGame, which reads and writes properties by name and stores them in the settings under
 * the key of their declaration. The declared type decides how a default text is turned into a
 * value and which getter gives an answer; a mismatch gives 0, an empty text or false. Most tests
 * write the defaults first, because tables can be edited in place only once they are stored. The
 * later tests cover what is built on top: map, battles, kills, squad and quests.
 */
#include "game/save_game.h"

#include "base/file.h"
#include "base/json.h"
#include "common/core_fixture.h"
#include "game/data/game_data.h"

namespace gm {
namespace {

// Makes the defaults callable from a test; the using lines inherit the constructors and lift
// writeDefaults into the public part.
class TestSave : public SaveGame {
public:
    using SaveGame::SaveGame;
    using SaveGame::writeDefaults;
};

// The key differs from the name on purpose, so a value stored under the wrong one of the two would
// be noticed.
void declare(GameData& data, std::string name, std::string type, std::string initial) {
    const Value record = Record{{"key", "k_" + name}, {"type", type}, {"default", initial}};
    data.basePropertiesData.add(SavePropertyDecl::parse(name, Fields(record, "test: " + name)));
}

class SaveGameTest : public CoreFixture {
protected:
    SaveGameTest() {
        declare(data, "coin", "number", "1000");
        declare(data, "name", "string", "Rowan");
        declare(data, "helmet_visible", "boolean", "TRUE");
        declare(data, "autobattle", "bool", "yes");
        declare(data, "bag", "table", "");
        declare(data, "unlocked_career", "string", "c_a|c_b");
        declare(data, "list", "table", "a|b");
        declare(data, "pairs", "table", "a:1|b");
        // A type that is not known; its default becomes 0 whatever the text says.
        declare(data, "odd", "colour", "red");
        for (const char* table : {"quest", "unlocked_map", "position", "footmark", "map_chest", "summary_battle",
                                  "kill_record", "squad", "recruit_level", "map_seed"}) {
            declare(data, table, "table", "");
        }
        declare(data, "summary_battle_won", "number", "0");
        declare(data, "summary_battle_failed", "number", "0");
        // One point says nothing about a lock and counts as open, the other starts locked.
        const Value points = Record{{"pt1", Record{}}, {"pt2", Record{{"is_locked", true}}}};
        for (const auto& [id, record] : points.asRecord()) data.mapData.add(MapPoint::parse(id, Fields(record, id)));
    }

    GameData data;
    TestSave save{settings, data};
};

TEST_F(SaveGameTest, DefaultsTakeTheTypeOfTheirDeclaration) {
    save.writeDefaults();
    struct Case {
        std::string name;
        Value stored;
    };
    // "pairs" mixes forms: "a:1" gives the key a, while the bare "b" is numbered among the parts
    // without a key and lands under "1", though it stands second. "TRUE" shows that case does not
    // matter, and "yes" is not taken as true.
    const std::vector<Case> cases = {
        {"coin", "1000"},  // numbers stay the text that they were declared as
        {"name", "Rowan"}, {"helmet_visible", true}, {"autobattle", false},
        {"bag", Record{}}, {"list", List{"a", "b"}}, {"pairs", Record{{"a", 1}, {"1", "b"}}},
        {"odd", 0},
    };
    for (const Case& test : cases) EXPECT_EQ(save.get(test.name), test.stored) << test.name;
    EXPECT_EQ(settings.get("k_coin"), Value("1000"));
    // The text becomes a number on reading.
    EXPECT_EQ(save.getInt("coin"), 1000);
}

TEST_F(SaveGameTest, ReadsEachTypeAndGivesNothingForAMismatch) {
    save.writeDefaults();
    save.set("bag", List{Record{{"id", "coin"}, {"amount", 1}}});
    struct Case {
        std::string name;
        double asInt;
        std::string asString;
        bool asBool;
    };
    const std::vector<Case> cases = {
        {"coin", 1000, "", false},  // "1000" is not a boolean, and coin is no string
        {"name", 0, "Rowan", false}, {"helmet_visible", 0, "", true},
        {"bag", 0, "", false},       {"undeclared", 0, "", false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(save.getInt(test.name), test.asInt) << test.name;
        EXPECT_EQ(save.getString(test.name), test.asString) << test.name;
        EXPECT_EQ(save.getBool(test.name), test.asBool) << test.name;
    }
    // Despite its name, getInt keeps fractions.
    save.set("coin", 12.5);
    EXPECT_EQ(save.getInt("coin"), 12.5);
}

TEST_F(SaveGameTest, TablesAreLiveOnlyWhenStored) {
    save.writeDefaults();
    // The default bag is an empty record; editList turns it into a list, and the change reaches
    // the save without a set().
    save.getTable("bag").editList().push_back(Record{{"id", "sword"}, {"amount", 1}});
    EXPECT_EQ(save.get("bag").asList().size(), 1u);

    // Neither an undeclared name nor a property of another type gives a table that is kept.
    save.getTable("undeclared").editRecord().set("a", 1);
    // The caller gets a table to write to in both cases, but it is a separate one, and the
    // declared coin keeps its text.
    save.getTable("coin").editRecord().set("a", 1);
    EXPECT_TRUE(save.get("undeclared").isAbsent());
    EXPECT_EQ(save.get("coin"), Value("1000"));
    // Storing under an undeclared name is dropped and does not throw.
    save.set("undeclared", 5);
    EXPECT_TRUE(settings.get("undeclared").isAbsent());
}

TEST_F(SaveGameTest, DefaultsAreWrittenOncePerSaveAndNotSaved) {
    // Sets up the settings before anything is stored, so the run below starts from a save without
    // a file.
    settings.init();
    save.writeDefaults();
    save.set("coin", 5);
    declare(data, "added_later", "number", "7");
    // The second call must do nothing at all: coin keeps its 5, and a property declared since the
    // first call gets no default.
    save.writeDefaults();
    EXPECT_EQ(save.getInt("coin"), 5);
    EXPECT_TRUE(save.get("added_later").isAbsent());
    // An absent property still reads as an empty table, so callers need no check of their own.
    EXPECT_EQ(save.getTable("added_later"), Value(Record{}));

    // Time alone must not write the file. Only after save() does it appear, and the short run
    // gives the write time to happen.
    run(2000);
    EXPECT_FALSE(std::filesystem::exists(folders.documents / "settings.jsn"));
    save.save();
    run(200);
    const Value onDisk = decodeJson(enc.fromNzText(readFile(folders.documents / "settings.jsn").value_or("")));
    EXPECT_EQ(onDisk["k_coin"], Value(5));
    EXPECT_EQ(onDisk["settings.inited"], Value(true));
}

TEST_F(SaveGameTest, KeepsTheMapAndTheDeeds) {
    save.writeDefaults();
    save.setPosition("pt2");
    save.setFootmark("pt2", 1700000000);
    save.setChestsTaken("pt2", 2);
    save.countBattle("pt2", true);
    save.countBattle("pt2", false);
    // A battle without a map point raises the total but leaves no entry by point: two are won in
    // all, one of them at pt2.
    save.countBattle("", true);
    save.countKills("m_rat", 3);
    save.countKills("m_rat", 2);
    save.setSquad({4, 2});

    EXPECT_EQ(save.position(), "pt2");
    EXPECT_EQ(save.footmark("pt2"), 1700000000);
    // A point never visited has no time at all, whereas chests not taken count as 0.
    EXPECT_EQ(save.footmark("pt1"), std::nullopt);
    EXPECT_EQ(save.chestsTaken("pt2"), 2);
    EXPECT_EQ(save.chestsTaken("pt1"), 0);
    EXPECT_EQ(save.battlesWon(), 2);
    EXPECT_EQ(save.getInt("summary_battle_failed"), 1);
    EXPECT_EQ(save.get("summary_battle")["pt2"], Value(Record{{"won", 1}, {"failed", 1}}));
    EXPECT_EQ(save.get("kill_record")["m_rat"], Value(5));
    EXPECT_EQ(save.squadSids(), (std::vector<int>{4, 2}));
    // A career without an entry recruits at level 1.
    EXPECT_EQ(save.recruitLevel("c_a"), 1);
    save.setRecruitLevel("c_a", 7);
    EXPECT_EQ(save.recruitLevel("c_a"), 7);

    // Before anything is unlocked the answer comes from the map data; unlocking is then kept in
    // the save and wins over it. A point that the map does not have throws, so ids must be valid
    // here.
    EXPECT_FALSE(save.isMapLocked("pt1"));
    EXPECT_TRUE(save.isMapLocked("pt2"));
    save.unlockMap("pt2");
    EXPECT_FALSE(save.isMapLocked("pt2"));
    EXPECT_THROW(save.isMapLocked("pt9"), Error);
}

TEST_F(SaveGameTest, ReadsQuestStatesFromTheBook) {
    save.writeDefaults();
    // The state may be a number or a text, as in "3". A number outside the known states, a record
    // without a state and a quest that is not in the book all read as QS_NOT_AVALIABLED.
    save.set("quest", Record{{"a", Record{{"state", 2}}},
                             {"b", Record{{"state", "3"}}},
                             {"c", Record{{"state", 9}}},
                             {"d", Record{{"data", Record{}}}}});
    for (const auto& [quest, state] : std::vector<std::pair<std::string, QuestState>>{{"a", QS_ACCEPTED_UNCOMPLETED},
                                                                                      {"b", QS_ACCEPTED_COMPLETED},
                                                                                      {"c", QS_NOT_AVALIABLED},
                                                                                      {"d", QS_NOT_AVALIABLED},
                                                                                      {"none", QS_NOT_AVALIABLED}}) {
        EXPECT_EQ(save.savedQuestState(quest), state) << quest;
    }
}

}  // namespace
}  // namespace gm
