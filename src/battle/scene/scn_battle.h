// The battle scene: one turn-based battle, from its title to its booked result.
#pragma once

#include "battle/battle_params.h"
#include "battle/scene/battle_host.h"
#include "battle/scene/battle_overlays.h"
#include "battle/scene/battle_states.h"
#include "common/taskengine.h"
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
    void offerEndlessChoice(EndlessWave* wave, std::function<void(const EndlessChoice&)> apply) override;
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
    /// Resumes the script once when the endless choice's overlay goes without a choice.
    struct EndlessAnswer {
        bool isAnswered = false;
        std::function<void()> onUnanswered;
        ~EndlessAnswer();
    };

    // Lifecycle, in scn_battle.cpp
    void showExtension();
    void showBackground();
    void enterFrame();
    /// The one final flag: from now on no unit acts or dies, the flow stands and nothing is booked again.
    void markOver();
    std::string roleName(const BattleUnit& unit) const;

    // The flow, in battle_flow.cpp
    void switchBattle(BattleState state, BattleStateParams params = {});
    /// During a push the switch waits for the push to end.
    void switchUnlessAdjusting(BattleState state);
    void onBattleStateEvent(const BattleMachine::Event& event);
    void onStateChange(BattleState state, const BattleStateParams& params);
    void onStateUpdate(BattleState state);
    void beginTitle();
    void updateTitle();
    void beginRound();
    void beginTurn();
    void tickBuff(const UnitPtr& unit, const std::string& buffId);
    void activateTurn();
    void progressTurn();
    void endTurn();
    void updateTurnEnded();
    void removeCorpses();
    void endRound();
    void updatePush();
    void finishPush();
    void leavePush();
    void restoreAfterPush(BattleState state);

    // Field events, in battle_events.cpp
    bool onRoleMoved(const field_event::RoleMoved& event);
    void onRoleActionFinished(const field_event::RoleActionFinished& event);
    void checkBattleArray();
    void onRoleDead(const field_event::RoleDead& event);
    void onRoleHurt(const field_event::RoleHurt& event);
    void onCastSkill(const field_event::CastSkill& event);
    void onTouched(const field_event::Touched& event);
    /// The acting unit while it chooses a target and is not in the air.
    UnitPtr choosingCaster() const;
    void onAim(const field_event::Aim& event);
    void castAt(const UnitPtr& caster, const SkillRecord& skill, Cell aimed);
    void onRoleAimed(const field_event::RoleAimed& event);
    void onFocusTo(const field_event::FocusTo& event);
    void onRevealActionButton(const field_event::RevealActionButton& event);
    void onChooseSkillTarget(const field_event::ChooseSkillTarget& event);
    void hideChoiceControls();
    void runHookScript(const std::string& script, const HookContext& context, bool refreshPanel);

    // Controls, in battle_controls.cpp
    UnitPtr playerActor() const;
    void onAction(const TuiObject& button);
    void openBattleBag(const UnitPtr& unit);
    void cancelSkill();
    void cancelMove();
    void switchAuto(bool isOn);
    void switchLog();
    void zoom(double step);
    void beginRounds();
    void askRetreat();
    void askSurrender();
    void showRoleSheet(const UnitPtr& unit);
    void updateDebugLabel();

    // Results, in battle_results.cpp
    void bookWin();
    void bookLoss();
    void surrender();
    UpgradeInfo levelUp(Value& hero, int sid, double expAdd);
    void markEvent();
    void reportArena(bool isWin);

    const Params params_;
    std::optional<std::string> mapId_, title_;
    BattleFieldPtr battleField_;
    std::unique_ptr<BattleMachine> smBattle_;
    std::unique_ptr<ScriptRunner> script_;
    TaskPtr frameTask_;
    std::unique_ptr<ActionButtons> skillButtons_;
    std::unique_ptr<TurnOrderBar> roleList_;
    std::unique_ptr<InfoPanel> infoPanel_;
    std::unique_ptr<BattleLog> log_;
    TuiPtr extendUI_;
    std::map<std::string, int> kill_record_;
    std::string currentBattleArray_;  ///< The formation in force, by its key; "" for none.
    int titleSteps_ = 0, timeCount_ = 0;
    bool titleAppear_ = false;
    bool adjustFinished_ = false;
    BattleState pushReturn_ = S_BEFORE_BATTLE;      ///< Where a push returns to.
    std::optional<BattleState> deferredAfterPush_;  ///< A switch that arrived during a push.
    std::map<const BattleUnit*, int> corpseFade_;   ///< Frames that each corpse has faded.
    bool isOver_ = false;
    bool isBegun_ = false;           ///< battlebegin has started the rounds.
    bool turnEnded_ = false;         ///< The acting unit's turn has ended; later reports change nothing.
    bool resumeAfterPause_ = false;  ///< The endless choice lets the script past the pause that follows it.
    Lifetime lifetime_;
};

}  // namespace gm
