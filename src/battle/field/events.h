// What a battlefield and its units tell their host.
#pragma once

#include <functional>
#include <variant>

#include "battle/rules/combatant.h"

namespace gm {

class AnimatedSprite;
struct SkillRecord;

/// What a buff, gear or death script runs for. Each hook fills the fields that it has. It owns what it names, since
/// the script runs later.
struct HookContext {
    UnitPtr target, from;
    std::string buffId;
    bool isBuffInitial = false;
    const SkillRecord* skillData = nullptr;
    std::optional<Cell> step;  ///< The cell just stepped on: the scripts' x and y.
    std::optional<Cell> pos;   ///< The gear's cell, or the dead unit's.
    std::string gearId, gearSid;
    std::shared_ptr<AnimatedSprite> gearSprite;
};

/// The host's reply matters only where it is described.
namespace field_event {

/// A touch on a cell that is neither selectable nor the focused unit's.
struct Touched {
    Cell cell;
};
/// After a true reply RoleAimed follows when somebody stands there.
struct Aim {
    Cell cell;
};
struct RoleAimed {
    UnitPtr role;  ///< Null for an NPC.
    Cell cell;
};
/// After a true reply a unit that stands there takes the focus, and RoleFocused follows.
struct FocusTo {
    Cell cell;
};
struct RoleFocused {
    UnitPtr role;
};
struct CallGearScript {
    std::string script;
    HookContext context;
};
/// Also for a career's killed_script. A buff's begin and end scripts are sent even when they are empty.
struct CallBuffScript {
    std::string script;
    HookContext context;
};
/// A false reply stops the walk on this cell.
struct RoleMoved {
    UnitPtr role;
    Cell cell;
    bool isEnd = false;
};
/// Bystanders send it too: it ends the turn only when it comes from the acting unit, or that unit is dead.
struct RoleActionFinished {
    UnitPtr role;
};
struct RoleDead {
    UnitPtr role;
};
struct RevealActionButton {
    UnitPtr role;
    std::vector<SkillEntry> skills;
    bool isMoved = false;
};
struct HideActionButton {};
struct CheckBattleArray {
    UnitPtr role;  ///< Null when the host asks by itself.
};
struct ChooseSkillTarget {
    UnitPtr role;
    int maxRange = 0;
};
/// Once for each unit struck.
struct CastSkill {
    UnitPtr target, from;
    std::string skillId;
};
struct RoleHurt {
    UnitPtr role;
    double dmg = 0;
    std::string style;     ///< The skill's: "dmg", "heal" or "buff".
    std::string dmgStyle;  ///< "phy", "spl", "abs" or "".
};

}  // namespace field_event

using BattleFieldEvent =
    std::variant<field_event::Touched, field_event::Aim, field_event::RoleAimed, field_event::FocusTo,
                 field_event::RoleFocused, field_event::CallGearScript, field_event::CallBuffScript,
                 field_event::RoleMoved, field_event::RoleActionFinished, field_event::RoleDead,
                 field_event::RevealActionButton, field_event::HideActionButton, field_event::CheckBattleArray,
                 field_event::ChooseSkillTarget, field_event::CastSkill, field_event::RoleHurt>;

/// Called at once, from inside the operation that sends the event. It may call back into the field.
using BattleFieldSink = std::function<bool(const BattleFieldEvent&)>;

}  // namespace gm
