// Scripts changing a unit: its skills, attribute, properties, buffs and state replacements, and the hits they deal.
#include "battle/scene/commands/command_parts.h"
#include "game/mgr_game.h"

namespace gm::battle_commands {
namespace {

// The reference points into the game's skill table, not to a copy; castSkill keeps its address in
// the cast. An unknown id ends in fail, which must not return, since the pointer is dereferenced
// right after it.
const SkillRecord& skillOf(BattleHost& host, const std::string& skillId) {
    const SkillRecord* skill = host.app().mgr_game.skillData.find(skillId);
    if (!skill) fail("there is no skill \"{}\"", skillId);
    return *skill;
}

// The position is that of the parameter holding the name, so skipState can use this for both of
// its states.
SecondaryState stateNamed(Call call, int position) {
    const std::string name = call.text(position);
    const std::optional<SecondaryState> state = secondaryStateNamed(name);
    if (!state) fail("there is no state \"{}\"", name);
    return *state;
}

void addSkill(BattleHost& host, Call call) {
    // Looked up before the unit is touched, so an unknown id fails with nothing added.
    const SkillRecord& skill = skillOf(host, call.text(1));
    // Starts ready to use, with no cooldown. There is no check for a skill the unit already has:
    // adding it twice leaves two entries, each with its own cooldown.
    target(call).roleData.skill.push_back({.id = skill.id, .cd = 0, .availabled = true});
}

/// The parameters from the property on: the name, whether it is the percent share, the amount.
void changeProperty(BattleUnit& unit, Call call, int namePosition, bool isAdded) {
    // The three parameters follow one another from namePosition. addProperty has them at 1, 2 and
    // 3; addPropertyTo names a unit first, so there they are at 2, 3 and 4.
    Amounts& adds = call.flag(namePosition + 1) ? unit.propertyAdds.percent : unit.propertyAdds.value;
    const std::string name = call.text(namePosition);
    const double amount = call.number(namePosition + 2);
    if (isAdded) {
        adds.add(name, amount);
    } else {
        adds.set(name, amount);
    }
}

/// Cools down the skills of that id, or with `isOthers` all the others.
void resetCooldowns(Call call, bool isOthers) {
    const std::string skillId = call.text(1);
    for (SkillEntry& skill : target(call).roleData.skill) {
        // The comparison with `isOthers` turns the match round. For skills a, b, a with cooldowns
        // 2, 3, 1 and the id a, resetSkillCD leaves 0, 3, 0 and clearCD leaves 2, 0, 1.
        if ((skill.id == skillId) != isOthers && skill.cd > 0) skill.cd = 0;
    }
}

void heal(Call call) {
    const UnitPtr* unit = call.findObject<UnitPtr>(1);
    // Two things can be absent: the parameter may hold no unit object, or the handle in it may be
    // empty. In either case nobody is healed and the script runs on.
    if (unit && *unit) (*unit)->heal(call.number(2));
}

void addBuff(Call call) {
    BattleUnit& unit = target(call);
    // The unit counts as the source of its own buff. playerAddBuff, in contrast, names no source.
    unit.addBuff({.id = call.text(1), .from = unit.self(), .duration = call.number(2)});
}

void playerAddBuff(BattleHost& host, Call call) {
    const int slot = call.integer(1);
    // Walks a copy of the list, so the loop stays valid even if a new buff changes who is on the
    // field.
    for (const UnitPtr& unit : std::vector(host.field().roles)) {
        // The slot number alone isn't enough, the side must match as well. An empty slot means
        // that nothing happens.
        if (unit->style == Side::Player && unit->idx == slot)
            unit->addBuff({.id = call.text(2), .duration = call.number(3)});
    }
}

/// The hit that a hit command deals, from the skill id on: whether it adds buffs and whether it can be dodged.
void strike(BattleHost& host, BattleUnit& struck, BattleUnit& striker, Call call, int skillPosition) {
    // The id and the two flags stand in a row from skillPosition: 1, 2, 3 for bearSkill and
    // dealSkill, and 2, 3, 4 for dealSkillTo, whose first parameter is the struck unit.
    const SkillRecord& skill = skillOf(host, call.text(skillPosition));
    onField(host, struck)
        .dealSkill({.skillId = skill.id,
                    .from = striker.self(),
                    .appendSkillBuff = call.flag(skillPosition + 1),
                    .canDodge = call.flag(skillPosition + 2),
                    .isScriptCommand = true});
}

void castSkill(BattleHost& host, Call call) {
    const std::string aimedAt = call.text(1);
    // Any other word makes the command do nothing, before a unit or the skill is looked up.
    if (aimedAt != "from" && aimedAt != "to") return;
    BattleUnit& caster = onField(host, target(call));
    // The caster is the command's target either way. "from" aims at the unit that from(call)
    // gives, "to" at the caster itself.
    BattleUnit& struck = aimedAt == "from" ? from(call) : caster;
    const SkillRecord& skill = skillOf(host, call.text(2));
    // The cast holds the address of the skill record, not a copy, so the record has to outlive it.
    // The struck unit is the only one listed, whatever the skill's range.
    Cast cast{.skillData = &skill, .to = {struck.self()}, .aimPos = struck.pos, .isScripted = true};
    // Only skills with the blank target style get a list of cells, laid out around the struck
    // unit: at {5, 2} an offset of {0, 1} adds {5, 3}. For the others `targets` stays empty.
    if (skill.target_style.blank) {
        for (const Cell offset : skill.target_range) cast.targets.push_back(struck.pos + offset);
    }
    caster.beginCast(std::move(cast));
}

}  // namespace

// The list in braces after a handler goes by position: {Any, Buff} says that the second parameter
// is the buff, as playerAddBuff reads it.
Commands stateCommands() {
    using enum Arg;
    return {
        {"addSkill", addSkill, {Skill}},
        {"changeAttribute", [](BattleHost&, Call call) { target(call).changeAttribute(call.text(1)); }},
        {"makeInvincible", [](BattleHost&, Call call) { target(call).invincible = call.flag(1); }},
        {"setAddProperty", [](BattleHost&, Call call) { changeProperty(target(call), call, 1, false); }},
        {"addProperty", [](BattleHost&, Call call) { changeProperty(target(call), call, 1, true); }},
        {"addPropertyTo", [](BattleHost&, Call call) { changeProperty(unitParam(call, 1), call, 2, true); }},
        {"resetSkillCD", [](BattleHost&, Call call) { resetCooldowns(call, false); }, {Skill}},
        {"clearCD", [](BattleHost&, Call call) { resetCooldowns(call, true); }, {Skill}},
        {"heal", [](BattleHost&, Call call) { heal(call); }},
        {"addBuff", [](BattleHost&, Call call) { addBuff(call); }, {Buff}},
        {"removeBuff", [](BattleHost&, Call call) { target(call).removeBuff(call.text(1)); }, {Buff}},
        {"playerAddBuff", playerAddBuff, {Any, Buff}},
        {"skipState",
         [](BattleHost&, Call call) {
             // Both names are resolved before the call, so if either is unknown the command fails
             // and no replacement is added. deleteSkippedState later needs only the first of the
             // two.
             target(call).secondaryState.addReplaceState(stateNamed(call, 1), stateNamed(call, 2));
         }},
        {"deleteSkippedState",
         [](BattleHost&, Call call) { target(call).secondaryState.removeReplaceState(stateNamed(call, 1)); }},
        {"clearSkippedState", [](BattleHost&, Call call) { target(call).secondaryState.clearReplaceState(); }},
    };
}

// bearSkill and dealSkill differ only in who is who: in the first the command's target strikes the
// `from` unit, in the second it is struck by it.
Commands skillCommands() {
    using enum Arg;
    return {
        {"castSkill", castSkill, {Any, Skill}},
        {"bearSkill", [](BattleHost& host, Call call) { strike(host, from(call), target(call), call, 1); }, {Skill}},
        {"dealSkill", [](BattleHost& host, Call call) { strike(host, target(call), from(call), call, 1); }, {Skill}},
        {"dealSkillTo",
         [](BattleHost& host, Call call) { strike(host, unitParam(call, 1), from(call), call, 2); },
         {Any, Skill}},
    };
}

}  // namespace gm::battle_commands
