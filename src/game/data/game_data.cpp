/*
 * Fills the data tables by pulling each file through the reader that the caller supplies and
 * handing its records to the parser of their type. Files come in two shapes, records keyed by id
 * and plain lists, with a template for each. An exception from the reader or a parser leaves the
 * constructor, so no half-filled object survives.
 */
#include "game/data/game_data.h"

#include <fmt/format.h>

namespace gm {
namespace {

/// A file that maps ids to records.
template <class T>
void readTable(const GameData::Reader& read, const std::string& file, Table<T>& table) {
    const Value content = read(file);
    if (!content.isRecord()) fail("{}: expected records by id, found {}", file, content.kindName());
    // The file and id go along with the fields so that a rejected value can be traced to its
    // record.
    for (const auto& [id, record] : content.asRecord()) table.add(T::parse(id, Fields(record, file + ": " + id)));
}

/// A file that lists records.
template <class T>
std::vector<T> readList(const GameData::Reader& read, const std::string& file) {
    std::vector<T> records;
    const Value content = read(file);
    for (const Fields& fields : recordsOf(content, file)) records.push_back(T::parse(fields));
    return records;
}

}  // namespace

GameData::GameData(const Reader& read) {
    readTable(read, "dat/base_properties.jsn", basePropertiesData);
    readTable(read, "dat/npc.jsn", npcData);
    readTable(read, "dat/quest.jsn", questData);
    readTable(read, "dat/career.jsn", careerData);
    readTable(read, "dat/items.jsn", itemsData);
    readTable(read, "dat/map.jsn", mapData);
    readTable(read, "dat/skill.jsn", skillData);
    readTable(read, "dat/buff.jsn", buffData);
    craftData = readList<CraftRecipe>(read, "dat/craft.jsn");
    readTable(read, "dat/battle_array.jsn", battleArrayData);
    readTable(read, "dat/gear.jsn", gearData);
    readTable(read, "dat/items_eff.jsn", itemEffData);
    // Needs itemEffData to be filled already. An effect of level 2 is listed under 2, and a tier
    // without effects gets no entry.
    for (const ItemEffectRecord& effect : itemEffData) itemEffDistribution[effect.level].push_back(effect.id);

    const std::string endlessFile = "dat/endless.jsn";
    const Value endless = read(endlessFile);
    for (const Fields& fields : recordsOf(endless, endlessFile)) {
        // Several records may share a stage. They keep their file order, which findEndlessWave
        // relies on.
        endlessData[fields.text("stage")].push_back(EndlessWave::parse(fields));
    }
    const std::string looksFile = "dat/role_looks.jsn";
    const Value looks = read(looksFile);
    roleLooks = RoleLooks::parse(Fields(looks, looksFile));
}

const EndlessWave* GameData::findEndlessWave(std::string_view mapId, int wave) const {
    const auto waves = endlessData.find(mapId);
    if (waves == endlessData.end()) return nullptr;
    for (const EndlessWave& entry : waves->second) {
        // Where ranges overlap, the earlier record wins: with 1 to 5 before 5 to 10, wave 5 gives
        // the first. The pointer leads into endlessData and lasts only as long as that entry stays
        // in place.
        if (entry.min <= wave && wave <= entry.max) return &entry;
    }
    return nullptr;
}

}  // namespace gm
