// Data for the battle rules: the shipped tables, and records written as the data files write them.
#pragma once

#include <gtest/gtest.h>

#include "base/json.h"
#include "battle/rules/board.h"
#include "common/data_files.h"
#include "game/data/game_data.h"

namespace gm {

/// The shipped tables, read once for all tests.
inline const GameData& shippedData() {
    static const GameData data([files = DataFiles("res")](const std::string& path) { return files.requireObj(path); });
    return data;
}

/// A record of the map table, written as "dat/map.jsn" writes it.
inline MapPoint mapPoint(std::string_view json) {
    const Value record = decodeJson(json);
    return MapPoint::parse(record["id"].toText(), Fields(record, "map point"));
}

inline const SkillRecord& addSkill(GameData& data, std::string_view json) {
    const Value record = decodeJson(json);
    return data.skillData.add(SkillRecord::parse(record["id"].asText(), Fields(record, "skill")));
}

/// A field of that size, walkable where the picture shows "." and blocked where it shows "#", row by row.
inline BattlefieldData openField(int w, int h, std::string_view picture = "") {
    BattlefieldData bfd;
    bfd.w = w;
    bfd.h = h;
    bfd.map = {Grid<int>(w, h, 1), Grid<int>(w, h)};
    bfd.path = Grid<int>(w, h, 1);
    for (std::size_t i = 0, cell = 0; i < picture.size(); ++i) {
        if (picture[i] != '.' && picture[i] != '#') continue;
        bfd.path[{static_cast<int>(cell % w) + 1, static_cast<int>(cell / w) + 1}] = picture[i] == '.';
        ++cell;
    }
    return bfd;
}

/// A unit of that side on that cell, with full health of 100.
inline Combatant standing(Side side, Cell cell, std::string sid = "") {
    Combatant unit;
    unit.style = side;
    unit.pos = cell;
    unit.sid = std::move(sid);
    unit.roleData.stats.set("max_hp", 100);
    unit.roleData.stats.set("hp", 100);
    return unit;
}

inline std::vector<const Combatant*> pointersTo(const std::vector<Combatant>& units) {
    std::vector<const Combatant*> pointers;
    for (const Combatant& unit : units) pointers.push_back(&unit);
    return pointers;
}

}  // namespace gm
