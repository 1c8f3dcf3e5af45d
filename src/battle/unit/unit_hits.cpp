// Blows, heals and buffs as they reach a unit.
#include "base/number.h"
#include "battle/field/battle_field.h"
#include "battle/unit/hit_rules.h"
#include "battle/unit/obj_role.h"
#include "battle/unit/unit_states.h"
#include "game/app.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr Color YELLOW{1, 1, 0}, WHITE{1, 1, 1};
constexpr Color PARRY_BLUE{0.3, 0.3, 0.8}, MISS_GREEN{0.3, 0.8, 0.3};
/// A blow turned aside rings on the parrying arm or shield.
constexpr std::string_view PARRY_SOUND = "block";
/// A blow that finds nothing but air.
constexpr std::string_view DODGE_SOUND = "dodge";

}  // namespace

// Applies one blow or heal to this unit. The outcome is settled first, then come threat, facing,
// labels, the change of hp and the buffs, and last the hit effect that lets the unit answer.
void BattleUnit::dealSkill(const Hit& hit) {
    // Checked before the early return, so a blow without a striker is an error even against a dead
    // unit.
    if (!hit.from) fail("{}: a blow of \"{}\" has no striker", sid, hit.skillId);
    const SkillRecord& skill = app_.mgr_game.skillData.at(hit.skillId);
    if (isDead || field.isOver()) return;
    BattleUnit& striker = *hit.from;

    const HitOutcome outcome = resolveHit(skill, striker, *this, app_.random, hit.canDodge, app_.cst.GOD_MODE);
    // A unit that already lists the striker adds the threat to its own entry. Otherwise it goes to
    // the units whose side differs from this one's, so a heal between comrades can raise the
    // healer in the enemies' chains.
    if (const auto entry = threatChain.find(striker.sid); entry != threatChain.end()) {
        entry->second += outcome.threat;
    } else {
        for (const UnitPtr& unit : std::vector(field.roles)) {
            if (unit->style != style) unit->threatChain[striker.sid] += outcome.threat;
        }
    }
    // Turns before any label that uses dir. A unit at x = 3 struck from x = 5 faces right; in the
    // same column it keeps its facing.
    if (pos.x < striker.pos.x) setDir(Facing::Right);
    if (pos.x > striker.pos.x) setDir(Facing::Left);

    if (!skill.attribute.empty()) field.burst(skill.attribute + "_eff", displayPos());
    // Captions are thrown by striker.dir and amounts by its negative, so the two drift apart.
    if (outcome.elementForce) throwLabel(text("caption." + skill.attribute + "_force"), YELLOW, striker.dir);
    if (outcome.critical) throwLabel(text("caption.label_critical"), YELLOW, striker.dir);
    if (outcome.weakness) throwLabel(text("caption.label_weakness"), YELLOW, striker.dir);
    if (outcome.parry) {
        throwLabel(text("caption.label_parry"), PARRY_BLUE, dir);
        playSound(PARRY_SOUND);
        if (isAvailabled()) runBuffHooks(&BuffRecord::after_parry_script, {.from = hit.from});
    }
    // When both flags are set, the parry alone is shown and heard.
    if (outcome.dodge && !outcome.parry) {
        throwLabel(text("caption.label_missed"), MISS_GREEN, dir);
        playSound(DODGE_SOUND);
    }
    if (outcome.immune) throwLabel(text("caption.label_immune"), WHITE, striker.dir);

    if (outcome.lands()) {
        const double amount = outcome.amount;
        setEffect("filter.bloom");
        // Sent before setHP, for heals as well as for damage.
        send(field_event::RoleHurt{self(), amount, skill.style, outcome.dmgStyle});
        if (!skill.ani.target.empty()) playAnimation(skill.ani.target, 1);
        playSound(skill.audio.target);
        if (skill.style == "dmg") {
            // The label shows the full amount although setHP clamps: 8 damage to a unit with 5 hp
            // reads -8 and leaves 0.
            throwLabel("-" + numberText(amount), WHITE, -striker.dir);
            setHP(getRoleValue("hp") - amount);
            if (amount > 0) {
                recoil();
                playCareerSound("hurt");
            }
            if (isAvailabled()) runBuffHooks(&BuffRecord::after_hurt_script, {.from = hit.from});
        } else if (skill.style == "heal") {
            // Must be read before setHP. With 80 of 100 hp and a heal of 50, healExp gets 20
            // missing and 50 healed.
            const double missing = roleData.stats["max_hp"] - roleData.stats["hp"];
            if (const auto exp = healExp(missing, amount)) striker.addExpAdd(*exp);
            throwLabel("+" + numberText(amount), YELLOW, -striker.dir);
            setHP(getRoleValue("hp") + amount);
        }
        if (!outcome.immune && hit.appendSkillBuff) {
            for (const auto& [buffId, duration] : skill.buff) {
                if (contains(roleData.immune_skill, buffId)) continue;
                throwLabel(text("skill." + skill.id + ".name"), YELLOW, -striker.dir);
                addBuff({.id = buffId, .from = hit.from, .duration = duration, .skillId = skill.id});
            }
        }
    }

    // The response waits for the hit effect; a script's blow ends with it.
    states_->responseAnimationFinished = true;
    if (outcome.dodge) return;
    // Cleared before followUp can run: without a hit effect it runs at once below, and clearing
    // the flag afterwards would leave the unit unanswered.
    states_->responseAnimationFinished = false;
    // Holds the unit weakly and the hit by value, since the effect may end long after this call.
    const auto followUp = [weak = std::weak_ptr(self()), hit] {
        const UnitPtr unit = weak.lock();
        if (!unit) return;
        unit->states_->responseAnimationFinished = true;
        // An ordinary cast only needs the flag; a script's blow must restore the look and settle
        // the death here.
        if (!hit.isScriptCommand || unit->isRemoved()) return;
        unit->setAnimation("stand");
        unit->role->play(AnimatedSprite::FOREVER);
        unit->setEffect("");
        if (unit->hp() <= 0 && unit->fallTo(*hit.from)) unit->send(field_event::RoleActionFinished{unit});
    };
    if (skill.hit_effect && !skill.hit_effect->ani.empty()) {
        const SkillEffect& effect = *skill.hit_effect;
        addEffect(
            {.animation = effect.ani, .offset = {effect.x.value_or(0), effect.y.value_or(0)}, .onDone = followUp});
    } else {
        followUp();
    }
}

