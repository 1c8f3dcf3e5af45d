/*
 * Turns a role's numbers and skills into the texts of the sheet. Property values pass from the
 * role, or else its career record, through the buffs and only then into text. The skill list joins
 * what the role holds with what its career could still teach, and an entry of it can then be
 * turned into a name, a description and weapon warnings. The role itself is only read.
 */
#include "game/overlays/role_sheet.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "common/mgr_lang.h"
#include "game/app.h"
#include "game/constants.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

/// Forgives the noise of binary fractions before a number is rounded down: 2.3 is not shown as 2.29.
constexpr double FLOOR_SLACK = 1e-9;
constexpr double PERCENT_STEPS = 10;  ///< Percentages show one decimal.
constexpr std::string_view ABSOLUTE_DAMAGE = "abs";

double floored(double number) {
    return std::floor(number + FLOOR_SLACK);
}

// Exp is a field of its own and not looked up among the stats, so it needs a separate branch to be
// read by name.
std::optional<double> ownValue(const RoleData& role, std::string_view property) {
    if (property == "exp") return role.exp;
    return role.stats.find(property);
}

/// The role's value, else its career's, with what the buffs add.
std::optional<double> buffedValue(const RoleData& role, const CareerRecord* career, const PropertyAdds& adds,
                                  std::string_view property) {
    // Order matters: flat amounts go in first, and the percentages then scale the sum, each on top
    // of the one before. A base of 50 with +10 and +20% gives 60 and then 72. A property that
    // neither role nor career has stays absent, whatever the buffs add.
    std::optional<double> value = ownValue(role, property);
    if (!value && career) value = ownValue(*career, property);
    if (!value) return {};
    for (const Amounts::Entry& add : adds.value) {
        if (add.name == property) *value += add.amount;
    }
    for (const Amounts::Entry& add : adds.percent) {
        if (add.name == property) *value *= (100 + add.amount) / 100;
    }
    return value;
}

std::string wholeText(double number) {
    return numberText(floored(number));
}

// Works in tenths and rounds down: 12.57 becomes 125.7, then 125, then "12.5%". A value below zero
// shows as "0%".
std::string percentText(double number) {
    return numberText(std::max(0.0, floored(number * PERCENT_STEPS) / PERCENT_STEPS)) + "%";
}

bool isReplaced(const RoleData& role, std::string_view skillId, const GameData& data) {
    return std::ranges::any_of(role.skill, [&](const SkillEntry& entry) {
        const SkillRecord* skill = data.skillData.find(entry.id);
        return skill && contains(skill->instead_skill, skillId);
    });
}

/// Empty when the role wears an item of one of the genres, or none is asked for.
std::string weaponWarning(App& app, const RoleData& role, std::string_view slot, const Names& genres,
                          std::string_view captionKey) {
    if (genres.empty()) return "";
    const ItemKey worn = role.equipment[slot];
    // An empty slot has no item record to read, so that is tested before the lookup.
    if (!worn.empty() && contains(genres, app.mgr_game.getItemData(worn)->genre)) return "";
    std::string names;
    for (const std::string& genre : genres) {
        if (!names.empty()) names += ",";
        names += app.mgr_lang.getString("caption." + genre);
    }
    return app.mgr_lang.getString(captionKey, {names});
}

}  // namespace

const CareerRecord* findCareer(const GameData& data, const RoleData& role) {
    // A role whose career names no record is looked up by its own id instead.
    if (const CareerRecord* career = data.careerData.find(role.career)) return career;
    return data.careerData.find(role.id);
}

std::string sheetValue(const RoleData& role, const CareerRecord* career, const PropertyAdds& adds,
                       std::string_view property) {
    const auto value = [&](std::string_view name) { return buffedValue(role, career, adds, name).value_or(0); };
    if (property == "hp") {
        const double most = value("max_hp");
        // A role with no hit points stored, in itself or its career, counts as unhurt: with a most
        // of 72 it reads "72/72".
        return wholeText(buffedValue(role, career, adds, "hp").value_or(most)) + "/" + wholeText(most);
    }
    if (property == "exp") {
        // The dash starts above MAX_LEVEL; at that level itself the fraction still shows.
        if (role.level > MAX_LEVEL) return "-";
        return wholeText(value("exp")) + "/" + wholeText(upgradeExp(std::min(MAX_LEVEL, role.level)));
    }
    if (property == "phy_dmg") return wholeText(value("phy_dmg")) + "-" + wholeText(value("phy_dmg_max"));
    if (property == "spl_dmg") return wholeText(value("spl_dmg"));
    if (propertyStyle(property).percent) return percentText(value(property));
    return numberText(value(property));
}

std::vector<SheetSkill> sheetSkills(const RoleData& role, const CareerRecord* career, const GameData& data) {
    std::vector<SheetSkill> skills;
    for (const SkillEntry& entry : role.skill) skills.push_back({entry.id, true, entry.equipment});
    if (!career) return skills;
    for (const std::string& id : career->upgrade_skill) {
        const SkillRecord* skill = data.skillData.find(id);
        // Skills that replace others are left out until learned, and so is a skill that the role
        // holds a replacement for: once B has taken the place of A, A does not come back as one to
        // learn.
        if (skill && skill->instead_skill.empty() && !role.hasSkill(id) && !isReplaced(role, id, data))
            skills.push_back({.id = id, .isLearned = false});
    }
    return skills;
}

SkillInfo skillInfo(App& app, const RoleData& role, const SheetSkill& entry) {
    const Language& language = app.mgr_lang;
    SkillInfo info{.name = language.getString("skill." + entry.id + ".name")};
    if (!entry.equipment.empty()) info.name += "[" + app.mgr_game.getItemName(entry.equipment) + "]";
    const SkillRecord* skill = app.mgr_game.skillData.find(entry.id);
    if (!skill) return info;
    const SkillRecord* linked = skill->link.empty() ? nullptr : app.mgr_game.skillData.find(skill->link);
    // A linked skill lends its damage and style to the text, while cooldown, passive mark, weapon
    // needs and attribute stay those of the skill itself.
    const SkillRecord& shown = linked ? *linked : *skill;

    // The last kind of damage stands for the skill; one that does no damage still has its text.
    const Amounts::Entry damage = shown.dmg.empty() ? Amounts::Entry{} : shown.dmg.entries().back();
    const std::string& kind = damage.name;
    const double amount = damage.amount;
    // Absolute damage is shown as it is; the other kinds are scaled from fractions to percentages,
    // so 1.5 becomes 150.
    const double shownAmount = kind == ABSOLUTE_DAMAGE ? amount : amount * 100;
    if (skill->is_passive) info.desc = language.getString("caption.passive_skill") + "\n";
    info.desc +=
        language.getString("skill." + entry.id + ".desc",
                           {skill->cooldown, shownAmount, kind.empty() ? "" : language.getString("caption." + kind),
                            language.getString("caption." + shown.style)});

    info.warn = weaponWarning(app, role, "hand", skill->hand_require, "caption.hand_require");
    const std::string offhand = weaponWarning(app, role, "offhand", skill->offhand_require, "caption.offhand_require");
    if (!info.warn.empty() && !offhand.empty()) info.warn += "\n";
    info.warn += offhand;
    info.attribute = skill->attribute;
    return info;
}

}  // namespace gm
