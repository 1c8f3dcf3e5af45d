/*
 * Shows the player's settings and applies each press at once, with no confirming step except for a
 * restart. Music, sound and language are kept in the settings manager, while helmets and auto
 * battle are kept in the game manager. onPress sorts out languages and single actions first and
 * leaves the rest to setSwitch, which stores the value and lets updateButton redraw the pairs from
 * what is stored. A sync runs between sync and endSync, with isSyncing_ marking that one is under
 * way.
 */
#include "screens/front/pop_settings.h"

#include <algorithm>
#include <array>

#include "common/cfg.h"
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/mgr_settings.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "platform/dialogs.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"

namespace gm {
namespace {

// Centred on the display, the square reaches 1500 units to each side.
constexpr double DIMMER_SIDE = 3000;
constexpr const char* CURRENT_LANGUAGE_IMAGE = "images/ui/btn_medium_green.png";

struct LanguageButton {
    std::string_view id;
    const char* code;
};
constexpr std::array<LanguageButton, 6> LANGUAGES = {{{"btnSPC", "zh-Hans"},
                                                      {"btnTRC", "zh-Hant"},
                                                      {"btnENG", "en"},
                                                      {"btnJPN", "ja"},
                                                      {"btnKOR", "ko"},
                                                      {"btnSPN", "sp"}}};

/// The sound switches count as on until the player turns them off.
bool isOn(const Settings& settings, std::string_view key) {
    return settings.get(key).isAbsent() || settings.getNumber(key) != 0;
}

}  // namespace

void SettingsOverlay::create() {
    loadLayout("pop_settings.tui");
    // Also stops the music at once if it is stored as off, since updateButton does both.
    updateButton();
    tui().label("lblVer").setTextParams({app.cfg.text("version")});
    // Only the button is hidden; "ja" stays in the table, so markLanguage and onPress still know
    // it.
    tui().node("btnJPN").isVisible = false;
    markLanguage();
    // A new game cannot be asked for until the tutorial quest is finished.
    tui().button("btnRestart").setEnabled(app.mgr_quest.isFinished(TUTORIAL_QUEST));
    const std::vector<std::string> scenes = app.scenes.names();
    tui().node("btnConsole").isVisible = std::ranges::find(scenes, "pop_console") != scenes.end();
}

void SettingsOverlay::show(ScenePhase phase) {
    // The dimmer doubles as the mark that this has run, so a second call adds no second one.
    if (phase != ScenePhase::Will || dimmer_) return;
    dimmer_ = std::make_shared<Rect>(Size{DIMMER_SIDE, DIMMER_SIDE}, Color{0, 0, 0, 1});
    dimmer_->alpha = POPUP_BACKGROUND_ALPHA;
    dimmer_->moveTo(app.display.centre());
    // Put in front of the view's other children in order, so that it is drawn behind them.
    view().insert(0, dimmer_);
}

void SettingsOverlay::destroy() {
    // The player cannot close the overlay while the indicator shows, but a newer save can take the game elsewhere.
    if (isSyncing_) app.dialogs.setActivityIndicator(false);
    if (dimmer_) dimmer_->removeSelf();
    tui().tui_removeSelf();
}

void SettingsOverlay::markLanguage() {
    for (const LanguageButton& language : LANGUAGES) {
        if (language.code == app.mgr_lang.getLang())
            tui().button(language.id).changeButtonImage(CURRENT_LANGUAGE_IMAGE);
    }
}

void SettingsOverlay::updateButton() {
    const Settings& settings = app.mgr_settings;
    const bool isMusicOn = isOn(settings, "Settings.Music");
    // The names look crossed because a button is named for what it does: with music on,
    // "btnBGMOff" shows, and pressing it stores 0 and brings up "btnBGMOn".
    showPair("btnBGMOff", "btnBGMOn", isMusicOn);
    showPair("btnSFXOff", "btnSFXOn", isOn(settings, "Settings.Sound"));
    showPair("btnAutoOff", "btnAutoOn", app.mgr_game.getBool("autobattle"));
    showPair("btnHelmetOff", "btnHelmetOn", app.mgr_game.getBool("helmet_visible"));
    if (!isMusicOn) app.mgr_audio.stopMusic();
}

void SettingsOverlay::showPair(const std::string& onButton, const std::string& offButton, bool isOn) {
    tui().node(onButton).isVisible = isOn;
    tui().node(offButton).isVisible = !isOn;
}

void SettingsOverlay::onPress(std::string_view id, TuiObject&) {
    for (const LanguageButton& language : LANGUAGES) {
        if (id == language.id) return changeLanguage(language.code);
    }
    if (id == "btnSync") return sync();
    if (id == "btnRestart") return askRestart();
    if (id == "btnConsole") return openOverlay(app, "pop_console");
    if (id == "btnClose") return closeOverlay(app);
    // An id that is no switch either changes no value there and merely redraws the pairs.
    setSwitch(id);
}

void SettingsOverlay::setSwitch(std::string_view id) {
    Settings& settings = app.mgr_settings;
    if (id == "btnBGMOff") settings.setInt("Settings.Music", 0);
    if (id == "btnBGMOn") settings.setInt("Settings.Music", 1);
    if (id == "btnSFXOff") settings.setInt("Settings.Sound", 0);
    if (id == "btnSFXOn") settings.setInt("Settings.Sound", 1);
    // These two reach the file with the next save that anything asks for.
    if (id == "btnHelmetOff") app.mgr_game.set("helmet_visible", false);
    if (id == "btnHelmetOn") app.mgr_game.set("helmet_visible", true);
    if (id == "btnAutoOff") app.mgr_game.set("autobattle", false);
    if (id == "btnAutoOn") app.mgr_game.set("autobattle", true);
    // Has to follow the writes above, as it reads the stored values: run before them, it would
    // show the old state, and on "btnBGMOn" it would stop the music once more.
    updateButton();
    // The track that the scene asked for starts again, also when it was asked for while the music was off.
    if (id == "btnBGMOn") app.mgr_audio.resumeMusic();
}

// Nothing here relabels the open screens; the way to the new language leads through the splash,
// even when the language picked is the current one.
void SettingsOverlay::changeLanguage(const std::string& code) {
    app.mgr_settings.set("lang", code);
    app.mgr_lang.init();
    gotoScene(app, "scn_splash");
    closeOverlay(app);
}

void SettingsOverlay::sync() {
    if (isSyncing_) return;
    if (!app.mgr_plugin.isGameCenterAvailable()) return app.mgr_game.showtip("msgbox.need_gamecenter");
    // Saved before the exchange begins, so that the latest progress is on file when update runs.
    app.mgr_game.save();
    // Set before update is called, because endSync does nothing without it, and an outcome
    // reported during the call would otherwise be lost.
    isSyncing_ = true;
    app.dialogs.setActivityIndicator(true);
    const bool isStarted = app.mgr_game.update(
        lifetime(), [this] { endSync("tip.sync_success"); }, [this] { endSync("tip.server_failed"); });
    // When update does not start, the indicator still has to be taken down, and endSync does that
    // along with the tip.
    if (!isStarted) endSync("msgbox.need_gamecenter");
}

void SettingsOverlay::endSync(const char* tipKey) {
    // The first outcome wins: whatever arrives later finds the flag cleared and shows no second
    // tip.
    if (!isSyncing_) return;
    isSyncing_ = false;
    app.dialogs.setActivityIndicator(false);
    app.mgr_game.showtip(tipKey);
}

void SettingsOverlay::askRestart() {
    // The restart waits in the question's callback, so the button alone changes nothing in the
    // save.
    ask(text("msgbox.restart"), [this] {
        app.mgr_game.restart();
        gotoScene(app, "scn_splash");
    });
}

}  // namespace gm
