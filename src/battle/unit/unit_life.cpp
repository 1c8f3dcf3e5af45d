// The main machine of a unit: its place in the round, the end of its turn, and its death.
#include "battle/field/battle_field.h"
#include "battle/unit/hit_rules.h"
#include "battle/unit/obj_role.h"
#include "battle/unit/unit_states.h"
#include "game/app.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr std::string_view DEATH_PARTICLE = "dead_soul";

}  // namespace

void BattleUnit::onMainState(const StateEvent<MainState>& event) {
    if (event.phase == StatePhase::Update) {
        if (event.curState != PS_M_RESPONSED) return;
        const auto& waiting = states_->targetObjects;
        // The unit's own sid does not hold it back: with {A, B} unit A waits until B has left,
        // while {A}, an empty set or no set counts as answered.
        const bool isAnswered = !waiting || std::ranges::all_of(*waiting, [this](const auto& id) { return id == sid; });
        if (isAnswered) mainState.switchState(PS_M_ENDED);
        return;
    }
    if (event.phase != StatePhase::Change) return;
    switch (event.curState) {
        case PS_M_IDLE: setEffect(""); break;
        case PS_M_ENDED:
            // Cleared for the next round before the others hear that this unit is done.
            isMoved = false;
            setAnimation("stand");
            role->play(AnimatedSprite::FOREVER);
            setEffect("filter.grayscale");
            send(field_event::RoleActionFinished{self()});
            break;
        case PS_M_DEAD: onDeath(); break;
        default: break;
    }
}

// True only for the call that brings the unit down, so a second call gives neither experience nor
// another tip.
bool BattleUnit::fallTo(BattleUnit& striker) {
    if (isDead || field.isOver()) return false;
    if (style == Side::Player && !isAlly && roleData.name) {
        GameManager& game = app_.mgr_game;
        game.showtip("tip.player_died", {game.getNameString(*roleData.name), text("career." + roleData.career)});
    }
    // Granted before the switch, whose handler runs the whole death.
    striker.addExpAdd(killExp(striker.roleData.level, roleData.level));
    mainState.switchState(PS_M_DEAD);
    return true;
}

void BattleUnit::onDeath() {
    // However the machine is switched, a unit dies only once.
    if (isDead) return;
    // Set before any event or script goes out, so whatever they call already finds the unit dead.
    isDead = true;
    playCareerSound("die");
    field.burst(std::string(DEATH_PARTICLE), displayPos());
    secondaryState.switchState(PS_S_IDLE);
    send(field_event::RoleDead{self()});
    if (!roleData.killed_script.empty()) {
        send(field_event::CallBuffScript{roleData.killed_script, {.target = self(), .pos = pos}});
    }
    // The end scripts of the buffs are sent here, after the killed script.
    clearBuff();
    setAnimation("die");
    role->play(1);
    showHpBar(false);
    setEffect("filter.grayscale");
    // Units not on the player's side drop items and are done. On the player's side only a unit
    // that is no ally and has a sid leaves the game's roles.
    if (style != Side::Player) return gainAward();
    if (!isAlly && roleData.sid) app_.mgr_game.removeRole(*roleData.sid, true);
}

void BattleUnit::gainAward() {
    GameManager& game = app_.mgr_game;
    const int dropLevel = field.bfd.levelOrg;
    // The callbacks borrow the game by reference, which holds because rollDrops gets them only for
    // this call.
    const DropSources sources{
        .canGetItem = [&game](const ItemKey& key) { return game.canGetItem(key); },
        .randomAward = [&game, dropLevel] { return game.getRandomAward(dropLevel); },
    };
    rollDrops(roleData, app_.random, sources, field.awardItems);
}

}  // namespace gm
