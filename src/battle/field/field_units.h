// The units of a battlefield: finding them, the threat between them, and the order of their turns.
#pragma once

#include "battle/rules/combatant.h"

namespace gm {

enum class Facing;

struct FinishState {
    bool isFinished = false, isPlayerWin = false, isEnemyWin = false;
};

/// Lookups give null when nothing matches.
class FieldUnits {
public:
    /// In creation order, with the dead until they are removed. Scripts change it, so walk a copy.
    std::vector<UnitPtr> roles;

    /// Living or not. NPCs are no units.
    UnitPtr getRoleByPos(Cell cell) const;
    UnitPtr getRoleBySid(std::string_view sid) const;
    /// "player2" is the second living unit of that side.
    UnitPtr getRoleByName(std::string_view name) const;
    UnitPtr getPlayerByIdx(int slot) const;
    UnitPtr getFocusedRole() const;
    void clearAllFocusedState();
    /// The living units on the offsets around the centre; see cellsInRange.
    std::vector<UnitPtr> getTargetListByRange(Cell source, Cell centre, const std::vector<Cell>& offsets,
                                              bool turn) const;

    /// Toward the nearest unit of the other side.
    Facing getClosestRivalDir(Cell cell, Side side) const;
    void resetAllRoleDirection();
    void resetAllRoleState();

    void incThreat(const Combatant& unit, double amount);
    void refreshThreatChain();

    /// The turns of this round, fastest first. A unit that joins is put in by its speed, and nobody else moves.
    std::vector<UnitPtr> actionList;
    int currentIdx = -1;  ///< The acting unit's position in actionList, from 1.
    int round = 1;

    UnitPtr actingRole() const;
    /// Between rounds, sorts every unit anew. While a round runs, it only fits in those who joined since.
    void refreshActionList();
    void setCurrent(int position);
    /// To that position or the next. False beyond the last, which ends the round and changes nothing else.
    bool incCurrent(std::optional<int> position = {});
    void incRound() { ++round, isRoundRunning_ = false; }

    FinishState checkFinished() const;
    void lockFinish() { finishLocked_ = true; }
    void unlockFinish() { finishLocked_ = false; }

    /// Takes a corpse off the screen and out of both lists.
    void removeRole(UnitPtr unit);

protected:
    void admit(const UnitPtr& unit);
    /// Enters a newcomer into every rival's threat chain, and them into its own.
    void linkThreat(Combatant& unit);

private:
    /// Before the first unit whose key was lower when it took its place.
    void insertByKey(const UnitPtr& unit);
    void keepTurnOf(const UnitPtr& actor);

    bool finishLocked_ = false;
    bool hasActionList_ = false;
    bool isRoundRunning_ = false;    ///< From the round's first turn until incCurrent runs past its last.
    std::vector<double> roundKeys_;  ///< By position in actionList: the key with which each unit took its place.
};

}  // namespace gm
