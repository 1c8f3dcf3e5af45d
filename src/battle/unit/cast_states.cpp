// The steps of a cast, from the choice of a target to the last answer, and a struck unit's answer.
#include <cmath>

#include "battle/field/battle_field.h"
#include "battle/rules/targeting.h"
#include "battle/unit/hit_rules.h"
#include "battle/unit/unit_states.h"
#include "common/geometry_utils.h"
#include "game/app.h"
#include "game/constants.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr double THREAT_KEPT_AT_END = 0.9;
constexpr Color THREAT_BLUE{0.6, 0.6, 1};
/// A projectile flies at most this many cells' time, however far.
constexpr double LONGEST_FLIGHT = 1.5;

/// What flies: a frame of the icon sheet, or an animation of the common sprites; null for neither.
NodePtr newProjectile(App& app, const Projectile& traj) {
    // An image goes before an animation. An icon that cannot be made is replaced by an empty
    // group, so the flight still takes its time; an animation that cannot be made gives null, and
    // the cast skips the flight.
    if (!traj.img.empty()) {
        if (NodePtr icon = app.mgr_game.newSheetSprite(traj.img)) return icon;
        return std::make_shared<Group>();
    }
    if (traj.spr.empty()) return nullptr;
    AnimatedSpritePtr sprite = app.asprite.newSprite(app.mgr_game.commonSpriteData);
    if (!sprite) return nullptr;
    sprite->setAnimation(traj.spr);
    sprite->play(AnimatedSprite::FOREVER);
    return sprite;
}

}  // namespace

void UnitStates::castSkill(std::string_view skillId) {
    BattleField& field = unit.field;
    // Ending the turn comes through here as a skill id, but it has no record: it must be handled
    // before the lookup below.
    if (skillId == END_TURN_ACTION) {
        unit.secondaryState.switchState(PS_S_FINISHED);
        // Threat is rounded down: 25 becomes 22. The loop below takes the same share off this
        // unit's entry in the threatChain of the others.
        unit.roleData.stats.set("threat", std::floor(unit.roleData.stats["threat"] * THREAT_KEPT_AT_END));
        for (const UnitPtr& other : std::vector(field.roles)) {
            if (const auto entry = other->threatChain.find(unit.sid); entry != other->threatChain.end()) {
                entry->second *= THREAT_KEPT_AT_END;
            }
        }
        unit.throwLabel(unit.text("text.threat_reduced"), THREAT_BLUE, unit.dir);
        return;
    }
    unit.currentSkillId = skillId;
    const SkillRecord* skill = field.app().mgr_game.skillData.find(skillId);
    if (!skill) return;
    // Here the cast carries only its skill; targets and aimed cell are unknown until a cell is
    // aimed at.
    if (skill->choose_target) {
        return unit.secondaryState.switchState(PS_S_ACTION_CHOOSE_TARGET,
                                               {.cast = std::make_shared<const Cast>(Cast{.skillData = skill})});
    }
    // A skill without a choice of target is aimed at the caster's own cell, so its range is
    // measured from there. The units found are then filtered by the skill's target rule.
    std::vector<UnitPtr> struck =
        field.getTargetListByRange(unit.pos, unit.pos, skill->target_range, skill->targe_dir_rotate);
    std::erase_if(struck, [&](const UnitPtr& target) { return !passesTargetRule(*skill, unit.style, target->style); });
    Cast cast{.skillData = skill, .to = std::move(struck), .targets = blankCells(*skill, unit.pos), .aimPos = unit.pos};
    unit.secondaryState.switchState(PS_S_ACTION,
                                    {.ap = skill->ap, .cast = std::make_shared<const Cast>(std::move(cast))});
}

void UnitStates::enterChooseTarget(const StateParams& params) {
    BattleField& field = unit.field;
    const SkillRecord& skill = *params.cast->skillData;
    standUnmarked();
    int maxRange = 0;
    for (const Cell offset : skill.range) {
        const Cell cell = unit.pos + offset;
        // A skill that may aim only at blank cells leaves the blocked ones unmarked. maxRange
        // counts every offset all the same: (1, 0) and (0, 3) give 3.
        if (!skill.aim_target_style.isOnlyBlank() || !field.isBlock(cell)) field.addSelect(cell);
        maxRange = std::max({maxRange, offset.x, offset.y});
    }
    // Must follow the loop, since it locks whatever is not selected by then.
    field.lockUnselected();
    field.setTouchStyle(TouchStyle::Aim);
    // A player is asked for a cell; an automatic unit aims at the one its plan holds.
    if (!unit.isAuto) {
        unit.send(field_event::ChooseSkillTarget{unit.self(), maxRange});
    } else if (plan) {
        field.aim(plan->targetPos);
    }
}

