#include "screens/front/scn_mainmenu.h"

#include <algorithm>

#include "common/cfg.h"
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/mgr_settings.h"
#include "common/server_text.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "platform/device.h"
#include "platform/display/display.h"
#include "platform/timers.h"
#include "screens/front/game_entry.h"
#include "screens/front/title_rules.h"

namespace gm {
namespace {

constexpr double PULSE_TIME = 500;
constexpr double PULSE_PEAK_TIME = 100;
constexpr double PULSE_SCALE = 1.1;

bool isChinese(std::string_view language) {
    return language == "zh-Hans" || language == "zh-Hant";
}

}  // namespace

void MainMenuScene::create() {
    // A track that was playing before stops, so that the title's starts from its beginning every time.
    app.mgr_audio.stopMusic();
    app.mgr_audio.playMusic(MUSIC);
    loadLayout("scn_mainmenu.tui");
    tui().label("lblVersion").setTextParams({app.cfg.text("version")});
    startTrans_ = app.transitionSP.loop(tui().node("layerBtnStart"),
                                        {{.time = PULSE_TIME, .xScale = 1, .yScale = 1},
                                         {.time = PULSE_PEAK_TIME, .xScale = PULSE_SCALE, .yScale = PULSE_SCALE},
                                         {.time = PULSE_TIME, .xScale = 1, .yScale = 1}});
    sky_.emplace(tui(), app.mgr_res, app.random, app.display.contentSize());
    cloudTask_ = app.te.addTask(
        lifetime(),
        {.name = "map_enterframe", .spendTime = 0, .loop = LOOP_FOREVER, .onEnded = [this] { sky_->step(); }});
    showTitle();
    holdBehindPolicy();
    dropReplacedSkills(app.mgr_game);
}

void MainMenuScene::destroy() {
    if (cloudTask_) cloudTask_->close();
    startTrans_.cancel();
}

void MainMenuScene::showTitle() {
    const bool isZh = isChinese(app.mgr_lang.getLang());
    tui().node("sprTitle_zh").isVisible = isZh;
    tui().node("sprTitle").isVisible = !isZh;
}

void MainMenuScene::holdBehindPolicy() {
    tui().node("btnPolicy").isVisible = true;
    // The console is another part of the game; without it the button would lead nowhere.
    const std::vector<std::string> scenes = app.scenes.names();
    tui().node("btnConsole").isVisible = std::ranges::find(scenes, "pop_console") != scenes.end();
    if (app.mgr_settings.getBool("policy.accept")) return;
    setButtonsEnabled(false);
    app.timers.after(lifetime(), POLICY_DELAY, [this] {
        setButtonsEnabled(true);
        openOverlay(app, "pop_policy");
    });
}

void MainMenuScene::setButtonsEnabled(bool isEnabled) {
    tui().forEachButton([&](TuiButton& button) { button.setEnabled(isEnabled); });
}

void MainMenuScene::onPress(std::string_view id, TuiObject&) {
    if (id == "btnStart") return start();
    if (id == "btnPolicy") return openOverlay(app, "pop_policy");
    if (id == "btnSettings") return openOverlay(app, "pop_settings");
    if (id == "btnConsole") return openOverlay(app, "pop_console");
    if (id == "btnEmail") writeToUs();
}

void MainMenuScene::writeToUs() {
    const std::string address = app.cfg.text("supportemail");
    // The letter opens outside the game, so the player is told where to look, and to whom it goes.
    if (app.device.openURL("mailto:" + address)) app.mgr_game.showtip("tip.mail_opening", {address});
}

void MainMenuScene::start() {
    if (app.mgr_plugin.getGCPlayerName().empty()) return openOverlay(app, "pop_new_nickname");
    app.mgr_plugin.init();
    if (isNewerBuildAnnounced(app.mgr_settings.get("ver"), app.cfg.ver())) return askForUpdate();

    // The quest book reads the save at every call, so it holds nothing of an earlier save to be dropped here.
    app.mgr_game.getRemoteState();
    if (app.mgr_game.getBool("opening_watched")) {
        login();
    } else {
        gotoScene(app, "scn_opening");
    }
    tui().button("btnStart").setEnabled(false);
    app.mgr_game.update();
}

void MainMenuScene::askForUpdate() {
    tell(text("msgbox.need_update"), [this] {
        const std::string url = app.mgr_settings.getStr("update_url");
        // The address comes from the server: only the web and the stores' own links are opened.
        if (isOpenableAddress(url)) app.device.openURL(url);
    });
}

void MainMenuScene::enterMain() {
    gm::enterMain(app, BagCleanup::Clean);
}

}  // namespace gm
