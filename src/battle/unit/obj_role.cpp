/*
 * Builds a battle unit from its role record and gives the rest of the battle its commands. The
 * constructor settles skills and scaled stats, then enterBattle must run to start both state
 * machines, fill the hp and add the first buffs. Commands such as castSkill, beginCast and focused
 * check the unit's condition, then act through the secondary machine or the UnitStates object,
 * which also receives that machine's events. Animations pass through the buffs, which may replace
 * them. When the unit is removed, its links to other units are cut.
 */
#include "battle/unit/obj_role.h"

#include <cmath>

#include "base/file.h"
#include "base/number.h"
#include "battle/field/battle_field.h"
#include "battle/unit/hit_rules.h"
#include "battle/unit/unit_states.h"
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "game/app.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

/// The stats that an enemy's strength factor scales.
constexpr std::array<std::string_view, 4> WEAKENED_STATS = {"max_hp", "spl_dmg", "phy_dmg", "phy_dmg_max"};

// The number 0 counts as set; only an absent value, false and empty text do not.
bool isSet(const Value& value) {
    return !value.isAbsent() && !(value.isBool() && !value.asBool()) && !(value.isText() && value.asText().empty());
}

}  // namespace

// The UnitFigure base comes before Combatant, so it gets the record before that is moved away. The
// secondary machine's handler uses states_, which is built last, so that machine must not switch
// before the constructor's body.
BattleUnit::BattleUnit(BattleField& owner, RoleData record, Side side, double weaken)
    : UnitFigure(owner.app(), record, side),
      Combatant{.roleData = std::move(record), .style = side},
      field(owner),
      mainState([this](const StateEvent<MainState>& event) { onMainState(event); }),
      secondaryState([this](const SecondaryEvent& event) { states_->onEvent(event); }),
      weakenConst(weaken),
      states_(std::make_unique<UnitStates>(*this)) {
    if (roleData.isAlly) isAlly = isAuto = true;
    if (const CareerRecord* career = app_.mgr_game.careerData.find(roleData.id)) audio_ = career->audio;
    prepareSkills();
    applyWeakening();
}

// Defined here because the header only declares UnitStates, and destroying states_ needs the whole
// type.
BattleUnit::~BattleUnit() = default;

void BattleUnit::prepareSkills() {
    const GameData& data = app_.mgr_game;
    const auto holdsGenre = [this](std::string_view slot, const Names& genres) {
        const ItemKey key = roleData.equipment[slot];
        // An empty slot meets no requirement, so a skill that asks for a weapon is unavailable to
        // a bare hand.
        if (key.empty()) return false;
        const ItemPtr item = app_.mgr_game.getItemData(key);
        return item && contains(genres, item->genre);
    };
    const auto recordOf = [&](const std::string& skillId) -> const SkillRecord& {
        const SkillRecord* skill = data.skillData.find(skillId);
        if (!skill) fail("role \"{}\": skill: there is no skill \"{}\"", roleData.id, skillId);
        return *skill;
    };
    bool isAnyAvailable = false;
    for (SkillEntry& entry : roleData.skill) {
        const SkillRecord& skill = recordOf(entry.id);
        entry.availabled = true;
        if (!skill.hand_require.empty()) entry.availabled = holdsGenre("hand", skill.hand_require);
        // With both lists given, the offhand decides alone.
        if (!skill.offhand_require.empty()) entry.availabled = holdsGenre("offhand", skill.offhand_require);
        isAnyAvailable = isAnyAvailable || entry.availabled;
    }
    if (!isAnyAvailable) roleData.skill.push_back({.id = std::string(FALLBACK_SKILL), .cd = 0, .availabled = true});
    // Runs after the fallback is added, so that skill too gets its cooldown from its record in
    // place of the 0 above.
    for (SkillEntry& entry : roleData.skill) entry.cd = recordOf(entry.id).initial_cd;
}

// Scaled stats are rounded down: 55 at a factor of 0.5 becomes 27. A stat that the role lacks is
// not created. The hp is set last, so that it matches the scaled maximum.
void BattleUnit::applyWeakening() {
    Amounts& stats = roleData.stats;
    for (const std::string_view stat : WEAKENED_STATS) {
        if (const auto value = stats.find(stat)) stats.set(stat, std::floor(*value * weakenConst));
    }
    stats.set("hp", stats["max_hp"]);
}

// Buffs come last, onto a unit whose machines are idle and whose hp and action points are full.
void BattleUnit::enterBattle() {
    mainState.switchState(PS_M_IDLE);
    secondaryState.switchState(PS_S_IDLE);
    setHP(roleData.stats["max_hp"]);
    roundReset();
    addInitialBuffs(roleData.init_buff);
    for (const SkillEntry& entry : roleData.skill) {
        // The lookup can rely on the id, because prepareSkills has already checked each one.
        const SkillRecord& skill = app_.mgr_game.skillData.at(entry.id);
        // A passive skill is left out of getActiveSkills; its effect comes from the buffs added
        // here.
        if (skill.is_passive) addInitialBuffs(skill.buff);
    }
}

void BattleUnit::addInitialBuffs(const Amounts& durations) {
    for (const auto& [buffId, duration] : durations) {
        addBuff({.id = buffId, .from = self(), .duration = duration, .isInitial = true});
    }
}