void UnitStates::enterAction(const StateParams& params) {
    BattleField& field = unit.field;
    // Holding the pointer keeps the cast alive through the hooks and events below, even if one of
    // them changes the state that owns params.
    const std::shared_ptr<const Cast> cast = params.cast;
    const SkillRecord& skill = *cast->skillData;
    unit.runBuffHooks(&BuffRecord::before_action_script);
    // Only a cast that is really made earns its experience, and one that a script makes earns none.
    if (!cast->isScripted) unit.addExpAdd(EXPADD_SKILL);
    unit.currentSkillId = skill.id;
    for (SkillEntry& entry : unit.roleData.skill) {
        // One more than the record says: a cooldown of 2 is stored as 3.
        if (entry.id == skill.id) entry.cd = skill.cooldown + 1;
    }
    // A fresh set of those whose answer is awaited. Each struck unit takes its own sid out in
    // updateResponse() or answer().
    targetObjects.emplace();
    std::vector<Cell> cells{unit.pos};
    for (const UnitPtr& target : cast->to) {
        cells.push_back(target->pos);
        field.addSelect(target->pos);
        targetObjects->insert(target->sid);
        unit.send(field_event::CastSkill{target, unit.self(), skill.id});
    }
    field.spotlight(cells);
    unit.secondaryState.switchState(PS_S_ACTION_PRE, params);
}

void UnitStates::updateAnimated(SecondaryState next, const StateParams& params) {
    if (hasPlayed()) unit.secondaryState.switchState(next, params);
}

void UnitStates::enterTrajectory(const StateParams& params) {
    BattleField& field = unit.field;
    const Cast& cast = *params.cast;
    const Projectile* traj = cast.skillData->traj_obj ? &*cast.skillData->traj_obj : nullptr;
    NodePtr projectile = traj ? newProjectile(field.app(), *traj) : nullptr;
    // With nothing to fly, the cast goes straight on to the strike with the same params.
    if (!projectile) return unit.secondaryState.switchState(PS_S_ACTION_ATTACK_END, params);

    projectile->alpha = 1;
    field.topLayer->insert(projectile);
    trajObj = projectile;
    // The horizontal offset is mirrored with the unit: an offx of 10 starts 10 to the left for a
    // dir of 1 and 10 to the right for -1.
    const Point start{unit.x - unit.dir * traj->offx, unit.y + traj->offy};
    const Point end = field.cellCentre(cast.aimPos);
    projectile->moveTo(start);
    projectile->rotation = getAngle(start, end);
    trajSpin_ = traj->rotate ? traj->rotate_angle : 0;
    // With a time of 200, a target one cell away is reached in 200, and one four cells away in
    // 300, since the distance is capped at 1.5.
    const double cells = std::min(LONGEST_FLIGHT, straightDistance(unit.pos, cast.aimPos));
    const double time = std::floor(cells * traj->time);
    // The flight may outlast its caster, so the landing holds weak references and keeps neither
    // the unit nor the projectile alive.
    const std::weak_ptr<BattleUnit> weak = unit.self();
    const auto land = [weak, projectile = std::weak_ptr(projectile), params] {
        // The projectile is removed before the caster is checked, so that it does not stay on the
        // field when the caster is gone or the battle is over.
        if (const NodePtr flown = projectile.lock()) {
            if (auto* sprite = dynamic_cast<AnimatedSprite*>(flown.get())) sprite->stop();
            flown->removeSelf();
        }
        const UnitPtr caster = weak.lock();
        if (!caster || caster->isRemoved() || caster->field.isOver()) return;
        caster->states().trajObj.reset();
        caster->secondaryState.switchState(PS_S_ACTION_ATTACK_END, params);
    };
    field.app().tweens.arc(*projectile, start, end, time, std::max(1.0, traj->height), land);
}

void UnitStates::enterAttackEnd(const StateParams& params) {
    BattleField& field = unit.field;
    App& app = field.app();
    // Copied first: striking itself takes the caster out of this state before the steps below are done.
    const std::shared_ptr<const Cast> cast = params.cast;
    const SkillRecord& skill = *cast->skillData;
    // Action points are paid at the strike, not when the cast begins.
    unit.setAp(unit.ap - skill.ap);
    for (const Cell cell : cast->targets) {
        if (skill.hit_effect && !skill.hit_effect->ani.empty()) {
            const SkillEffect& hit = *skill.hit_effect;
            field.addEffect(cell, {.animation = hit.ani, .offset = {hit.x.value_or(0), hit.y.value_or(0)}});
        }
        unit.playSound(skill.audio.attack_end);
    }
    if (skill.cast_effect && !skill.cast_effect->ani.empty()) {
        const SkillEffect& effect = *skill.cast_effect;
        const double angle = angleBetween(unit.pos, cast->aimPos);
        Point offset;
        // An x and y offset turns with the aim, while rx and ry are only mirrored by the unit's
        // direction: an rx of 5 with a dir of 1 gives -5. Without a full pair the effect stays at
        // the unit's origin.
        if (effect.x && effect.y) {
            offset = rotatePt({*effect.x, *effect.y}, angle);
        } else if (effect.rx && effect.ry) {
            offset = {*effect.rx * -unit.dir, *effect.ry};
        }
        unit.addEffect({.animation = effect.ani, .offset = offset, .toBack = effect.isBack, .rotation = angle});
    }
    playOnce(skill.ani.attack_end);
    unit.playSound(skill.audio.attack_end);
    // Only the last target carries lastOne, the third of three, and it hands the turn back to the
    // caster. With no targets nobody does, and updateAttackEnd() ends the turn instead.
    for (std::size_t position = 0; position < cast->to.size(); ++position) {
        cast->to[position]->secondaryState.switchState(
            PS_S_BEFORE_RESPONSE,
            {.ap = skill.ap, .cast = cast, .from = unit.self(), .lastOne = position + 1 == cast->to.size()});
    }
    unit.currentSkillId.clear();
    // One item is used up per cast, whether or not anyone was struck.
    if (!skill.bag_item_id.empty()) app.mgr_game.addToInventory(ItemKey(skill.bag_item_id), -1, true);
}

