/*
 * Looks up a field's layers and tiles by numbers that count from 1, shifting them to indexes from
 * 0; a wrong layer number throws, while an unknown tile id or a cell outside gets a harmless
 * answer.
 */
#include "battle/rules/battlefield_data.h"

#include <algorithm>

namespace gm {

Grid<int>& BattlefieldData::layer(int number) {
    return const_cast<Grid<int>&>(std::as_const(*this).layer(number));
}

const Grid<int>& BattlefieldData::layer(int number) const {
    if (number != TERRAIN_LAYER && number != OBJECT_LAYER) fail("the battlefield has no layer {}", number);
    return map[number - 1];
}

const Tile& BattlefieldData::tile(int tileId) const {
    // Static, because callers get a reference that must outlive the call.
    static const Tile NO_TILE;
    if (tileId < 1 || tileId > static_cast<int>(unit.size())) return NO_TILE;
    return unit[tileId - 1];
}

bool BattlefieldData::isWater(Cell cell) const {
    const Grid<int>& terrain = layer(TERRAIN_LAYER);
    return terrain.contains(cell) && std::ranges::find(terrain_water, terrain[cell]) != terrain_water.end();
}

}  // namespace gm
