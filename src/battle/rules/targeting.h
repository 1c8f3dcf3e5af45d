// Whom and what a skill strikes.
#pragma once

#include "battle/rules/combatant.h"
#include "game/data/battle_records.h"

namespace gm {

/// The offsets around the centre; with `turn`, turned by the direction from the source to the centre.
std::vector<Cell> cellsInRange(Cell source, Cell centre, const std::vector<Cell>& offsets, bool turn);

/// The cells that show the hit effect whether or not a unit stands there; none unless the skill strikes "blank".
std::vector<Cell> blankCells(const SkillRecord& skill, Cell centre);

/// The target rule: a skill for friends spares the other side, and one for enemies the caster's.
bool passesTargetRule(const SkillRecord& skill, Side caster, Side target);

/// Whether the unit is hurt enough for the skill.
bool passesHpCondition(const SkillRecord& skill, const Combatant& target);

}  // namespace gm
