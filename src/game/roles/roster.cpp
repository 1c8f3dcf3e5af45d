/*
 * Keeps the heroes as records in the save and hands out copies, either as saved or in computed
 * form. Changes parse the saved team, alter it and write it back. The computed form runs each
 * saved hero through completeRole and is cached until the saved team differs, so code that writes
 * the team has no cache to clear. Computing can itself write to the save: it sorts learnable
 * skills once and offers skills that the career has and the hero lacks.
 */
#include "game/roles/roster.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/number.h"
#include "base/random.h"
#include "game/data/game_data.h"
#include "game/roles/role_formulas.h"
#include "game/roles/role_steps.h"
#include "game/save_game.h"

namespace gm {
namespace {

constexpr std::string_view TEAM = "team";

/// The stats that a respec takes back to the career's.
constexpr std::array<std::string_view, 18> GROWN_STATS = {
    "max_hp",      "max_mp",        "max_ap",     "move",         "speed",   "phy_dmg",
    "phy_dmg_max", "spl_dmg",       "threat",     "skill_threat", "phy_def", "spl_def",
    "dodge_rate",  "critical_rate", "parry_rate", "str",          "agi",     "int"};

// True when a skill the hero knows lists this one in its instead_skill, which keeps offerNewSkills
// from offering a skill already superseded. Known skills that the table lacks are passed over.
bool isReplaced(std::string_view skillId, const std::vector<SkillEntry>& skills, const GameData& data) {
    return std::ranges::any_of(skills, [&](const SkillEntry& known) {
        const SkillRecord* skill = data.skillData.find(known.id);
        return skill && contains(skill->instead_skill, skillId);
    });
}

// A role may name its career in either field, so both are compared.
bool isOfCareer(const RoleData& role, std::string_view careerId) {
    return role.id == careerId || role.career == careerId;
}

}  // namespace

List savedList(const Value& saved) {
    if (saved.isList()) return saved.asList();
    // A save may hold a list as a record of its elements; it is written back as a list.
    List elements;
    if (saved.isRecord()) {
        for (const auto& element : saved.asRecord()) elements.push_back(element.second);
    }
    // A value that is neither list nor record gives an empty list, so an unset property reads as
    // no heroes.
    return elements;
}

std::vector<RoleData> Roster::readRoles(std::string_view property) const {
    const Value list = savedList(save_.get(property));
    std::vector<RoleData> roles;
    for (const Fields& fields : recordsOf(list, fmt::format("save: {}", property))) {
        roles.push_back(RoleData::parse(fields));
    }
    return roles;
}

void Roster::writeRoles(std::string_view property, const std::vector<RoleData>& roles) {
    List list;
    for (const RoleData& role : roles) list.push_back(role.toValue());
    save_.set(property, std::move(list));
}

std::vector<RoleData> Roster::getSavedTeam() const {
    return readRoles(TEAM);
}

std::optional<RoleData> Roster::getSavedRole(int sid) const {
    // findRole points into this vector, so it must stay alive until the role is copied out.
    const std::vector<RoleData> team = getSavedTeam();
    const RoleData* role = findRole(team, sid);
    if (!role) return {};
    return *role;
}

bool Roster::editRole(int sid, const std::function<void(RoleData&)>& change) {
    if (!changeRole(sid, change)) return false;
    save_.save();
    return true;
}

bool Roster::changeRole(int sid, const std::function<void(RoleData&)>& change) {
    std::vector<RoleData> team = getSavedTeam();
    // The serial is compared as a filled optional, so a role without one never matches.
    const auto found = std::ranges::find(team, std::optional(sid), &RoleData::sid);
    if (found == team.end()) return false;
    change(*found);
    // Only the changed record is written anew, so that the others stay exactly as they were read.
    List list = savedList(save_.get(TEAM));
    // The index fits only while readRoles yields one role for each saved element, in the same
    // order.
    list[found - team.begin()] = found->toValue();
    save_.set(TEAM, std::move(list));
    return true;
}

int Roster::addToTeam(RoleData role) {
    if (!role.sid) {
        // role_serial holds the last serial given out: with 7 stored, the newcomer gets 8 and 8 is
        // stored. A role that comes with a serial keeps both it and its version.
        const int sid = toInt(save_.getInt("role_serial")) + 1;
        save_.set("role_serial", sid);
        role.sid = sid;
        role.ver = version_;
    }
    List team = savedList(save_.get(TEAM));
    team.push_back(role.toValue());
    save_.set(TEAM, std::move(team));
    save_.save();
    return *role.sid;
}

void Roster::removeFromTeam(std::string_view careerId) {
    std::vector<RoleData> team = getSavedTeam();
    std::vector<int> leaving;
    for (const RoleData& role : team) {
        // The squad knows heroes by serial only, so the serials are gathered before the roles are
        // erased.
        if (isOfCareer(role, careerId) && role.sid) leaving.push_back(*role.sid);
    }
    std::erase_if(team, [&](const RoleData& role) { return isOfCareer(role, careerId); });
    std::vector<int> squad = save_.squadSids();
    std::erase_if(squad, [&](int sid) { return std::ranges::count(leaving, sid) > 0; });
    writeRoles(TEAM, team);
    save_.setSquad(squad);
    save_.save();
}

void Roster::removeRole(int sid, bool died) {
    std::vector<RoleData> team = getSavedTeam();
    const auto found = std::ranges::find(team, std::optional(sid), &RoleData::sid);
    if (found == team.end()) return;
    // Burying copies the hero and so must come before the erase, which invalidates the iterator.
    // The squad may keep the serial; getSquad passes over serials that have no hero.
    if (died) bury(*found);
    team.erase(found);
    writeRoles(TEAM, team);
    save_.save();
}

void Roster::bury(RoleData hero) {
    constexpr std::size_t GRAVEYARD_SIZE = 10;
    constexpr double PRICE_RISE_PER_DEATH = 0.1;
    ++hero.dead_count;
    const CareerRecord* career = careerOf(hero, data_);
    // The rise is counted from the career's price, so that it does not compound: at a price of 100
    // the third death gives 100 * 1.3 = 130. Only a hero of unknown career starts from the price
    // it carries.
    hero.price = (career ? career->price : hero.price) * (1 + PRICE_RISE_PER_DEATH * hero.dead_count);

    std::vector<RoleData> graves = graveyard();
    // The oldest grave is at the front and makes room, so a full graveyard stays at ten.
    if (graves.size() >= GRAVEYARD_SIZE) graves.erase(graves.begin());
    graves.push_back(hero);
    writeRoles("graveyard", graves);

    std::vector<RoleData> candidates = recruitList();
    // The fallen hero takes the place of the first candidate, so the list keeps its length; an
    // empty list grows to one.
    if (!candidates.empty()) candidates.erase(candidates.begin());
    candidates.push_back(hero);
    writeRoles("recruit_list", candidates);
}

void Roster::respecRole(int sid) {
    const CareerRecord* career = nullptr;
    editRole(sid, [&](RoleData& hero) {
        career = careerOf(hero, data_);
        // A hero of unknown career has no values to return to and stays unchanged.
        if (!career) return;
        hero.ver = version_;
        // Each level after the first is worth one point, so level 5 gives back 4. The lower bound
        // keeps a level of 0 from giving -1.
        hero.upgrade_point = std::max(0, hero.level - 1);
        hero.used_upgrade_point = 0;
        hero.elixir_count = 0;
        for (std::string_view stat : GROWN_STATS) {
            if (const std::optional<double> base = career->stats.find(stat)) {
                hero.stats.set(stat, *base);
            } else {
                // A stat that the career does not define is removed rather than zeroed, so that it
                // counts as unset.
                hero.stats.erase(stat);
            }
        }
        hero.skill = career->skill;
        hero.upgrade_skill = career->upgrade_skill;
    });
}

int Roster::gainExperience(int sid, double exp) {
    int gained = 0;
    std::string careerId;
    int level = 0;
    // Uses changeRole rather than editRole, so that the hero and the recruit level below go into
    // the same save.
    const bool isHero = changeRole(sid, [&](RoleData& hero) {
        gained = addExperience(hero, exp);
        careerId = hero.career.empty() ? hero.id : hero.career;
        level = hero.level;
    });
    if (!isHero) return 0;
    // Without a new level the recruit level stays as it is, but the experience is still saved.
    if (gained > 0) save_.setRecruitLevel(careerId, level);
    save_.save();
    return gained;
}

// The computed form

const std::vector<RoleData>& Roster::computedTeam() {
    // Comparing the saved values notices every change to the team, whoever made it. The flag tells
    // a cache that was never filled from one computed for an unset team.
    if (hasCache_ && save_.get(TEAM) == cachedFrom_) return teamCache_;
    std::vector<RoleData> saved = getSavedTeam();
    bool isSortedNow = false;
    for (RoleData& hero : saved) {
        if (hero.skillSorted) continue;
        sortLearnableSkills(hero);
        isSortedNow = true;
    }
    // Written back so that the sorted order and its mark are kept and later calls skip these
    // heroes.
    if (isSortedNow) writeRoles(TEAM, saved);

    std::vector<RoleData> team;
    // Completion may edit the saved team during this loop; `saved` is a separate copy, so the
    // iteration is not disturbed.
    for (const RoleData& hero : saved) team.push_back(assetRoleData(hero));
    teamCache_ = std::move(team);
    // Completion may have offered new skills to the saved heroes; the cache reflects what is saved now.
    cachedFrom_ = save_.get(TEAM);
    hasCache_ = true;
    // The reference shows new contents after the next recomputation, so the public methods copy
    // what they return.
    return teamCache_;
}

void Roster::sortLearnableSkills(RoleData& role) const {
    const auto requiredLevel = [&](const std::string& skillId) {
        const SkillRecord* skill = data_.skillData.find(skillId);
        // A skill that the table lacks counts as level 0 and sorts to the front.
        return skill ? skill->require_level : 0;
    };
    // Stable, so skills of equal level keep their order: levels 5, 1, 5 become 1, 5, 5 with the
    // two fives as they stood.
    std::ranges::stable_sort(role.upgrade_skill, {}, requiredLevel);
    role.skillSorted = true;
}

RoleData Roster::assetRoleData(RoleData role) {
    RoleData computed = completeRole(std::move(role), data_, items_);
    offerNewSkills(computed);
    return computed;
}

void Roster::offerNewSkills(const RoleData& computed) {
    // Without a serial there is no saved hero to extend.
    if (!computed.sid) return;
    const CareerRecord* career = data_.careerData.find(computed.id);
    if (!career) return;
    Names offered;
    for (const std::string& skillId : career->upgrade_skill) {
        if (contains(computed.upgrade_skill, skillId) || computed.hasSkill(skillId)) continue;
        if (isReplaced(skillId, computed.skill, data_)) continue;
        offered.push_back(skillId);
    }
    // Leaving here matters because editRole saves even when the callback changes nothing;
    // otherwise every computation would ask for a save.
    if (offered.empty()) return;
    editRole(*computed.sid, [&](RoleData& hero) {
        for (const std::string& skillId : offered) {
            // The offer was worked out from the computed role, while this is the saved one, so the
            // skill is checked again to avoid a duplicate.
            if (!contains(hero.upgrade_skill, skillId)) hero.upgrade_skill.push_back(skillId);
        }
    });
}

std::vector<RoleData> Roster::getTeam() {
    return computedTeam();
}

std::optional<RoleData> Roster::getRole(int sid) {
    const RoleData* role = findRole(computedTeam(), sid);
    if (!role) return {};
    return *role;
}

std::vector<RoleData> Roster::getSquad() {
    const std::vector<int> sids = save_.squadSids();
    std::vector<RoleData> squad;
    for (const RoleData& hero : computedTeam()) {
        // Goes by the team rather than the serials, so a serial without a hero drops out and one
        // listed twice still gives one hero.
        if (hero.sid && std::ranges::count(sids, *hero.sid) > 0) squad.push_back(hero);
    }
    random_.shuffle(squad);
    return squad;
}

bool Roster::isInSquad(int sid) {
    // Goes through getSquad, so asking also shuffles and can advance the random sequence.
    return findRole(getSquad(), sid) != nullptr;
}

bool Roster::hasUpgradePoint() {
    return std::ranges::any_of(computedTeam(), [](const RoleData& hero) { return hero.upgrade_point > 0; });
}

std::optional<RoleData> Roster::getEnemyData(std::string_view careerId, int level) {
    return makeEnemy(careerId, level, data_, items_, random_);
}

}  // namespace gm