Value BattleUnit::getProperty(std::string_view name) const {
    const auto own = [&]() -> Value {
        if (name == "auto") return isAuto;
        if (name == "isAlly") return isAlly;
        if (name == "ap") return ap;
        if (name == "isMoved") return isMoved;
        if (name == "dir") return dir;
        if (name == "expAdd") return expAdd;
        if (name == "invincible") return invincible;
        if (name == "unattackedFlag") return unattackedFlag;
        if (name == "speed_offset") return speed_offset;
        if (name == "lastMoveStepCount") return lastMoveStepCount;
        if (name == "isFocused") return isFocused;
        if (name == "sid") return sid;
        if (name == "idx") return idx ? Value(*idx) : Value();
        if (name == "style") return sideName(style);
        if (name == "currentSkillId") return currentSkillId;
        if (name == "reachedGearSid") return reachedGearSid;
        return {};
    }();
    // With 0 counted as set, spent action points read as 0, while an empty currentSkillId falls
    // through to the role record.
    return isSet(own) ? own : roleData.field(name);
}

void BattleUnit::enterFrame() {
    if (field.isOver()) return;
    mainState.enterFrame();
    secondaryState.enterFrame();
}

void BattleUnit::focused() {
    isFocused = true;
    // The focus mark is set in any case; only an acting unit on the ground that is choosing a move
    // or a target is also taken back to PS_S_SELECTED.
    if (isActing() && !isJumping() && !field.isOver() &&
        secondaryState.inState({PS_S_MOVE_SELECTED, PS_S_ACTION_CHOOSE_TARGET})) {
        secondaryState.switchState(PS_S_SELECTED);
    }
}

void BattleUnit::setAp(int points) {
    // The inner max keeps the upper bound from dropping below 0, since std::clamp needs ordered
    // bounds. With max_ap 3, adding 5 to 2 gives 3.
    ap = std::clamp(points, 0, std::max(0, toInt(roleData.stats["max_ap"])));
}

void BattleUnit::roundReset() {
    setAp(toInt(roleData.stats["max_ap"]));
}

std::vector<SkillEntry> BattleUnit::getActiveSkills() const {
    std::vector<SkillEntry> active;
    for (const SkillEntry& entry : roleData.skill) {
        // Skills whose equipment is missing stay in the list; the caller tells them by availabled.
        if (!app_.mgr_game.skillData.at(entry.id).is_passive) active.push_back(entry);
    }
    return active;
}

void BattleUnit::castSkill(std::string_view skillId) {
    if (!isAvailabled() || field.isOver() || isJumping()) return;
    states_->castSkill(skillId);
}

void BattleUnit::beginCast(Cast cast) {
    if (!isAvailabled() || field.isOver() || isJumping() || !cast.skillData) return;
    const int cost = cast.skillData->ap;
    // The cast becomes shared and constant, so the states that pass their params on refer to one
    // and the same cast.
    secondaryState.switchState(PS_S_ACTION, {.ap = cost, .cast = std::make_shared<const Cast>(std::move(cast))});
}

bool BattleUnit::isJumping() const {
    return states_->isJumping;
}

void BattleUnit::setAnimation(std::string_view name) {
    std::string shown(name);
    // Replacements chain in buff order: if one buff turns "stand" into "sit" and a later one "sit"
    // into "sleep", "sleep" is shown.
    for (const Buff& buff : buffs) {
        const BuffRecord* record = app_.mgr_game.buffData.find(buff.id);
        if (!record) continue;
        if (const auto replaced = record->role_ani.find(shown); replaced != record->role_ani.end()) {
            shown = replaced->second;
        }
    }
    role->setAnimation(shown);
}

void BattleUnit::playAnimation(std::string_view name, int loops) {
    // A single play goes through playOnce, which records whether anything plays at all, so that
    // hasPlayed can tell when it is over.
    if (loops == 1) return states_->playOnce(name);
    setAnimation(name);
    role->play(loops);
}

RoleSpritePtr BattleUnit::newPortrait() const {
    RoleSpritePtr portrait = newRoleSprite(app_, roleData);
    portrait->showPortrait();
    return portrait;
}

void BattleUnit::throwLabel(const std::string& text, Color color, int direction) {
    field.throwLabel(text, displayPos(), color, direction);
}

void BattleUnit::playSound(std::string_view name) {
    if (name.empty() || !isSafeRelativePath(name)) return;
    app_.mgr_audio.playSound(name);
}

bool BattleUnit::playCareerSound(std::string_view key) {
    const auto sound = audio_.find(key);
    // False lets the caller choose another sound, as walkSound does with its numbered steps.
    if (sound == audio_.end() || sound->second.empty()) return false;
    playSound(sound->second);
    return true;
}

bool BattleUnit::send(const BattleFieldEvent& event) {
    return field.battleEvent(event);
}

std::string BattleUnit::text(std::string_view langKey, const List& values) const {
    return app_.mgr_lang.getString(langKey, values);
}

void BattleUnit::onRemoved() {
    states_->clear();
    clearFigure();
    // Units hold each other through their casts and buffs; a unit that has left lets go of the others.
    secondaryState.params() = {};
    // The buffs themselves stay, so code that reads them after removal must accept an empty from.
    for (Buff& buff : buffs) buff.from.reset();
}

}  // namespace gm
