// The battle scene's lifecycle, its frame and what it offers its commands.
#include "battle/scene/scn_battle.h"

#include "battle/mgr_battlefield.h"
#include "battle/scene/battle_hud.h"
#include "battle/scene/battle_overlays.h"
#include "battle/scene/battle_scenes.h"
#include "battle/unit/obj_role.h"
#include "common/log.h"
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/mgr_res.h"
#include "common/server_text.h"
#include "common/taskengine.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "game/script/mgr_script.h"
#include "platform/device.h"
#include "platform/display/display.h"

namespace gm {
namespace {

constexpr const char* LAYOUT = "scn_battle.tui";
constexpr const char* BATTLE_LOG_PROPERTY = "battle_log";
constexpr const char* DUST = "dust";

}  // namespace

void registerBattleScenes(App& app) {
    addScreen<BattleScene>(app, "scn_battle");
    registerBattleOverlays(app);
}

BattleScene::BattleScene(App& app, Params params) : Screen(app), params_(std::move(params)) {}

// Defined here, where the HUD classes that the header only declares are complete; the unique_ptr
// members need that to delete them.
BattleScene::~BattleScene() = default;

void BattleScene::create() {
    App& app = this->app();
    // Only the simulator carries AUTO over from what was set before.
    if (!app.device.isSimulator) app.cst.AUTO = false;
    // An ending set by a battle that was then left belongs to that battle alone.
    app.mgr_game.isEnd = false;
    TuiObject& layout = loadLayout(LAYOUT);
    // The create() step empties what an earlier entry may have left, so that show() and the events
    // start from nothing.
    kill_record_.clear();
    currentBattleArray_.clear();
    mapId_.reset();
    title_.reset();
    log_ = std::make_unique<BattleLog>(app, layout.node("layerLog"));
    log_->setVisible(app.mgr_game.getInt(BATTLE_LOG_PROPERTY) > 0);
    for (const char* hidden : {"btnAuto", "btnAutoOff", "btnZoomIn", "btnZoomOut", "btnLog"})
        layout.node(hidden).isVisible = false;
    // Exactly one of the two ways out is visible: surrender in an arena, retreat elsewhere.
    layout.node("btnRetreat").isVisible = !params_.is_arena;
    layout.node("btnSurrender").isVisible = params_.is_arena;
}

void BattleScene::show(ScenePhase phase) {
    // Everything is built once, before the scene appears; the later phase must not build it again.
    if (phase != ScenePhase::Will) return;
    App& app = this->app();
    TuiObject& layout = tui();
    if (params_.pt) mapId_ = params_.pt->id;
    if (params_.title) title_ = params_.title;
    const BattlefieldData& bfd = params_.bfd;
    if (isResourceName(bfd.bgm)) app.mgr_audio.playMusic(bfd.bgm);
    showExtension();

    // The field is told of the scene's layout, so that the camera knows which part of it the bars hide.
    battleField_ = newBattleField(
        app, bfd, [this](const BattleFieldEvent& event) { return onBattleFieldEvent(event); }, &layout);
    battleField_->lock();
    // Both questions are asked later, through the scene, as neither the script runner nor the
    // state machine exists at this point. Their null checks answer false until then, and again
    // after destroy() has dropped the runner.
    battleField_->isScriptRunning = [this] { return script_ && !script_->isIdle(); };
    battleField_->isAdjusting = [this] { return isAdjusting(); };
    layout.node("layerMap").insert(battleField_);
    smBattle_ =
        std::make_unique<BattleMachine>([this](const BattleMachine::Event& event) { onBattleStateEvent(event); });
    frameTask_ = app.te.every(lifetime_, 0, [this] { enterFrame(); });

    roleList_ = std::make_unique<TurnOrderBar>(app, layout.node("layerActionList"));
    infoPanel_ = std::make_unique<InfoPanel>(app, layout);
    skillButtons_ = std::make_unique<ActionButtons>(app, layout.node("layerBottom"), layout.panel("pnlBottom"),
                                                    [this](const TuiEvent& event) { return onLayoutEvent(event); });
    hideChoiceControls();
    layout.button("btnRetreat").setEnabled(false);
    layout.label("lblRound").setTextParams({1});
    layout.node("layerDebug").isVisible = app.cst.DEBUG_MODE;

    script_ = std::make_unique<ScriptRunner>(app);
    script_->install(battleCommandSet(), static_cast<BattleHost&>(*this));
    showBackground();

    // The field is initialised before the team is placed on it, and the flow enters its first
    // state only with the units in place.
    battleField_->init();
    for (const RoleData& record : params_.team) battleField_->placePlayer(app.mgr_game.assetRoleData(record));
    switchBattle(S_BEFORE_BATTLE);
    battleField_->focusTo({battleField_->bfd.w / 2, battleField_->bfd.h / 2});
    hideInfoPanel();
    // Run last, because the script's commands reach the field, the runner and the HUD through this
    // scene, and all of them must exist by now.
    script_->run(parseScript(battleField_->script.before_init_script));
}

void BattleScene::showExtension() {
    const std::optional<ExtendUi>& extension = params_.bfd.extend_ui;
    if (!extension) return;
    if (!isResourceName(extension->tui)) {
        app().log.error("the battle's extra layout is refused:", extension->tui);
        return;
    }
    // The parent is looked up before the layout is loaded, so an unknown parent costs nothing and
    // leaves no layout without a holder.
    const TuiPtr parent = tui().tui_all(extension->parent);
    if (!parent) return;
    extendUI_ = app().mgr_tui.loadtui(extension->tui, [this](const TuiEvent& event) { return onLayoutEvent(event); });
    if (!extendUI_) return;
    extendUI_->moveTo({extension->x, extension->y});
    parent->insert(extendUI_);
}

void BattleScene::showBackground() {
    const std::string& bg = params_.bfd.bg;
    if (!isResourceName(bg)) return;
    const ImagePtr picture = app().mgr_res.newImage("images/" + bg);
    // The size is a divisor below, so a picture without width or height is left out.
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return;
    const Size content = app().display.contentSize();
    picture->anchorX = picture->anchorY = 0;
    // Each axis is scaled by itself, so the picture fills the screen without keeping its
    // proportions: 1000 by 500 on a screen of 500 by 500 gives 0.5 and 1.
    picture->xScale = content.width / picture->width();
    picture->yScale = content.height / picture->height();
    TuiObject& holder = tui().node("layerBG");
    // The layer may stand anywhere: the picture covers the screen from its top-left corner.
    const Point corner = holder.contentToLocal({0, 0});
    picture->moveTo(corner);
    holder.insert(picture);
}

void BattleScene::hide(ScenePhase phase) {
    if (phase == ScenePhase::Did) app().mgr_game.prepareHide();
}

void BattleScene::destroy() {
    // The script goes first, so that no command of it runs while the pieces it works on are taken
    // down below.
    if (script_) script_->clear(), script_.reset();
    if (frameTask_) frameTask_->stop(), frameTask_.reset();
    clearRoleList();
    if (infoPanel_) infoPanel_->clearPortrait();
    if (skillButtons_) skillButtons_->removeAll();
    if (battleField_) battleField_->clear(), battleField_->removeSelf();
    // Jumps, reports of the battle bag and the endless choice die with the scene.
    lifetime_.end();
    if (extendUI_) extendUI_->removeSelf();
}

void BattleScene::enterFrame() {
    if (resumeAfterPause_ && script_) {
        // Lowered before resume(), since the resumed script may come to another endless choice
        // that raises the flag again; lowering it afterwards would lose that request.
        resumeAfterPause_ = false;
        script_->resume();
    }
    if (smBattle_) smBattle_->enterFrame();
    if (battleField_) battleField_->enterFrame();
    if (app().cst.DEBUG_MODE) updateDebugLabel();
}

void BattleScene::markOver() {
    if (isOver_) return;
    // Raised before the calls below, so that a call that leads back here returns at once.
    isOver_ = true;
    if (battleField_) battleField_->endBattle();
    if (skillButtons_) skillButtons_->removeAll();
    hideChoiceControls();
}

// What the commands may ask

BattleField& BattleScene::field() {
    if (!battleField_) fail("the battle has no field yet");
    return *battleField_;
}

ScriptRunner& BattleScene::script() {
    if (!script_) fail("the battle has no script runner");
    return *script_;
}

bool BattleScene::isAdjusting() const {
    return smBattle_ && smBattle_->inState(S_ADJUST);
}

void BattleScene::afterSpawn(const UnitPtr& unit) {
    // Done even when no unit appeared. The turn-order bar builds its portraits only once, so a
    // newcomer gets one only after the bar was cleared.
    clearRoleList();
    if (!unit || !battleField_) return;
    battleField_->startParticle(DUST, unit->pos);
    battleField_->sortLayer();
}

void BattleScene::offerEndlessChoice(EndlessWave* wave, std::function<void(const EndlessChoice&)> apply) {
    // Without a wave there is nothing to choose. The script is not resumed here, inside its own
    // command, but in the next enterFrame(), when it can have reached its pause.
    if (!wave) {
        resumeAfterPause_ = true;
        return;
    }
    // Whichever comes first, the choice or the overlay going without one, lets the script go on, once.
    auto answer = std::make_shared<EndlessAnswer>();
    answer->onUnanswered = Owner(lifetime_).guard([this] { resumeAfterPause_ = true; });
    // The overlay gets its own copy of the choices to shuffle, but order points into the wave
    // itself, so the wave must still exist when the overlay's create() writes the new order back.
    EndlessSelectionParams params{
        .selection = wave->selection,
        .onFinished = Owner(lifetime_).guard([this, answer, apply = std::move(apply)](const EndlessChoice& choice) {
            if (answer->isAnswered) return;
            // Set before the script goes on, so that neither a second call nor the destructor
            // resumes it again.
            answer->isAnswered = true;
            if (script_) script_->resume();
            apply(choice);
        }),
        .order = &wave->selection};
    openOverlay(app(), "pop_endless_selection", std::move(params));
}

BattleScene::EndlessAnswer::~EndlessAnswer() {
    if (!isAnswered && onUnanswered) onUnanswered();
}

void BattleScene::log(const std::string& text, std::optional<Color> color) {
    if (log_) log_->add(text, color);
}

bool BattleScene::setNodeText(std::string_view nodeId, const std::string& text) {
    TuiPtr node = tui().tui_all(nodeId);
    // The battle's extra layout is searched only when the scene's own has no such node. A node
    // that is found but is no label gives false, without a second search.
    if (!node && extendUI_) node = extendUI_->tui_all(nodeId);
    auto* label = dynamic_cast<TuiLabel*>(node.get());
    if (!label) return false;
    label->setText(text);
    return true;
}

UnitPtr BattleScene::actingRole() const {
    return battleField_ ? battleField_->actingRole() : nullptr;
}

std::optional<BattleState> BattleScene::battleState() const {
    return smBattle_ ? smBattle_->currentState() : std::nullopt;
}

std::string BattleScene::roleName(const BattleUnit& unit) const {
    const RoleData& role = unit.roleData;
    // A name of the unit's own goes before its career; without one, a career "knight" is looked up
    // as "career.knight".
    if (role.name) return Screen::app.mgr_game.getNameString(*role.name);
    return Screen::app.mgr_lang.getString("career." + role.career);
}

}  // namespace gm
