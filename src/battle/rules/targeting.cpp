/*
 * Turns a skill's offsets into cells around a centre and tests units against its side and health
 * rules; it keeps no state.
 */
#include "battle/rules/targeting.h"

#include "battle/rules/grid.h"

namespace gm {

std::vector<Cell> cellsInRange(Cell source, Cell centre, const std::vector<Cell>& offsets, bool turn) {
    const double angle = angleBetween(source, centre);
    std::vector<Cell> cells;
    cells.reserve(offsets.size());
    for (const Cell offset : offsets) cells.push_back(centre + (turn ? turned(offset, angle) : offset));
    return cells;
}

std::vector<Cell> blankCells(const SkillRecord& skill, Cell centre) {
    if (!skill.target_style.blank) return {};
    return cellsInRange(centre, centre, skill.target_range, false);
}

bool passesTargetRule(const SkillRecord& skill, Side caster, Side target) {
    // With both flags set nobody passes, since each side fails one of the two tests.
    if (skill.target_style.friends && target != caster) return false;
    return !(skill.target_style.enemies && target == caster);
}

bool passesHpCondition(const SkillRecord& skill, const Combatant& target) {
    for (const HpCondition& condition : skill.target_hp_condition) {
        // With per 50, a target at 60 percent fails and one at exactly 50 passes.
        if (condition.condition == "less" && target.hpPercent() > condition.per) return false;
    }
    return true;
}

}  // namespace gm
