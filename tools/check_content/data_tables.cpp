/*
 * Builds a GameData for the checks by reading each data file through Content and parsing its
 * records one at a time. Each file has an outer attempt around the read, and the record files have
 * an inner one around each parse, so a failure costs one file or one record and the rest still
 * load. Checks that look names up in the result therefore find just the records that parsed.
 */
#include "check_content/data_tables.h"

#include "check_content/content.h"

namespace gm {
namespace {

template <class T>
void loadTable(Content& content, const std::string& file, Table<T>& table) {
    content.attempt({file}, [&] {
        const Value records = content.read(file);
        if (!records.isRecord()) return content.report({file}, "holds no records by id");
        for (const auto& [id, record] : records.asRecord()) {
            // The place passed on names just the file; the id travels in the label of the Fields,
            // as in "dat/npc.jsn: guard".
            content.attempt({file}, [&] { table.add(T::parse(id, Fields(record, file + ": " + id))); });
        }
    });
}

template <class T>
void loadList(Content& content, const std::string& file, const std::function<void(T)>& keep) {
    content.attempt({file}, [&] {
        const Value records = content.read(file);
        for (const Fields& fields : recordsOf(records, file)) {
            content.attempt({file}, [&] { keep(T::parse(fields)); });
        }
    });
}

}  // namespace

GameData::Reader readerOf(Content& content) {
    // The reader holds a reference, so the Content must outlive it.
    return [&content](const std::string& path) { return content.read(path); };
}

GameData loadEachRecord(Content& content) {
    GameData data;
    loadTable(content, "dat/base_properties.jsn", data.basePropertiesData);
    loadTable(content, "dat/npc.jsn", data.npcData);
    loadTable(content, "dat/quest.jsn", data.questData);
    loadTable(content, "dat/career.jsn", data.careerData);
    loadTable(content, "dat/items.jsn", data.itemsData);
    loadTable(content, "dat/map.jsn", data.mapData);
    loadTable(content, "dat/skill.jsn", data.skillData);
    loadTable(content, "dat/buff.jsn", data.buffData);
    loadList<CraftRecipe>(content, "dat/craft.jsn",
                          [&](CraftRecipe recipe) { data.craftData.push_back(std::move(recipe)); });
    loadTable(content, "dat/battle_array.jsn", data.battleArrayData);
    loadTable(content, "dat/gear.jsn", data.gearData);
    loadTable(content, "dat/items_eff.jsn", data.itemEffData);
    // Must follow the load above. Ids are grouped by level, so two effects of level 2 end up
    // together under key 2.
    for (const ItemEffectRecord& effect : data.itemEffData) data.itemEffDistribution[effect.level].push_back(effect.id);
    content.attempt({"dat/endless.jsn"}, [&] {
        const Value waves = content.read("dat/endless.jsn");
        for (const Fields& fields : recordsOf(waves, "dat/endless.jsn")) {
            content.attempt({"dat/endless.jsn"},
                            [&] { data.endlessData[fields.text("stage")].push_back(EndlessWave::parse(fields)); });
        }
    });
    // One object rather than a set of records, so a failure anywhere in it leaves roleLooks as it
    // was constructed.
    content.attempt({"dat/role_looks.jsn"}, [&] {
        const Value looks = content.read("dat/role_looks.jsn");
        data.roleLooks = RoleLooks::parse(Fields(looks, "dat/role_looks.jsn"));
    });
    return data;
}

}  // namespace gm