// Clamps to 0 and max_hp: with a maximum of 100, -5 becomes 0 and 130 becomes 100. Reaching 0 does
// not kill; fallTo does that.
void BattleUnit::setHP(double points) {
    const double maxHp = getRoleValue("max_hp");
    const double hp = std::max(0.0, std::min(points, maxHp));
    roleData.stats.set("hp", hp);
    showHP(hp, maxHp);
}

// Unlike a healing skill it gives no experience, threat or event.
void BattleUnit::heal(double amount) {
    throwLabel("+" + numberText(amount), YELLOW, dir);
    setHP(getRoleValue("hp") + amount);
}

void BattleUnit::changeAttribute(const std::string& attribute) {
    roleData.attribute = attribute;
    showAttribute(attribute);
}

void BattleUnit::addBuff(Buff buff) {
    const BuffRecord* record = app_.mgr_game.buffData.find(buff.id);
    if (!record) return;
    if (Buff* held = findBuff(buff.id)) {
        // A buff already held only starts its count again: it keeps its giver and duration, and
        // the begin script is not sent twice.
        held->count = 0;
        return;
    }
    buff.count = 0;
    // Filled before the buff is moved into the list, because the move empties its strings.
    HookContext context{.target = self(), .from = buff.from, .buffId = buff.id, .isBuffInitial = buff.isInitial};
    buffs.push_back(std::move(buff));
    send(field_event::CallBuffScript{record->begin_script, std::move(context)});
}

void BattleUnit::removeBuff(std::string_view buffId) {
    const auto held = std::ranges::find(buffs, buffId, &Buff::id);
    if (held == buffs.end()) return;
    // Taken out of the list before the end script is sent, so the script finds the unit without
    // it. The id is read from this copy from here on, as the element is gone.
    const Buff removed = std::move(*held);
    buffs.erase(held);
    const BuffRecord* record = app_.mgr_game.buffData.find(removed.id);
    send(field_event::CallBuffScript{record ? record->end_script : std::string(),
                                     {.target = self(), .from = removed.from, .buffId = removed.id}});
}

void BattleUnit::clearBuff() {
    // Walks a copy because removeBuff erases from the list itself.
    for (const Buff& buff : std::vector(buffs)) removeBuff(buff.id);
}

void BattleUnit::runBuffHooks(std::string BuffRecord::*hook, HookContext context) {
    // A copy again, so a script may add or remove buffs while the loop runs.
    for (const Buff& buff : std::vector(buffs)) {
        const BuffRecord* record = app_.mgr_game.buffData.find(buff.id);
        if (!record || (record->*hook).empty()) continue;
        HookContext sent = context;
        sent.target = self();
        sent.buffId = buff.id;
        // The finish script answers to whoever gave the buff.
        if (hook == &BuffRecord::finish_script) sent.from = buff.from;
        send(field_event::CallBuffScript{record->*hook, std::move(sent)});
    }
}

}  // namespace gm
