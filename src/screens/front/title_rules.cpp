/*
 * Compares build numbers, and strips outdated skills from the saved heroes by looking through the
 * skill table for what each known skill replaces.
 */
#include "screens/front/title_rules.h"

#include <algorithm>

#include "base/number.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

bool isReplacedIn(const RoleData& hero, std::string_view skillId, const GameData& data) {
    return std::ranges::any_of(hero.skill, [&](const SkillEntry& known) {
        const SkillRecord* skill = data.skillData.find(known.id);
        // A skill is not replaced by itself, even if its own record lists it; a known id without a
        // record replaces nothing.
        return skill && known.id != skillId &&
               std::ranges::find(skill->instead_skill, skillId) != skill->instead_skill.end();
    });
}

}  // namespace

bool isNewerBuildAnnounced(const Value& announced, std::string_view buildVersion) {
    const std::optional<double> build = parseNumber(buildVersion);
    // An unreadable announcement counts as 0, and equal builds announce nothing: against build 12,
    // 12 gives false and 13 true.
    return build && announced.toNumber().value_or(0) > *build;
}

int dropReplacedSkills(GameManager& game) {
    int dropped = 0;
    for (const RoleData& hero : game.getSavedTeam()) {
        const auto isReplaced = [&](const SkillEntry& skill) { return isReplacedIn(hero, skill.id, game); };
        const auto replaced = std::ranges::count_if(hero.skill, isReplaced);
        // A hero without a sid cannot be edited in the save, so its skills are not counted as
        // dropped either.
        if (replaced == 0 || !hero.sid) continue;
        game.editRole(*hero.sid, [&](RoleData& saved) { std::erase_if(saved.skill, isReplaced); });
        dropped += static_cast<int>(replaced);
    }
    return dropped;
}

}  // namespace gm
