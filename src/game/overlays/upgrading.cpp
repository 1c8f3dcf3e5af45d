/*
 * Draws the offer for one upgrade point and books the choice made from it. The offer takes stats
 * from the hero's growth entries and at most one skill; the choice comes back as one of the two
 * kinds and is applied to the saved hero. Point and emblem are checked first, then the emblem is
 * taken, the hero edited and the game saved.
 */
#include "game/overlays/upgrading.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/random.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "game/roles/role_formulas.h"

namespace gm {
namespace {

constexpr int OFFER_SEED = 1000;
/// A career skill may be learned this many points before its level's worth has been spent.
constexpr int SKILL_POINT_ALLOWANCE = 2;
constexpr std::string_view EMBLEM = "emblem";
/// The growth table writes the most hit points so.
constexpr std::string_view HP = "hp";

bool hasReplaced(const RoleData& hero, std::string_view skillId, const GameData& data) {
    return std::ranges::any_of(hero.skill, [&](const SkillEntry& learned) {
        const SkillRecord* skill = data.skillData.find(learned.id);
        return skill && contains(skill->instead_skill, skillId);
    });
}

int requireLevel(std::string_view skillId, const GameData& data) {
    const SkillRecord* skill = data.skillData.find(skillId);
    return skill ? skill->require_level : 0;
}

// Only the first skill by level that the hero neither has nor has replaced is considered, so one
// out of reach holds back those after it. Equal levels keep the order of the hero's own list. A
// skill of level 5 needs hero level 5 and 3 points spent.
std::optional<std::string> nextSkill(const RoleData& hero, const GameData& data) {
    Names order = hero.upgrade_skill;
    std::ranges::stable_sort(order, {}, [&](const std::string& id) { return requireLevel(id, data); });
    const auto next = std::ranges::find_if(
        order, [&](const std::string& id) { return !hero.hasSkill(id) && !hasReplaced(hero, id, data); });
    if (next == order.end()) return {};
    const int level = requireLevel(*next, data);
    if (level > hero.level || hero.used_upgrade_point < level - SKILL_POINT_ALLOWANCE) return {};
    return *next;
}

void learn(RoleData& hero, const std::string& skillId, const GameData& data) {
    const SkillRecord* skill = data.skillData.find(skillId);
    if (skill) std::erase_if(hero.skill, [&](const SkillEntry& old) { return contains(skill->instead_skill, old.id); });
    hero.skill.push_back({.id = skillId});
}

// Physical damage is a range, so its bonus goes to both ends.
void grow(RoleData& hero, const Amounts::Entry& bonus, const GameData& data) {
    if (bonus.name == HP) return addRoleProperty(hero, "max_hp", bonus.amount, data);
    addRoleProperty(hero, bonus.name, bonus.amount, data);
    if (bonus.name == "phy_dmg") addRoleProperty(hero, "phy_dmg_max", bonus.amount, data);
}

}  // namespace

UpgradeOffer upgradeOffer(const RoleData& hero, const GameData& data, Random& random) {
    std::vector<Amounts::Entry> stats = hero.upgrade.entries();
    // Heroes with the same growth entries and points spent get the same draw: 0 points seed 1000,
    // 3 points seed 1003. The generator stays reseeded for whoever uses it next.
    random.seed(static_cast<std::uint64_t>(hero.used_upgrade_point) + OFFER_SEED);
    random.shuffle(stats);
    if (stats.size() > STAT_OFFERS) stats.resize(STAT_OFFERS);
    return {std::move(stats), nextSkill(hero, data)};
}

UpgradeResult spendUpgradePoint(GameManager& game, int sid, const UpgradeChoice& choice) {
    const std::optional<RoleData> saved = game.getSavedRole(sid);
    if (!saved || saved->upgrade_point <= 0) return UpgradeResult::NoPoint;
    const std::string* skillId = std::get_if<std::string>(&choice);
    if (skillId && game.getItemAmount(ItemKey(EMBLEM)) <= 0) return UpgradeResult::NoEmblem;

    if (skillId) {
        if (const std::optional<int> emblem = game.getInventoryIdx(ItemKey(EMBLEM)))
            game.removeFromInventoryByIdx(*emblem);
    }
    game.addToInt("summary_upgrade_point", 1);
    game.editRole(sid, [&](RoleData& hero) {
        addRoleProperty(hero, "max_hp", 1, game);
        // Fractions are dropped before the choice is applied, so an "hp" bonus is added to a whole
        // number.
        hero.stats.set("max_hp", std::floor(hero.stats["max_hp"]));
        if (skillId) {
            learn(hero, *skillId, game);
        } else {
            grow(hero, std::get<Amounts::Entry>(choice), game);
        }
        hero.upgrade_point = std::max(0, hero.upgrade_point - 1);
        ++hero.used_upgrade_point;
    });
    game.save();
    return UpgradeResult::Spent;
}

std::string upgradeCaption(std::string_view propertyText, const Amounts::Entry& bonus) {
    // A negative amount brings its own minus sign, so only a positive one is given a plus.
    std::string caption = std::string(propertyText) + " " + (bonus.amount > 0 ? "+" : "") + numberText(bonus.amount);
    if (propertyStyle(bonus.name).percent) caption += "%";
    return caption;
}

}  // namespace gm
