// What the battle scene offers the battle script commands: the field, the script runner, the flow and the HUD.
#pragma once

#include "battle/field/battle_field.h"
#include "game/script/command_set.h"

namespace gm {

class ScriptRunner;
struct EndlessChoice;
struct EndlessWave;

/// The battle scene as its commands see it. Every run of the runner carries a HookContext (buff, gear and death
/// hooks; a buff's interval script has isBuffInitial set for a buff put on when the unit was made) or none at all
/// (the map point's scripts). Once the battle is over (won, lost, surrendered or left) the flow operations do nothing,
/// while queued lines still run.
class BattleHost {
public:
    virtual ~BattleHost() = default;

    virtual App& app() = 0;
    virtual BattleField& field() = 0;
    virtual ScriptRunner& script() = 0;

    // The flow

    /// The command battlebegin: offers auto battle where the point allows it, then starts the first round, enables
    /// the retreat, rebuilds the threat chains and checks the formation.
    virtual void battleBegin() = 0;
    /// goWin, goFail and the endless choice "end": the bookkeeping and the result overlay follow at once.
    virtual void finishBattle(bool isWin) = 0;
    /// The push of pushTo: the unit slides onto the cell within `time` ms, then its step is reported. A push that
    /// begins while another runs finishes the first at once.
    virtual void pushUnit(const UnitPtr& unit, Cell terminalPos, double time) = 0;
    virtual bool isAdjusting() const = 0;
    /// Won, lost, surrendered or confirmed retreat.
    virtual bool isBattleOver() const = 0;

    // Units that commands make

    /// The spawn step, after each unit made by a command: the turn-order bar is rebuilt at its next refresh, dust rises
    /// on the unit's cell and the layers are sorted again. The field has already put the unit into the turn order.
    virtual void afterSpawn(const UnitPtr& unit) = 0;

    // Endless waves

    /// Opens pop_endless_selection with the wave's choices. Whatever happens, the runner is resumed once: after the
    /// choice, which is then applied; when the overlay goes without one (another took its place); at once, opening
    /// nothing, without a wave. `apply` is called only with a choice.
    virtual void offerEndlessChoice(EndlessWave* wave, std::function<void(const EndlessChoice&)> apply) = 0;

    // The HUD

    /// A line of the battle log; without a colour in light grey.
    virtual void log(const std::string& text, std::optional<Color> color = {}) = 0;
    virtual void showInfoPanel(const UnitPtr& unit) = 0;
    /// Drops the portraits of the turn-order bar, which its next refresh builds again.
    virtual void clearRoleList() = 0;
    /// A label of the battle layout or of the map's extension layout shows the text. False when there is no such node.
    virtual bool setNodeText(std::string_view nodeId, const std::string& text) = 0;
};

/// The 107 commands that the battle scene installs into its runner. Defined with the commands.
const CommandSet<BattleHost>& battleCommandSet();

}  // namespace gm
