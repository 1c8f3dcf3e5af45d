// The battle scene: one turn-based battle, from its title to its booked result.
#pragma once

#include "battle/battle_params.h"
#include "battle/scene/battle_host.h"
#include "battle/scene/battle_states.h"
#include "game/ui/screen.h"

namespace gm {

class ActionButtons;
class BattleLog;
class InfoPanel;
class TurnOrderBar;

/// Builds the field from its parameters, runs the battle's scripts through one runner that carries the battle
/// commands, and steps its state machine and the field once a frame. It answers the field's events, draws the HUD
/// and books the result once. Nothing of one entry carries over to the next.
class BattleScene : public Screen, public BattleHost {
public:
    using Params = BattleSceneParams;

    BattleScene(App& app, Params params);
    ~BattleScene() override;

    void create() override;
    void show(ScenePhase phase) override;
    void hide(ScenePhase phase) override;
    void destroy() override;

    // BattleHost
    App& app() override { return Screen::app; }
    BattleField& field() override;
    ScriptRunner& script() override;
    void battleBegin() override;
    void finishBattle(bool isWin) override;
    void pushUnit(const UnitPtr& unit, Cell terminalPos, double time) override;
    bool isAdjusting() const override;
    bool isBattleOver() const override { return isOver_; }
    void afterSpawn(const UnitPtr& unit) override;
    void offerEndlessChoice(const EndlessWave* wave, std::function<void(const EndlessChoice&)> apply) override;
    void log(const std::string& text, std::optional<Color> color = {}) override;
    void showInfoPanel(const UnitPtr& unit) override;
    void clearRoleList() override;
    bool setNodeText(std::string_view nodeId, const std::string& text) override;

    void hideInfoPanel();
    /// The turn-order bar; a failure leaves it as it was.
    void refreshActionList();
    /// The field's events; see battle_events.cpp. False when the handler fails.
    bool onBattleFieldEvent(const BattleFieldEvent& event);
    std::optional<BattleState> battleState() const;
    /// The unit whose turn it is, living or dead; null between turns.
    UnitPtr actingRole() const;

protected:
    void onPress(std::string_view id, TuiObject& node) override;

private:
    // The flow, in battle_flow.cpp
    void onBattleStateEvent(const BattleMachine::Event& event);
    void onStateChange(BattleState state, const BattleStateParams& params);
    void onStateUpdate(BattleState state);
    void switchBattle(BattleState state, BattleStateParams params = {});
    void switchUnlessAdjusting(BattleState state);
    void updateTitle();
    void beginRound();
    void beginTurn();
    void activateTurn();
    void progressTurn();
    void endTurn();
    void updateTurnEnded();
    void removeCorpses();
    void endRound();
    void updatePush();
    void finishPush();
    void beginRoundsNow();

    // Field events, in battle_events.cpp
    bool onRoleMoved(const field_event::RoleMoved& event);
    void onRoleActionFinished(const field_event::RoleActionFinished& event);
    void checkBattleArray();
    void onRoleDead(const field_event::RoleDead& event);
    void onTouched(const field_event::Touched& event);
    void onAim(const field_event::Aim& event);
    void onRoleAimed(const field_event::RoleAimed& event);
    void onFocusTo(const field_event::FocusTo& event);
    void onRevealActionButton(const field_event::RevealActionButton& event);
    void onChooseSkillTarget();
    void runHookScript(const std::string& script, const HookContext& context, bool refreshPanel);
    void castAt(const UnitPtr& caster, const SkillRecord& skill, std::vector<UnitPtr> units, Cell aimPos);
    void hideChoiceControls();

    // Controls, in battle_controls.cpp
    void onAction(const std::string& key);
    void openBattleBag(const UnitPtr& unit);
    void switchAuto(bool isOn);
    void askRetreat();
    void askSurrender();
    void updateDebugLabel();

    // Results, in battle_results.cpp
    void bookWin();
    void bookLoss();
    void surrender();
    void reportArena(bool isWin);
    void markEvent();

    void buildField();
    void enterFrame();
    void markOver();
    std::string roleName(const BattleUnit& unit) const;
    void showRoleSheet(const UnitPtr& unit);

    const Params params_;
    std::optional<std::string> mapId_, title_;
    BattleFieldPtr battleField_;
    std::unique_ptr<BattleMachine> smBattle_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<ActionButtons> skillButtons_;
    std::unique_ptr<TurnOrderBar> roleList_;
    std::unique_ptr<InfoPanel> infoPanel_;
    std::unique_ptr<BattleLog> log_;
    TuiPtr extendUI_;
    std::map<std::string, int> kill_record_;
    int currentBattleArrayIdx_ = -1;
    bool adjustFinished_ = false;
    bool titleAppear_ = false;
    int timeCount_ = 0;
    bool isOver_ = false;            ///< The one final flag: won, lost, surrendered or confirmed retreat.
    bool isBegun_ = false;           ///< battlebegin has started the rounds.
    bool resumeAfterPause_ = false;  ///< An endless choice that had nothing to offer lets the script past its pause.
    std::optional<BattleState> deferredAfterPush_;  ///< A switch that arrived while a push ran.
    std::uint64_t bagOpening_ = 0;  ///< Counts openings of the battle bag, so that each uses one item at most.
    Lifetime lifetime_;
};

}  // namespace gm
