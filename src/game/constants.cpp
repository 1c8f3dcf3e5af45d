/*
 * Holds the tables behind the game-wide numbers and the small lookups that read them. Levels,
 * qualities and states count from 1, so a lookup subtracts 1 to index its table and first deals
 * with numbers outside it. What comes back then differs by function: the nearest entry, a neutral
 * value, an empty result, or an exception for a button count. The functions keep no state, so the
 * order of calls does not matter.
 */
#include "game/constants.h"

#include <algorithm>
#include <cstdlib>

#include "base/error.h"

namespace gm {
namespace {

constexpr std::array<Color, MAX_QUALITY> QUALITY_COLORS = {
    {{1, 1, 1, 1}, {0.5, 1, 0.5, 1}, {0.5, 0.5, 1, 1}, {1, 0.5, 1, 1}, {1, 1, 0.2, 1}}};

// Up to six buttons fit on the low row; from seven on, the first buttons go to the high row, 68
// units further from zero.
constexpr double LOW_ROW = -42, HIGH_ROW = -110;

/// A row of buttons, centred.
std::vector<Point> row(std::initializer_list<double> xs, double y) {
    std::vector<Point> points;
    for (const double x : xs) points.push_back({x, y});
    return points;
}

std::vector<Point> joined(std::vector<Point> first, const std::vector<Point>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

constexpr Color WHITE{1, 1, 1, 1};

// Higher weights stand first among an item's properties.
constexpr std::array<PropertyStyle, 24> PROPERTY_STYLES = {{
    {"name", "", WHITE},
    {"desc", "", {0.7, 0.7, 0.7, 1}},
    {"exp", "icon_exp", {1, 1, 0.3, 1}, 0, false, true},
    {"max_hp", "icon_hp", {1, 0.5, 0.5, 1}, 97, false, true},
    {"hp", "icon_hp", {1, 0.5, 0.5, 1}, 0, false, true},
    {"speed", "icon_speed", {0.7, 0.7, 1, 1}, 95, false, true},
    {"move", "icon_move_speed", {1, 0.5, 0, 1}, 96, false, true},
    {"phy_dmg", "icon_melee_damage", {1, 1, 0.8, 1}, 100, false, true},
    {"phy_dmg_max", "icon_melee_damage", {1, 1, 0.8, 1}, 99, false, true},
    {"spl_dmg", "icon_magic_damage", {0.5, 1, 0.5, 1}, 98, false, true},
    {"threat", "icon_threat", {1, 0.4, 0.4, 1}, 92, false, true},
    {"skill_threat", "icon_skill_threat", {1, 0.4, 1, 1}, 91, true, true},
    {"phy_def", "icon_defence", {0.8, 0.8, 1, 1}, 90, true, true},
    {"spl_def", "icon_spell_resistant", {0.5, 0.8, 0.8, 1}, 89, true, true},
    {"dodge_rate", "icon_dodge", {1, 0.8, 0.6, 1}, 88, true, true},
    {"parry_rate", "icon_parry", {1, 0.4, 0.1, 1}, 87, true, true},
    {"critical_rate", "icon_critical", WHITE, 86, true, true},
    {"str", "icon_str", {0.8, 0.4, 0.4, 1}, 95, false, true},
    {"int", "icon_int", {0.6, 0.3, 0.8, 1}, 94, false, true},
    {"agi", "icon_agi", {0.8, 0.8, 0.4, 1}, 93, false, true},
    // The further properties that items, effects, elixirs and growth can name.
    {"max_mp", "icon_magic_damage", {0.5, 0.6, 1, 1}},
    {"max_ap", "icon_speed", {0.9, 0.9, 0.6, 1}},
    {"level", "icon_exp", {1, 1, 0.3, 1}},
    {"upgrade_point", "icon_exp", {1, 1, 0.3, 1}},
}};

// Entry level - 1 is the cost of leaving that level: 220 for level 1, 4850 for level 19. The
// closing 0 belongs to level 20, which has no next level. A larger MAX_LEVEL would still compile
// and give the added levels a cost of 0, so extend the list with it.
constexpr std::array<int, MAX_LEVEL> UPGRADE_EXP = {220,  268,  326,  397,  484,  590,  719,  877,  1069, 1304,
                                                    1590, 1939, 2365, 2885, 3519, 4293, 4550, 4700, 4850, 0};

// The seventeenth entry is the 1 that FULL_STRENGTH_LEVEL in the header points to; inserting or
// removing an entry before it means changing that constant too.
constexpr std::array<double, 21> MONSTER_WEAKEN_CONST = {0.65, 0.68,  0.7,  0.75, 0.76, 0.77,  0.78,
                                                         0.79, 0.8,   0.81, 0.82, 0.85, 0.875, 0.9,
                                                         0.95, 0.975, 1,    1.05, 1.1,  1.15,  1.175};

/// Five levels of equipment share a tier of effects: 1 to 5, 6 to 10 and so on.
constexpr int LEVELS_PER_TIER = 5;

// Names stand in the order of the enumerators, which number from 1. No check ties the two
// together, so a state added in the middle of the enum has to be added at the same place here, or
// the later states get a neighbour's name.
constexpr std::array<std::string_view, 16> SECONDARY_STATE_NAMES = {"PS_S_IDLE",
                                                                    "PS_S_AUTO_START",
                                                                    "PS_S_SELECTED",
                                                                    "PS_S_MOVE_SELECTED",
                                                                    "PS_S_MOVE",
                                                                    "PS_S_ACTION_SELECT",
                                                                    "PS_S_ACTION_CHOOSE_TARGET",
                                                                    "PS_S_ACTION_CONFIRM",
                                                                    "PS_S_ACTION",
                                                                    "PS_S_ACTION_PRE",
                                                                    "PS_S_ACTION_ATTACK",
                                                                    "PS_S_ACTION_ATTACK_TRAJ",
                                                                    "PS_S_ACTION_ATTACK_END",
                                                                    "PS_S_BEFORE_RESPONSE",
                                                                    "PS_S_RESPONSE",
                                                                    "PS_S_FINISHED"};
constexpr std::array<std::string_view, 5> MAIN_STATE_NAMES = {"PS_M_IDLE", "PS_M_ACTIVED", "PS_M_RESPONSED",
                                                              "PS_M_ENDED", "PS_M_DEAD"};
constexpr std::array<std::string_view, 12> BATTLE_STATE_NAMES = {"S_BEFORE_BATTLE",
                                                                 "S_BATTLE_BEGAN",
                                                                 "S_ROUND_BEGAN",
                                                                 "S_ROLE_ACTION_BEFORE_BEGIN",
                                                                 "S_ROLE_ACTION_BEGAN",
                                                                 "S_ROLE_ACTION_PROGRESS",
                                                                 "S_ROLE_ACTION_ENDED",
                                                                 "S_BEFORE_ROUND_ENDED",
                                                                 "S_ROUND_ENDED",
                                                                 "S_BATTLE_FINISHED_WIN",
                                                                 "S_BATTLE_FINISHED_FAILED",
                                                                 "S_ADJUST"};

template <std::size_t N>
std::string_view nameAt(const std::array<std::string_view, N>& names, int number) {
    // The bounds are tested before 1 is subtracted: with 16 names, 1 gives names[0], 16 gives
    // names[15], and 0 or 17 gives an empty view.
    return number >= 1 && number <= static_cast<int>(N) ? names[number - 1] : std::string_view();
}

}  // namespace

Color itemQualityColor(int quality) {
    return QUALITY_COLORS[std::clamp(quality, 1, MAX_QUALITY) - 1];
}

std::vector<Point> skillButtonPositions(int count) {
    switch (count) {
        case 1: return row({0}, LOW_ROW);
        case 2: return row({-34, 34}, LOW_ROW);
        case 3: return row({-68, 0, 68}, LOW_ROW);
        case 4: return row({-90, -30, 30, 90}, LOW_ROW);
        case 5: return row({-112, -56, 0, 56, 112}, LOW_ROW);
        case 6: return row({-135, -81, -27, 27, 81, 135}, LOW_ROW);
        // Seven buttons split into three above and four below, so button 4 is the leftmost of the
        // low row, at x -90.
        case 7: return joined(row({-68, 0, 68}, HIGH_ROW), row({-90, -30, 30, 90}, LOW_ROW));
        case 8: return joined(row({-90, -30, 30, 90}, HIGH_ROW), row({-90, -30, 30, 90}, LOW_ROW));
        case 9: return joined(row({-90, -30, 30, 90}, HIGH_ROW), row({-112, -56, 0, 56, 112}, LOW_ROW));
        case 10: return joined(row({-112, -56, 0, 56, 112}, HIGH_ROW), row({-112, -56, 0, 56, 112}, LOW_ROW));
        default: fail("there is no layout for {} skill buttons", count);
    }
}

const PropertyStyle& propertyStyle(std::string_view name) {
    // Static, because the function returns a reference that must outlive the call. Its name is
    // empty, so a caller that needs the name of an unlisted property must keep the one it asked
    // for.
    static constexpr PropertyStyle PLAIN{"", "", WHITE};
    const auto style = std::ranges::find(PROPERTY_STYLES, name, &PropertyStyle::name);
    return style == PROPERTY_STYLES.end() ? PLAIN : *style;
}

int upgradeExp(int level) {
    return level >= 1 && level <= MAX_LEVEL ? UPGRADE_EXP[level - 1] : 0;
}

double monsterWeakenConst(int level) {
    return level >= 1 && level <= static_cast<int>(MONSTER_WEAKEN_CONST.size()) ? MONSTER_WEAKEN_CONST[level - 1] : 1;
}

std::optional<int> itemEffLevel(int levelRequire) {
    if (levelRequire < 1 || levelRequire > MAX_LEVEL) return {};
    // Subtracting 1 first keeps the last level of a tier inside it: 5 gives 4 / 5 + 1 = 1, 6 gives
    // 2 and 20 gives 4.
    return (levelRequire - 1) / LEVELS_PER_TIER + 1;
}

// Walks outward ring by ring, a ring being the cells whose steps across and down add up to the
// same distance. Obstacles and the field's edges play no part here. A ring has 4 * distance cells,
// so a move of 2 gives 4 + 8 = 12 offsets; 0 or less gives none.
std::vector<Cell> moveRange(int move) {
    std::vector<Cell> cells;
    for (int distance = 1; distance <= move; ++distance) {
        for (int x = -distance; x <= distance; ++x) {
            const int y = distance - std::abs(x);
            cells.push_back({x, -y});
            // At the ring's left and right tips y is 0 and both pushes would name the same cell,
            // so the second is skipped.
            if (y != 0) cells.push_back({x, y});
        }
    }
    return cells;
}

std::string_view stateName(SecondaryState state) {
    return nameAt(SECONDARY_STATE_NAMES, state);
}

std::string_view stateName(MainState state) {
    return nameAt(MAIN_STATE_NAMES, state);
}

std::string_view stateName(BattleState state) {
    return nameAt(BATTLE_STATE_NAMES, state);
}

std::optional<SecondaryState> secondaryStateNamed(std::string_view name) {
    const auto found = std::ranges::find(SECONDARY_STATE_NAMES, name);
    if (found == SECONDARY_STATE_NAMES.end()) return {};
    // The reverse of nameAt: "PS_S_MOVE" stands at index 4 and becomes 5, the enumerator's number.
    return static_cast<SecondaryState>(found - SECONDARY_STATE_NAMES.begin() + 1);
}

}  // namespace gm
