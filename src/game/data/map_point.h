// A point of the world map and the recipe of its battlefield. Event stages and the arena have the same shape.
#pragma once

#include <cstdint>

#include "game/data/field_forms.h"

namespace gm {

/// A frame of the icon sheet or an animation of the common sprite data; neither for a gap in the tile set.
struct Tile {
    std::string img, spr;
};

struct StageSize {
    int w = 0, h = 0;       ///< In cells.
    double ext = 0;         ///< Growth in percent.
    double iw = 0, ih = 0;  ///< One cell, in content units.
};

/// A layout that the battle scene adds to its own.
struct ExtendUi {
    std::string tui, parent;
    double x = 0, y = 0;
};

struct MapPoint {
    static constexpr std::int64_t FRESH_SEED = -1;

    std::string id;
    std::string style;  ///< "battle", "tavern", "stage", "portal"; anything else only informs.

    // On the world map
    std::string map_tui, tavern_id, tavern_tui;
    std::string up, down, left, right;
    std::string portal;  ///< Where a portal leads; "" for one that leads back.
    bool is_transit_point = false;
    bool is_locked = false;
    bool can_repeat = false;
    double remain = 0;  ///< Seconds of rest before the battle can be fought again.
    int teammate_count_require = 0;
    int emblem = 0;  ///< The chests that the point yields in all.

    // The battlefield
    bool auto_gen = false;
    std::int64_t seed = FRESH_SEED;
    std::string bgm, bg;
    StageSize stage_size;
    Record stage_layout;           ///< Switches and positions, some under names that the data makes up.
    std::vector<Tile> stage_unit;  ///< Tile ids are positions in it, from 1.
    std::vector<int> stage_terrain_land, stage_terrain_water, stage_obstacle;
    std::map<int, std::vector<int>> stage_terrain_land_decorate;  ///< Rows that have land tiles of their own.
    std::optional<int> stage_terrain_bridge;
    Names stage_npc;

    // The battle
    Names bf_enemy;
    std::optional<Range> bf_enemy_amount;
    bool is_elite = false;
    bool allow_item_use = false;
    bool allow_auto = false;
    std::optional<Range> coin_award;
    Amounts item_award;  ///< Item id to its chance in percent.
    std::optional<ExtendUi> extend_ui;
    std::string before_init_script, init_script, role_ended_script, round_ended_script, finished_script,
        enemy_killed_script;

    static MapPoint parse(std::string id, const Fields& fields);
};

}  // namespace gm
