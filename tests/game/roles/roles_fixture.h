// Small data tables and an in-memory save, for the rules of heroes and enemies.
#pragma once

#include "base/json.h"
#include "base/random.h"
#include "common/core_fixture.h"
#include "game/data/game_data.h"
#include "game/items/item_catalog.h"
#include "game/roles/role_formulas.h"
#include "game/roles/roster.h"
#include "game/save_game.h"

namespace gm {

// Members are built in the order of their declaration, and the roster is handed all the others, so
// it must stay last. The constructor body runs after that: the catalog and the roster are made
// over empty tables and must see records that are added later.
class RolesFixture : public CoreFixture {
protected:
    RolesFixture() {
        // The save keeps a value only under a declared name, so a test that stores a new property
        // must declare it here first.
        for (const char* table : {"team", "squad", "graveyard", "recruit_list", "recruit_level", "bag"}) {
            declare(table, "table");
        }
        declare("unlocked_career", "string");
        declare("role_serial", "number");
        addSkill(R"({"id": "punch", "icon": "skill_punch", "style": "dmg"})");
    }

    void declare(const std::string& name, const std::string& type) {
        const Value record = Record{{"key", name}, {"type", type}, {"default", ""}};
        data.basePropertiesData.add(SavePropertyDecl::parse(name, Fields(record, name)));
    }
    /// A career record as "dat/career.jsn" holds it.
    const CareerRecord& addCareer(std::string_view json) {
        // The id is read from the record itself, because parsing a career throws when the two
        // differ.
        const Value record = decodeJson(json);
        return data.careerData.add(CareerRecord::parse(record["id"].asText(), Fields(record, "career")));
    }
    void addSkill(std::string_view json) {
        const Value record = decodeJson(json);
        data.skillData.add(SkillRecord::parse(record["id"].asText(), Fields(record, "skill")));
    }
    void addItem(std::string_view json) {
        const Value record = decodeJson(json);
        data.itemsData.add(ItemRecord::parse(record["id"].asText(), Fields(record, "item")));
    }
    /// A hired hero of that career, as the recruit overlay makes one.
    int hire(std::string_view careerId, int level = 1) {
        RoleData hero = data.careerData.at(careerId);
        // A career record becomes a hero by naming itself as its career. The level is set
        // directly, without experience or upgrade points.
        hero.career = hero.id;
        hero.level = level;
        hero.name = NameRecord{"m", 1, 1};
        return roster.addToTeam(std::move(hero));
    }

    GameData data;
    ItemCatalog items{data};
    SaveGame save{settings, data};
    // A fixed seed starts each test on the same stream.
    Random random{7};
    Roster roster{save, data, items, random, Value("2.1")};
};

}  // namespace gm
