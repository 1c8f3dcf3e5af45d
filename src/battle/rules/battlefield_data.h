// The battlefield data record, "bfd": everything that a battle or a stage visit starts from.
#pragma once

#include "battle/rules/grid.h"
#include "game/data/map_point.h"
#include "game/roles/role_data.h"

namespace gm {

inline constexpr int TERRAIN_LAYER = 1;
inline constexpr int OBJECT_LAYER = 2;

/// The scripts of a battle, as texts or as lines.
template <class Script>
struct BattleScripts {
    Script before_init_script, init, role_ended, round_ended, finished, enemy_killed;
};

struct StageEnemy {
    RoleData roleData;
    Cell pos;  ///< Where it wants to stand; enemies that share a cell are spread when they are placed.
};

struct StageNpc {
    std::string id;
    Cell pos;
    std::string dir;  ///< "left", "right" or "".
};

struct BattlefieldData {
    /// In the object layer. Only values above 0 are drawn.
    static constexpr int NO_OBJECT = 0, CLEARED = -1;

    std::string id;     ///< The map point; "" for events and the arena.
    std::string title;  ///< A language key.
    int level = 1;      ///< Of the enemies, and of their strength factor.
    int levelOrg = 1;   ///< Of random drops. It starts as `level`; callers overwrite it.
    std::int64_t seed = 0;
    std::string ver;
    std::string bgm, bg;
    bool allow_item_use = false;
    int battle_style = 1;
    int chestAmount = 0, chestAmountMax = 0;
    std::vector<ItemAmount> award;  ///< Granted on a win; callers may append.
    std::optional<ExtendUi> extend_ui;
    BattleScripts<std::string> script;

    Record layout;
    std::vector<Tile> unit;  ///< The tile set.
    std::vector<int> terrain_water, terrain_obstacle;
    int w = 0, h = 0;
    double itemWidth = 0, itemHeight = 0;
    std::array<Grid<int>, 2> map;  ///< Tile ids; see layer.
    Grid<int> path;                ///< 1 where a unit can walk, else 0.
    Cell startPos, centerPos, finishPos;

    Names enemy;  ///< The careers that enemies are drawn from, with "*" before an elite.
    int enemy_amount = 0;
    std::vector<StageEnemy> enemies;
    Cell playerPositions;
    std::vector<StageNpc> npc;

    /// Throws unless it is TERRAIN_LAYER or OBJECT_LAYER.
    Grid<int>& layer(int number);
    const Grid<int>& layer(int number) const;
    /// An empty tile for an id that the tile set does not describe.
    const Tile& tile(int tileId) const;

    bool isWalkable(Cell cell) const { return path.valueOr(cell, 0) == 1; }
    bool isWater(Cell cell) const;
};

}  // namespace gm
