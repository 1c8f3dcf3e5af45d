// What battles are made of: skills, buffs, gears, formations and endless waves.
#pragma once

#include <array>

#include "game/data/field_forms.h"
#include "platform/display/geometry.h"

namespace gm {

/// The attack of a role that has no other.
inline constexpr std::string_view FALLBACK_SKILL = "punch";

/// Sides are seen from the caster.
struct TargetStyle {
    bool friends = false, enemies = false, blank = false;

    bool isOnlyBlank() const { return blank && !friends && !enemies; }
};

/// An animation or a sound for each phase of a cast; "" for none.
struct CastPhases {
    std::string pre, attack, attack_end, target;
};

struct Projectile {
    std::string img;  ///< A frame of the icon sheet, or else
    std::string spr;  ///< an animation of the common sprite data.
    double offx = 0, offy = 0;
    bool rotate = false;
    double rotate_angle = 25;
    double time = 50;
    double height = 1;
};

struct SkillEffect {
    std::string ani;
    std::optional<double> x, y, rx, ry;
    bool isBack = false;
};

struct HpCondition {
    std::string condition;  ///< "less" is the one that counts.
    double per = 0;
};

struct SkillRecord {
    std::string id;
    std::string icon;
    std::string style;       ///< "dmg", "heal" or "buff".
    std::string attribute;   ///< "sun", "moon", "star" or "".
    std::string move_style;  ///< "jump" or "".
    std::string bag_item_id;
    std::string link;
    int ap = 0;
    int cooldown = 0;
    int initial_cd = 0;
    int require_level = 0;
    double threat = 0;
    bool is_passive = false;
    bool choose_target = false;
    bool targe_dir_rotate = false;  ///< The struck cells turn with the direction of the aim.
    bool can_parry = false, can_dodge = false, can_critical = false;
    Amounts dmg;              ///< "phy", "spl" or "abs" to its factor.
    Amounts buff, self_buff;  ///< Buff id to duration.
    std::vector<Cell> range, target_range;
    TargetStyle target_style, aim_target_style;
    std::vector<HpCondition> target_hp_condition;
    Names natural_enemy_race;
    Names hand_require, offhand_require;
    Names instead_skill;  ///< The skills that this one replaces.
    CastPhases ani, audio;
    std::optional<Projectile> traj_obj;
    std::optional<SkillEffect> hit_effect, cast_effect;

    static SkillRecord parse(std::string id, const Fields& fields);
};

struct BuffRecord {
    std::string id;
    std::string begin_script, end_script, interval_script, on_step_script, before_action_script, before_response_script,
        after_move_script, after_parry_script, after_hurt_script, finish_script;
    NameMap role_ani;  ///< Animations that others replace while the buff lasts.
    bool is_battle_array_buff = false;

    static BuffRecord parse(std::string id, const Fields& fields);
};

/// Something that lies on a cell: a trap, a chest, a heart.
struct GearRecord {
    struct Sprite {
        std::string spr;
        double x = 0, y = 0;
        int loop = -1;
    };

    std::string id;
    Sprite sprite;
    int layer = 1;
    std::string trigger_style;  ///< "player", "enemy" or "all".
    std::string on_init_script, on_reach_script, on_leave_script;
    bool can_pass_through = false;
    bool can_stop = false;

    static GearRecord parse(std::string id, const Fields& fields);
};

/// A formation of four.
struct BattleArrayRecord {
    /// Where the second, third and fourth member stand, seen from the first.
    using Orientation = std::array<Cell, 3>;

    std::string id;
    std::string book;  ///< The item that must be held.
    std::string ani;
    std::array<std::string, 4> buffs;  ///< By member.
    std::vector<Orientation> posList;  ///< As written and turned three times, then mirrored and turned three times.

    static BattleArrayRecord parse(std::string id, const Fields& fields);
};

struct EndlessChoice {
    std::string name;
    Value value;
};

struct EndlessWave {
    int min = 0, max = 0;  ///< The wave numbers that it covers, both included.
    Names enemy;
    std::string boss;
    std::vector<EndlessChoice> selection;

    static EndlessWave parse(const Fields& fields);
};

}  // namespace gm
