/*
 * Shows a battlefield as a place to look at: the field is built and drawn but locked, with
 * selection disabled. Entering records the visit and saves the game, and the buttons lead to the
 * map, popups or other scenes. create prepares the layout, show builds the field in its Will
 * phase, and hide clears it in its Did phase.
 */
#include "screens/stage/scn_stage.h"

#include "base/file.h"
#include "battle/field/battle_field.h"
#include "battle/mgr_battlefield.h"
#include "common/mgr_audio.h"
#include "common/mgr_res.h"
#include "common/taskengine.h"
#include "game/mgr_game.h"
#include "platform/display/display.h"

namespace gm {

// The copy is taken from params_, since the argument has been moved from by then; params_ must
// therefore be declared before lastParams_. With nextScene set to scn_stage, the market and the
// message board can return here.
StageScene::StageScene(App& app, Params params) : Screen(app), params_(std::move(params)), lastParams_(params_) {
    lastParams_.nextScene = "scn_stage";
}

void StageScene::create() {
    loadLayout("scn_stage.tui");
    tui().node("btnPortalGate").isVisible = false;
    for (const auto& [button, scene] : {std::pair{"btnCoinshop", "pop_usditems"},
                                        {"btnGetPro", "pop_usditems"},
                                        {"btnMarket", "scn_market"},
                                        {"btnMsgBoard", "scn_msgboard"}}) {
        hideUnlessKnown(button, scene);
    }
    update();
}

void StageScene::show(ScenePhase phase) {
    if (phase != ScenePhase::Will) return;
    GameManager& game = app.mgr_game;
    // The point's id wins when one was given; otherwise the battlefield's own id receives the
    // footmark and names the title.
    mapId_ = params_.pt ? params_.pt->id : params_.bfd.id;
    game.setFootmark(mapId_, app.clock.epochSeconds());
    game.save();
    // A name that fails the path check is skipped and the current music is left alone.
    if (isSafeRelativePath(params_.bfd.bgm)) app.mgr_audio.playMusic(params_.bfd.bgm);

    // Every event is declined, so the field never focuses a unit.
    battleField_ = newBattleField(
        app, params_.bfd, [](const BattleFieldEvent&) { return false; }, &tui());
    tui().node("layerMap").insert(battleField_);
    battleField_->init();
    battleField_->lock();
    battleField_->isSelectionDisabled = true;
    battleField_->clearSelection();

    tui().label("lblMapTitle").setText(text("map." + mapId_ + ".name"));
    showBackground();
    battleField_->focusTo({battleField_->bfd.w / 2, battleField_->bfd.h / 2});
    // The task holds a raw pointer to the field, so battleField_ must not be reset or replaced
    // while the task runs.
    app.te.addTask(lifetime(), {.name = "stage_enterframe",
                                .spendTime = 0,
                                .loop = LOOP_FOREVER,
                                .onEnded = [field = battleField_.get()] { field->enterFrame(); }});
}

void StageScene::hide(ScenePhase phase) {
    if (phase != ScenePhase::Did) return;
    app.mgr_game.prepareHide();
    if (battleField_) battleField_->clear();
    tui().tui_removeSelf();
}

void StageScene::update() {
    app.mgr_game.updateHud(tui().node("layerHud"));
}

void StageScene::onPress(std::string_view id, TuiObject&) {
    if (id == "btnClose") {
        // The map is closed to an empty team; the player gets a tip and stays.
        if (app.mgr_game.getTeam().empty()) return app.mgr_game.showtip("tip.no_enough_member");
        return gotoScene(app, "scn_map");
    }
    if (id == "btnBag") return openOverlay(app, "pop_bag");
    if (id == "btnCoinshop" || id == "btnGetPro") return openOverlay(app, "pop_usditems");
    if (id == "btnMarket") return gotoScene(app, "scn_market", lastParams_);
    if (id == "btnMsgBoard") return gotoScene(app, "scn_msgboard", lastParams_);
}

/// The backdrop covers the screen behind the field.
void StageScene::showBackground() {
    const std::string& bg = params_.bfd.bg;
    if (!isSafeRelativePath(bg)) return;
    const ImagePtr picture = app.mgr_res.newImage("images/" + bg);
    // A missing picture leaves the backdrop bare, and a zero size would divide by zero below.
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return;
    const Size content = app.display.contentSize();
    picture->anchorX = picture->anchorY = 0;
    // Each axis has its own scale, so the picture fills the screen but may be stretched: 512 wide
    // on a content width of 1024 gives xScale 2.
    picture->xScale = content.width / picture->width();
    picture->yScale = content.height / picture->height();
    TuiObject& holder = tui().node("layerBG");
    // With its anchor at 0, the picture starts at the content's origin, converted because the
    // holder may stand elsewhere.
    picture->moveTo(holder.contentToLocal({0, 0}));
    holder.insert(picture);
}

}  // namespace gm
