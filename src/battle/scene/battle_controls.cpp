// The battle HUD's buttons, auto battle, the info panel, the turn-order bar, the exits and the debug layer.
#include "battle/scene/battle_hud.h"
#include "battle/scene/battle_overlays.h"
#include "battle/scene/scn_battle.h"
#include "battle/unit/obj_role.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/ui/mgr_msgbox.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"

namespace gm {
namespace {

constexpr const char* BATTLE_LOG_PROPERTY = "battle_log";
constexpr const char* CORPSE_KEEPER = "corpse_keeper";
constexpr Color BATTLE_BEGIN_COLOR{1, 1, 0, 1};
constexpr double ZOOM_STEP = 0.05, ZOOM_MIN = 0.5, ZOOM_MAX = 1.25;

}  // namespace

// Sends a press to its handler by button id; an id not listed here does nothing. Only the action
// buttons need the node itself, because they share one id and are told apart by the object
// pressed.
void BattleScene::onPress(std::string_view id, TuiObject& node) {
    if (id == "btnAction") return onAction(node);
    if (id == "btnInfo") {
        if (smBattle_->inState(S_ROLE_ACTION_PROGRESS) && infoPanel_->currentRole())
            showRoleSheet(infoPanel_->currentRole());
        return;
    }
    if (id == "btnAuto") return switchAuto(true);
    if (id == "btnAutoOff") return switchAuto(false);
    if (id == "btnRetreat") return askRetreat();
    if (id == "btnSurrender") return askSurrender();
    if (id == "btnCancelSkill") return cancelSkill();
    if (id == "btnCancelMove") return cancelMove();
    if (id == "btnLog") return switchLog();
    if (id == "btnZoomIn") return zoom(ZOOM_STEP);
    if (id == "btnZoomOut") return zoom(-ZOOM_STEP);
}

/// The unit whose turn it is, while it is played by hand and waits for the player; not while it is in the air.
UnitPtr BattleScene::playerActor() const {
    // The button handlers take an empty pointer as a reason to ignore the press, so the checks on
    // battle, turn and jump are gathered here.
    if (isOver_ || !smBattle_ || !smBattle_->inState(S_ROLE_ACTION_PROGRESS)) return nullptr;
    const UnitPtr actor = actingRole();
    if (!actor || !actor->isActing() || actor->isJumping()) return nullptr;
    return actor;
}

void BattleScene::onAction(const TuiObject& button) {
    // A button already taken out of the list has no key, so a late press on it does nothing.
    const std::optional<std::string> key = skillButtons_->keyOf(button);
    const UnitPtr actor = playerActor();
    if (!key || !actor) return;
    if (*key == ActionButtons::BAG) {
        if (battleField_->allowItemUse()) openBattleBag(actor);
        return;
    }
    // Every key but the bag's goes this way, the one that ends the turn included.
    actor->castSkill(*key);
}

void BattleScene::openBattleBag(const UnitPtr& unit) {
    // Each opening uses one item at most, however often the overlay calls back.
    auto isUsed = std::make_shared<bool>(false);
    // Held weakly, so that an open bag does not by itself keep the unit alive.
    const std::weak_ptr<BattleUnit> user = unit;
    BattleBagParams params{.onUse = Owner(lifetime_).guard([this, isUsed, user](const std::string& itemId) {
        if (*isUsed) return;
        *isUsed = true;
        const UnitPtr actor = user.lock();
        // The turn may have passed while the bag was open, so the user must still be the unit that
        // waits for the player.
        if (!actor || actor != playerActor()) return;
        const ItemPtr item = app().mgr_game.getItemData(ItemKey(itemId));
        if (item && !item->skill.empty()) actor->castSkill(item->skill.front());
    })};
    openOverlay(app(), "pop_battle_bag", std::move(params));
}

void BattleScene::cancelSkill() {
    const UnitPtr actor = playerActor();
    // Only a unit that is choosing a target goes back to PS_S_SELECTED; in any other state the
    // press changes nothing.
    if (actor && actor->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET)) {
        actor->secondaryState.switchState(PS_S_SELECTED);
    }
}

void BattleScene::cancelMove() {
    if (const UnitPtr actor = playerActor()) battleField_->focusObj(actor);
}

void BattleScene::switchAuto(bool isOn) {
    if (isOver_) return;
    TuiObject& layout = tui();
    if (isOn) {
        const UnitPtr actor = playerActor();
        // Auto can be turned on only while the unit rests in one of these two states, not during a
        // move or an aim. Turning it off has no such condition.
        if (!actor || !actor->secondaryState.inState({PS_S_SELECTED, PS_S_ACTION_SELECT})) return;
    }
    app().cst.AUTO = isOn;
    battleField_->resetAuto(isOn);
    // Just one of the two buttons shows: the one that would change the present mode.
    layout.node("btnAuto").isVisible = !isOn;
    layout.node("btnAutoOff").isVisible = isOn;
}

void BattleScene::switchLog() {
    // 0 or less means hidden, so a press at 0 stores 1 and shows the log, and the next one stores
    // 0 and hides it.
    const bool isShown = app().mgr_game.getInt(BATTLE_LOG_PROPERTY) <= 0;
    app().mgr_game.set(BATTLE_LOG_PROPERTY, isShown ? 1 : 0);
    log_->setVisible(isShown);
}

void BattleScene::zoom(double step) {
    TuiObject& map = tui().node("layerMap");
    // At a scale of 1.23 a step in gives 1.25, not 1.28.
    map.setScale(std::clamp(map.xScale + step, ZOOM_MIN, ZOOM_MAX));
}

