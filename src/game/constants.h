// The game-wide numbers: presentation, balance, economy and the numbered states.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/cell.h"
#include "platform/display/geometry.h"

namespace gm {

// Presentation

inline constexpr double POPUP_BACKGROUND_ALPHA = 0.5;
inline constexpr double ROLE_SCALE = 0.9;
inline constexpr double STAGE_ROLE_OFFY = 9;
inline constexpr double TALK_INTERVAL = 15;

inline constexpr int MAX_QUALITY = 5;
/// The colour of an item's name. Qualities outside 1 to 5 take the nearest.
Color itemQualityColor(int quality);

inline constexpr int MAX_SKILL_BUTTONS = 10;
/// Where that many action buttons stand, in button order. Throws unless the count is 1 to 10.
std::vector<Point> skillButtonPositions(int count);

/// The rows of a hero's property sheet.
inline constexpr std::array<std::string_view, 16> PROPERTIES_SORT = {
    "exp", "hp",     "speed",        "move",    "phy_dmg", "spl_dmg",    "str",        "int",
    "agi", "threat", "skill_threat", "phy_def", "spl_def", "dodge_rate", "parry_rate", "critical_rate"};

inline constexpr double PROPERTY_FONT_SIZE = 13;

struct PropertyStyle {
    std::string_view name;
    std::string_view icon;  ///< A frame of the icon sheet; empty for the text rows.
    Color title_color;
    int sort = 0;              ///< Higher stands first among an item's properties.
    bool percent = false;      ///< Shown with "%" and kept to two decimals.
    bool role_detail = false;  ///< Has a row on the property sheet.
};

/// A name that is not listed gets a plain style, so that whatever a server item carries can be shown.
const PropertyStyle& propertyStyle(std::string_view name);

// Balance

inline constexpr int MAX_LEVEL = 20;
inline constexpr int TEAM_MEMBER_COUNT = 4;
inline constexpr double ROLE_MOVE_SPEED = 0.085;  ///< Cells a frame.
inline constexpr double ROLE_FINISH_WAIT = 300;
inline constexpr double MAX_DAMAGE_OF_HP = 0.66;
inline constexpr double LEVEL_SUPPRESS_TIMES = 0.02;
inline constexpr int EXPADD_SKILL = 5;
inline constexpr int EXPADD_ASSAULT = 1;
inline constexpr int EXPADD_KILL = 20;
inline constexpr int EXPADD_HEAL = 2;
inline constexpr int EXPADD_LEVEL_COMPLETE = 30;
inline constexpr double MONSTER_DROP_RATE = 0.35;
inline constexpr int ITEMAWARD_KILLED_RATE = 4;
inline constexpr int MONSTER_EQUIP_RATE = 60;
inline constexpr int MONSTER_EQUIPMENT_ADD_EFF_RATE = 60;
inline constexpr int AWARD_PLUS_RATE = 30;
inline constexpr int CHARACTER_ELIXIR_MAX_USE = 10;

/// The experience needed to leave a level; 0 from MAX_LEVEL on.
int upgradeExp(int level);

/// The factor on enemies' strength at a battlefield level; 1 outside the table.
double monsterWeakenConst(int level);
/// The level whose factor is 1, at which arena battles are fought.
inline constexpr int FULL_STRENGTH_LEVEL = 17;

/// The tier of the effects that an item of that level can get; none outside 1 to MAX_LEVEL.
std::optional<int> itemEffLevel(int levelRequire);

/// Every offset that a unit with that move value could reach, its own cell excepted, the farthest last.
std::vector<Cell> moveRange(int move);

/// Counter-clockwise from up.
inline constexpr std::array<Cell, 8> NEAR_LIST = {
    {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}}};

// Economy

inline constexpr double ITEM_SELL_PERCENT = 0.257;
inline constexpr double CRAFT_PRICE_DISCOUNT = 0.1;
inline constexpr int ITEM_MAX_SALE_PRICE = 99999;

inline constexpr std::string_view GM_COUNTRY = "AQ";

// States. They are plain numbers because state machines, scripts and the save hold them as such.

enum SecondaryState : int {
    PS_S_IDLE = 1,
    PS_S_AUTO_START,
    PS_S_SELECTED,
    PS_S_MOVE_SELECTED,
    PS_S_MOVE,
    PS_S_ACTION_SELECT,
    PS_S_ACTION_CHOOSE_TARGET,
    PS_S_ACTION_CONFIRM,
    PS_S_ACTION,
    PS_S_ACTION_PRE,
    PS_S_ACTION_ATTACK,
    PS_S_ACTION_ATTACK_TRAJ,
    PS_S_ACTION_ATTACK_END,
    PS_S_BEFORE_RESPONSE,
    PS_S_RESPONSE,
    PS_S_FINISHED
};

enum MainState : int { PS_M_IDLE = 1, PS_M_ACTIVED, PS_M_RESPONSED, PS_M_ENDED, PS_M_DEAD };

enum BattleState : int {
    S_BEFORE_BATTLE = 1,
    S_BATTLE_BEGAN,
    S_ROUND_BEGAN,
    S_ROLE_ACTION_BEFORE_BEGIN,
    S_ROLE_ACTION_BEGAN,
    S_ROLE_ACTION_PROGRESS,
    S_ROLE_ACTION_ENDED,
    S_BEFORE_ROUND_ENDED,
    S_ROUND_ENDED,
    S_BATTLE_FINISHED_WIN,
    S_BATTLE_FINISHED_FAILED,
    S_ADJUST
};

enum QuestState : int { QS_NOT_AVALIABLED = 1, QS_ACCEPTED_UNCOMPLETED, QS_ACCEPTED_COMPLETED };

/// The enumerator's own name; "" for a number that is no state.
std::string_view stateName(SecondaryState state);
std::string_view stateName(MainState state);
std::string_view stateName(BattleState state);
std::optional<SecondaryState> secondaryStateNamed(std::string_view name);

}  // namespace gm