void UnitStates::updateAttackEnd(const StateParams& params) {
    if (!hasPlayed()) return;
    // A caster whose main state is idle or ended struck outside its own turn, so it only returns
    // to idle. An acting caster with targets stays here until handBack() moves it on.
    if (unit.mainState.inState({PS_M_IDLE, PS_M_ENDED})) return unit.secondaryState.switchState(PS_S_IDLE, params);
    if (params.cast->to.empty() && unit.isActing()) finishTurn();
}

void UnitStates::enterBeforeResponse(const StateParams& params) {
    unit.send(field_event::CheckBattleArray{unit.self()});
    unit.runBuffHooks(&BuffRecord::before_response_script, {.from = params.from, .skillData = params.cast->skillData});
}

void UnitStates::enterResponse(const StateParams& params) {
    const SkillRecord& skill = *params.cast->skillData;
    const UnitPtr& caster = params.from;
    unit.dealSkill({.skillId = skill.id, .from = caster, .appendSkillBuff = true, .canDodge = true});
    // The skill's own buffs are given once per cast, by the last target, and only to a caster that
    // is still available.
    if (!params.lastOne || !caster->isAvailabled()) return;
    for (const auto& [buffId, duration] : skill.self_buff) {
        caster->addBuff({.id = buffId, .from = unit.self(), .duration = duration, .skillId = skill.id});
    }
}

void UnitStates::updateResponse(const StateParams& params) {
    BattleField& field = unit.field;
    // Asked again on each update: the answer waits until the scripts are idle, the animation has
    // finished and no push is under way.
    if (field.isScriptRunning() || !responseAnimationFinished || field.isAdjusting()) return;
    hasAnswered_ = true;
    const UnitPtr& caster = params.from;
    unit.addExpAdd(assaultExp(caster->roleData.level, unit.roleData.level));
    if (auto& waiting = caster->states().targetObjects) waiting->erase(unit.sid);
    if (unit.hp() <= 0) {
        // A unit can be its own target. If its cast fells it, it has to report the end of its
        // action itself.
        const bool isCaster = caster.get() == &unit;
        if (unit.fallTo(*caster) && isCaster) unit.send(field_event::RoleActionFinished{unit.self()});
    } else if (unit.isActing() && caster.get() != &unit) {
        // A counter-strike on the acting unit: its own cast is answered by it.
        if (targetObjects) targetObjects->erase(caster->sid);
        unit.secondaryState.switchState(PS_S_FINISHED, params);
    } else if (unit.isActing()) {
        // The acting unit has answered its own cast and waits as selected. If it was also the last
        // target, handBack() finishes its turn right below.
        unit.secondaryState.switchState(PS_S_SELECTED);
    } else {
        unit.secondaryState.switchState(PS_S_IDLE);
    }
    if (params.lastOne) handBack(params);
}

// Settles an answer outside updateResponse(). Without a caster nobody is waiting, so marking it as
// given is enough.
void UnitStates::answer(const StateParams& params) {
    hasAnswered_ = true;
    if (!params.from) return;
    if (auto& waiting = params.from->states().targetObjects) waiting->erase(unit.sid);
    if (params.lastOne) handBack(params);
}

void UnitStates::handBack(const StateParams& params) {
    // Needs a caster: from must not be null here.
    BattleUnit& caster = *params.from;
    if (caster.isActing()) return caster.secondaryState.switchState(PS_S_FINISHED, params);
    // The caster struck outside its own turn, so it has no turn to finish; its main state moves on
    // only when the struck unit has fallen.
    if (caster.mainState.inState({PS_M_IDLE, PS_M_ENDED}) && !unit.isAvailabled()) {
        caster.mainState.switchState(PS_M_RESPONSED);
    }
}

}  // namespace gm
