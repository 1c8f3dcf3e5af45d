// What the character sheet says about a role: its property values and its skills.
#pragma once

#include "game/ui/scene_params.h"

namespace gm {

struct App;
struct GameData;

/// A property as its row shows it, buffs included: "58/72", "5-9", "12.5%", "3".
std::string sheetValue(const RoleData& role, const CareerRecord* career, const PropertyAdds& adds,
                       std::string_view property);

/// A skill button of the sheet.
struct SheetSkill {
    std::string id;
    bool isLearned = true;  ///< False for a career skill still to learn.
    ItemKey equipment;      ///< The worn item that grants it.
};

/// The role's skills, then those of its career that it may still learn.
std::vector<SheetSkill> sheetSkills(const RoleData& role, const CareerRecord* career, const GameData& data);

struct SkillInfo {
    std::string name, desc;
    std::string warn;  ///< Why the worn weapons do not allow the skill; empty when they do.
    std::string attribute;
};

SkillInfo skillInfo(App& app, const RoleData& role, const SheetSkill& skill);

/// The career that the role was made from; null for one that this version lacks.
const CareerRecord* findCareer(const GameData& data, const RoleData& role);

}  // namespace gm