// Auto battle and the start of the rounds

void BattleScene::battleBegin() {
    if (isOver_ || isBegun_) return;
    App& app = this->app();
    const bool wasWon = app.mgr_game.footmark(battleField_->bfd.id).has_value();
    // The player is asked only when the battle has a footmark and its map point allows auto;
    // otherwise auto is switched off and the rounds begin at once.
    if (!(wasWon && params_.pt && params_.pt->allow_auto)) {
        app.cst.AUTO = false;
        return beginRounds();
    }
    const auto answer = [this](bool isAuto) {
        // The answer comes later than the question, so the battle may be over or the rounds begun
        // by then.
        if (isOver_ || isBegun_) return;
        this->app().cst.AUTO = isAuto;
        battleField_->resetAuto();
        tui().node("btnAuto").isVisible = !isAuto;
        tui().node("btnAutoOff").isVisible = isAuto;
        beginRounds();
        if (isAuto) this->app().mgr_game.save();
    };
    app.mgr_msgbox.show(lifetime(), MESSAGE_BOX,
                        {.msg = text("msgbox.autobattle"),
                         .onOk = [answer] { answer(true); },
                         .onCancel = [answer] { answer(false); }});
}

void BattleScene::beginRounds() {
    // Set before anything else, so that a second battleBegin or a late answer cannot start the
    // rounds again.
    isBegun_ = true;
    BattleField& field = *battleField_;
    const std::vector<UnitPtr> units = field.roles;
    // One unit with this buff is enough to turn dead_clear off for every unit on the field at this
    // moment.
    if (std::ranges::any_of(units, [](const UnitPtr& unit) { return unit->isBuffed(CORPSE_KEEPER); })) {
        for (const UnitPtr& unit : units) unit->roleData.dead_clear = false;
    }
    log(text("text.battle_begin"), BATTLE_BEGIN_COLOR);
    switchUnlessAdjusting(S_ROUND_BEGAN);
    // The battle may have ended during the switch above; the retreat button and the formation are
    // then left alone.
    if (isOver_) return;
    tui().button("btnRetreat").setEnabled(true);
    field.refreshThreatChain();
    // Comes back to the scene's checkBattleArray, which gives the buffs of the formation the team
    // starts in.
    field.battleEvent(field_event::CheckBattleArray{});
}

// The exits

void BattleScene::askRetreat() {
    if (isOver_) return;
    ask(text("msgbox.retreat"), [this] {
        // Checked again, because the battle can end while the question is still open.
        if (isOver_) return;
        markOver();
        App& app = this->app();
        app.mgr_plugin.showADInterstitial();
        gotoScene(app, params_.nextScene, BattleReturnParams{params_.curScene, params_.curPage});
    });
}

void BattleScene::askSurrender() {
    if (isOver_) return;
    ask(text("msgbox.retreat"), [this] {
        if (!isOver_) surrender();
    });
}

// The HUD

void BattleScene::showInfoPanel(const UnitPtr& unit) {
    if (!unit || !infoPanel_ || !smBattle_) return;
    // In other states the request is dropped and the panel keeps what it had.
    if (!smBattle_->inState({S_ROLE_ACTION_PROGRESS, S_ROLE_ACTION_BEFORE_BEGIN})) return;
    infoPanel_->show(unit);
    // Retreat can be pressed only while the unit shown is not on auto.
    if (!isOver_) tui().button("btnRetreat").setEnabledAni(!unit->isAuto);
}

void BattleScene::hideInfoPanel() {
    if (infoPanel_) infoPanel_->hide();
}

void BattleScene::refreshActionList() {
    if (!roleList_ || !battleField_) return;
    // An error while drawing the bar is logged and goes no further, so it cannot break the battle
    // step that asked for the refresh.
    try {
        roleList_->refresh(*battleField_);
    } catch (const std::exception& error) {
        app().log.error("the turn-order bar failed:", error.what());
    }
}

void BattleScene::clearRoleList() {
    if (roleList_) roleList_->clear();
}

void BattleScene::showRoleSheet(const UnitPtr& unit) {
    openOverlay(app(), "pop_role_info",
                RoleInfoParams{.roleData = unit->roleData,
                               .propertyAdds = {.value = unit->propertyAdds.value.entries(),
                                                .percent = unit->propertyAdds.percent.entries()}});
}

void BattleScene::updateDebugLabel() {
    if (!smBattle_ || !battleField_) return;
    const BattleField& field = *battleField_;
    const std::string state = std::string(stateName(smBattle_->currentState().value_or(S_BEFORE_BATTLE)));
    std::string lines;
    for (std::size_t i = 0; i < field.actionList.size(); ++i) {
        const BattleUnit& unit = *field.actionList[i];
        // Counts from 1 in field.roles. A unit that is no longer there gets the size plus one: 6
        // when five units are left.
        const auto index = std::ranges::find(field.roles, field.actionList[i]) - field.roles.begin() + 1;
        // A star marks a unit whose isMoved is set and a hash one whose isMoved is not; a dash
        // stands for no current skill.
        lines += fmt::format("[{}{}]{}:{}|{}({}){},{}\r\n", unit.isMoved ? "*" : "#", index, unit.sid,
                             stateName(unit.mainState.currentState().value_or(PS_M_IDLE)),
                             stateName(unit.secondaryState.currentState().value_or(PS_S_IDLE)),
                             unit.currentSkillId.empty() ? "-" : unit.currentSkillId, unit.pos.x, unit.pos.y);
    }
    tui().label("lblDebug").setTextParams({fmt::format("{}[{}]", state, field.currentIdx), lines});
}

}  // namespace gm
