// The game server's content, as this game reads it: events and the arena field build battlefields, house heroes
// are heroes of known careers, and recipes name items that the game knows.
#include "base/fields.h"
#include "base/json.h"
#include "battle/mgr_battlefield.h"
#include "common/pair_list.h"
#include "common/text_utils.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "support/game_test.h"

namespace gm {
namespace {

// The tests read the server's JSON files from disk and pass them through the game's own parsers
// and battlefield builder, so content that the game could not use fails here. The fixture first
// adds the server's items and careers to the game's tables, and later lookups of awards, equipment
// and recipes rely on that. Failure messages carry the id or name of the entry at fault. The path
// is relative, so the tests have to run from the directory that holds server/data.
const Path CONTENT = "server/data";

Value contentFile(std::string_view name) {
    const auto bytes = readFile(CONTENT / name);
    // A missing file ends in a message with its name instead of reading an empty optional.
    if (!bytes) fail("cannot read {}", name);
    return decodeJson(*bytes);
}

class ServerContentTest : public GameTest {
protected:
    /// The server's own items and careers, as the game adopts them from get_item and get_career.
    ServerContentTest() {
        // The decoded value stays in a local so that it outlives the loop over its record.
        const Value items = contentFile("items.json");
        for (const auto& [id, record] : items.asRecord()) {
            game().itemsData.add(ItemRecord::parse(id, Fields(record, "items.json: " + id)));
        }
        const Value careers = contentFile("careers.json");
        for (const auto& [id, record] : careers.asRecord()) {
            game().careerData.add(CareerRecord::parse(id, Fields(record, "careers.json: " + id)));
        }
    }
    GameManager& game() { return app().mgr_game; }
    void expectItem(std::string_view id, std::string_view where) {
        // The key is reduced to its base item first, so a bound key or one with effects passes
        // when the plain item is in the table. A miss is recorded with its place and the test goes
        // on, so one run can report several.
        EXPECT_TRUE(game().itemsData.contains(ItemKey(id).unbound().baseId())) << where << ": " << id;
    }
};

TEST_F(ServerContentTest, EveryEventBuildsABattlefieldAtItsLevelFromKnownCareersAndItems) {
    const Value events = contentFile("events.json");
    // Without this, an empty file would pass, as the loop would have nothing to check.
    ASSERT_FALSE(events.asList().empty());
    for (const Value& event : events.asList()) {
        const std::string id = event["id"].asText();
        const MapPoint point = MapPoint::parse(id, Fields(event, "events.json: " + id));
        for (const std::string& enemy : point.bf_enemy) EXPECT_TRUE(game().careerData.contains(enemy)) << id;
        // Careers come as one text with commas between them, and each part has to be known by
        // itself.
        for (const std::string& career : splitString(event["career"].toText(), ",")) {
            EXPECT_TRUE(game().careerData.contains(career)) << id << ": " << career;
        }
        for (const auto& [item, amount] : parseTable(event["awards"].toText()).entries) {
            expectItem(item, id);
            // An amount that is not a number counts as 0 and so fails as well.
            EXPECT_GT(amount.toNumber().value_or(0), 0) << id << ": " << item;
        }
        const int level = static_cast<int>(event["level"].asNumber());
        EXPECT_GE(level, 1) << id;
        EXPECT_LE(level, MAX_LEVEL) << id;
        const std::optional<BattlefieldData> field = genBattlefieldDataByData(app(), point, level);
        // The field is dereferenced next, so a failed build ends the test at this event.
        ASSERT_TRUE(field) << id;
        EXPECT_FALSE(field->enemies.empty()) << id;
    }
}

// A field without enemies has to come back as a battlefield with an empty list, not as a failed
// build.
TEST_F(ServerContentTest, TheArenaFieldBuildsWithoutMonstersOfItsOwn) {
    const Value record = contentFile("arena_field.json");
    const MapPoint point = MapPoint::parse("arena", Fields(record, "arena_field.json"));
    EXPECT_TRUE(point.bf_enemy.empty());
    const std::optional<BattlefieldData> field = genBattlefieldDataByData(app(), point, 1, 12345);
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->enemies.empty());
}

TEST_F(ServerContentTest, HouseHeroesAreSavedHeroesOfKnownCareersSkillsAndEquipment) {
    const Value houses = contentFile("houses.json");
    // Requires at least three houses, which also keeps the loop from passing on an empty file.
    ASSERT_GE(houses.asList().size(), 3u);
    for (const Value& house : houses.asList()) {
        const std::string name = house["gc_name"].asText();
        EXPECT_TRUE(name.starts_with("House: ")) << name;
        for (const Value& record : house["team"].asList()) {
            const RoleData hero = RoleData::parse(Fields(record, "houses.json: " + name));
            EXPECT_TRUE(game().careerData.contains(hero.id)) << name << ": " << hero.id;
            EXPECT_TRUE(hero.sid.has_value()) << name;
            for (const SkillEntry& skill : hero.skill) EXPECT_TRUE(game().skillData.contains(skill.id)) << skill.id;
            for (const auto& [slot, key] : hero.equipment) {
                expectItem(key.text(), name);
                // Gear may ask for the hero's level at most: a hero of level 4 may wear an item
                // that requires 4, but not one that requires 5.
                EXPECT_LE(game().itemsData.at(key.baseId()).level_require, hero.level) << name << ": " << key.text();
            }
        }
    }
}

TEST_F(ServerContentTest, TheArenaStoreSellsKnownEquipmentForBadgesAmongItAHat) {
    const Value stores = contentFile("recipes.json");
    const Value& recipes = stores["arena"];
    bool hasHat = false;
    for (const Value& recipe : recipes.asList()) {
        const std::string product = recipe["item_id"].asText();
        // Checked fatally because the record is fetched right after; an unknown product would
        // leave nothing to compare.
        ASSERT_TRUE(game().itemsData.contains(product)) << product;
        const ItemRecord& item = game().itemsData.at(product);
        EXPECT_EQ(item.category, "equipment") << product;
        hasHat = hasHat || item.style == "hat";
        const PairList materials = parseTable(recipe["material"].asText());
        // A badge amount that is zero or not a number fails, so no product can be had for other
        // materials alone.
        EXPECT_GT(materials["arena_badge"].toNumber().value_or(0), 0) << product;
        for (const auto& [material, amount] : materials.entries) expectItem(material, product);
    }
    // An empty store fails here too, because the flag is then never set.
    EXPECT_TRUE(hasHat);
}

}  // namespace
}  // namespace gm
