// The battle unit: a hero, monster or summoned ally on a cell of a battlefield.
#pragma once

#include "battle/field/events.h"
#include "battle/unit/unit_figure.h"
#include "common/statemachine.h"
#include "game/constants.h"
#include "game/data/battle_records.h"

namespace gm {

class BattleField;
struct UnitStates;

/// Given to castSkill in place of a skill, it ends the turn.
inline constexpr std::string_view END_TURN_ACTION = "end";

/// One use of a skill, from the wind-up to the blow.
struct Cast {
    const SkillRecord* skillData = nullptr;
    std::vector<UnitPtr> to;    ///< The units to strike.
    std::vector<Cell> targets;  ///< The cells that show the hit effect; see blankCells.
    Cell aimPos;
    bool isScripted = false;  ///< Made by a battle script, so it earns no experience.
};

/// One blow on one unit.
struct Hit {
    std::string skillId;
    UnitPtr from;
    bool appendSkillBuff = false;
    bool canDodge = false;
    bool isScriptCommand = false;  ///< Outside any cast: the unit falls, if it must, when the hit effect ends.
};

/// What a switch of the secondary machine carries. A response also names its striker.
struct StateParams {
    std::optional<int> ap;  ///< Spent on entering PS_S_FINISHED; without it, all that is left.
    std::shared_ptr<const Cast> cast;
    UnitPtr from;          ///< The striker whose blow this unit answers.
    bool lastOne = false;  ///< The answer of the last unit struck, which hands the turn back.
    bool isTransition = false;
};

/// The main machine tells where the unit is in the round, and the secondary one runs the steps of a turn. Switches
/// take effect at once, nested in their caller. A unit stays safe to use after its corpse has been removed.
class BattleUnit : public UnitFigure, public Combatant {
public:
    /// For the field, which then calls enterBattle.
    BattleUnit(BattleField& owner, RoleData record, Side side, double weaken);
    ~BattleUnit() override;
    void enterBattle();

    BattleField& field;
    StateMachine<MainState> mainState;
    StateMachine<SecondaryState, StateParams> secondaryState;
    double weakenConst;
    int ap = 0;
    int lastMoveStepCount = 0;
    bool isAuto = false;  ///< The planner plays its turns.
    bool isFocused = false;
    std::string currentSkillId;  ///< The skill being aimed or cast, or "".
    std::string reachedGearSid;  ///< The gear that it last set off, or "".

    UnitPtr self() { return handle<BattleUnit>(); }
    /// The unit's own field of that name unless it is unset or false, else that of its role record.
    Value getProperty(std::string_view name) const;

    // The turn

    void enterFrame();
    void active() { mainState.switchState(PS_M_ACTIVED); }
    bool isActing() const { return mainState.inState(PS_M_ACTIVED); }
    /// Also takes an acting unit back from choosing a move or a target.
    void focused();
    void unfocused() { isFocused = false; }
    void setAp(int points);
    void addAp(int points) { setAp(ap + points); }
    void roundReset();

    // Moving

    /// The cell only; the display position is the caller's business.
    void setPos(Cell cell);
    /// Runs the step hooks and tells the host, unless the cell is where the last walk began.
    void onPosChanged(Cell cell);
    /// These two throw for a cell outside the grid, and do not ask what it holds.
    void blinkTo(Cell cell);
    void jumpTo(Cell cell, std::function<void()> onLanded = {});
    /// The field ignores touches and aims while the focused unit is in the air.
    bool isJumping() const;

    // Skills

    std::vector<SkillEntry> getActiveSkills() const;
    /// Starts on the skill, with the choice of a target if it needs one. Cooldown and points are the caller's to check.
    void castSkill(std::string_view skillId);
    /// Enters PS_S_ACTION, whatever the unit was doing: how the host turns an aim or a command into a cast.
    void beginCast(Cast cast);
    /// Resolves a hit on this unit; nothing for a corpse. Throws for an unknown skill or without a striker.
    void dealSkill(const Hit& hit);
    void setHP(double points);
    void heal(double amount);
    void changeAttribute(const std::string& attribute);

    // Buffs

    /// One that the unit has already only starts its count again. An unknown one is ignored.
    void addBuff(Buff buff);
    void removeBuff(std::string_view buffId);
    void clearBuff();

    // Looks

    /// Buffs may replace the animation by another.
    void setAnimation(std::string_view name);
    void playAnimation(std::string_view name, int loops = 1);
    RoleSpritePtr newPortrait() const;
    /// A label that pops up at the unit; see BattleField::throwLabel.
    void throwLabel(const std::string& text, Color color, int direction);

    // For the unit's own states

    UnitStates& states() { return *states_; }
    /// Sends that script of every buff that has one. The unit and the buff are filled in.
    void runBuffHooks(std::string BuffRecord::*hook, HookContext context = {});
    /// Falls, to the striker's credit, unless it is dead already or the fight is over. Returns whether it fell now.
    bool fallTo(BattleUnit& striker);
    /// Nothing for a name that would leave the sound folder.
    void playSound(std::string_view name);
    /// The career's sound for that occasion: "die" or "move". False when it has none.
    bool playCareerSound(std::string_view key);
    Point displayPos() const { return {x, y}; }
    std::string text(std::string_view langKey, const List& values = {}) const;
    /// Tells the host; its reply.
    bool send(const BattleFieldEvent& event);

private:
    void onMainState(const StateEvent<MainState>& event);
    void onDeath();
    void gainAward();
    void addInitialBuffs(const Amounts& durations);
    void prepareSkills();
    void applyWeakening();
    void onRemoved() override;

    NameMap audio_;  ///< The career's sounds by occasion.
    std::unique_ptr<UnitStates> states_;
};

}  // namespace gm
