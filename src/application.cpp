/*
 * Builds the whole game from the launch options, starts it and takes it down again. Application
 * owns one Parts object, whose members are the platform, the services and the App that refers to
 * them all. Their order of declaration is the order of construction, and the reverse is the order
 * of destruction. Once all of them stand, start() initialises the services, registers the scenes,
 * opens the first one and begins to listen for application events. From then on events and
 * callbacks drive the rest: saving, the restart after an adopted save, and the battles that quests
 * open.
 */
#include "application.h"

#include <algorithm>
#include <random>

#include "battle/battle_params.h"
#include "battle/mgr_battlefield.h"
#include "common/cfg.h"
#include "common/conn.h"
#include "common/log.h"
#include "common/mgr_ads.h"
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/mgr_res.h"
#include "common/mgr_settings.h"
#include "common/taskengine.h"
#include "common/transfers.h"
#include "common/transition_sp.h"
#include "common/ui/aparticle.h"
#include "common/ui/asprite.h"
#include "common/ui/mgr_msgbox.h"
#include "common/ui/mgr_tui.h"
#include "config.h"
#include "game/app.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "game/ui/navigation.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/display/display.h"
#include "platform/folder_lock.h"
#include "platform/picture_file.h"
#include "platform/platform.h"
#include "platform/scenes.h"
#include "scene_list.h"

namespace gm {
namespace {

constexpr const char* FIRST_SCENE = "scn_splash";

// A headless run keeps its pictures below the home of the options, so it leaves the user's own
// picture folder alone.
Folders foldersFor(const LaunchOptions& options) {
    Folders folders =
        options.home.empty() ? Folders::ofUser(options.resources) : Folders::inHome(options.resources, options.home);
    folders.pictures = options.isHeadless ? options.home / "pictures" : userPicturesFolder();
    return folders;
}

Device deviceFor(const LaunchOptions& options, const Folders& folders) {
    Device device = Device::desktop(folders.documents);
    if (options.isSimulator) device.becomeSimulator();
    // Set after becomeSimulator, so a name given in the options wins over whatever that call
    // leaves.
    if (!options.platformName.empty()) device.platformName = options.platformName;
    if (options.isHeadless) device.opener = nullptr;
    return device;
}

// Runs while the members are still being built, before log_ exists, so the lines go straight to
// the console of the options.
ScreenConfig screenFor(const LaunchOptions& options) {
    const ScreenConfig screen(options.pixelSize.value_or(WindowOptions().pixelSize));
    if (options.console) {
        for (const std::string& line : screen.report()) options.console(line);
        options.console("game begin");
    }
    return screen;
}

BuildConfig configFor(const LaunchOptions& options, const DataFiles& files, const Device& device) {
    BuildConfig cfg(files, device);
    // The server is replaced before cfg_ is handed on, so the log, the connection and the other
    // users of cfg_ never meet the built-in one.
    if (options.server) cfg.setServer(*options.server);
    return cfg;
}

}  // namespace

/// The members are built from top to bottom, so each service stands below those that it uses.
class Application::Parts {
public:
    Parts(const Clock& clock, const LaunchOptions& options) : clock_(clock), options_(options) {}
    /// Scenes are taken down while the services that they use still stand.
    ~Parts() { platform_.clearScreen(); }

    App& app() { return app_; }
    void start();

private:
    void initServices();
    void openFirstScene(SceneOptions options = {});
    void onAppEvent(AppEvent event);
    void captureScreen();
    bool openBattle(const std::string& mapId, std::optional<int> level);
    SettingsPrompts settingsPrompts();

    // Only a reference is kept, so the clock has to outlive the application. The options below are
    // a copy and stand near the top because many initialisers read them.
    const Clock& clock_;
    const LaunchOptions options_;
    const ScreenConfig screen_ = screenFor(options_);
    const Folders folders_ = foldersFor(options_);
    // Stands above the platform, the log and the settings, so the lock on the documents folder is
    // taken before they are built and goes after they are gone.
    const FolderLock lock_{folders_.documents};
    Platform platform_{clock_,
                       folders_,
                       deviceFor(options_, folders_),
                       {APP_NAME, screen_.pixelSize, screen_.contentSize, options_.isHeadless}};
    Device& device_ = platform_.device();
    // A seed in the options makes the sequence repeatable; otherwise each launch draws a new one.
    Random random_{options_.seed ? *options_.seed : std::random_device()()};

    // The exception to the order: enc_ and the members after it are named here before they are
    // built. Until then they may be referred to but not used, so App's constructor must not call
    // into them.
    App app_{{.platform = platform_,
              .clock = clock_,
              .random = random_,
              .device = device_,
              .display = platform_.display(),
              .scenes = platform_.scenes(),
              .tweens = platform_.tweens(),
              .timers = platform_.timers(),
              .dialogs = platform_.dialogs(),
              .enc = enc_,
              .conn = conn_,
              .cfg = cfg_,
              .log = log_,
              .tinyutils = tinyutils_,
              .mgr_settings = settings_,
              .mgr_audio = audio_,
              .mgr_lang = language_,
              .mgr_res = resources_,
              .mgr_tui = layouts_,
              .mgr_msgbox = messageBoxes_,
              .mgr_ads = launchReport_,
              .transitionSP = transitions_,
              .asprite = sprites_,
              .aparticle = emitters_,
              .mgr_plugin = plugin_,
              .te = te_},
             game_,
             quests_,
             switches_};

    Cipher enc_;
    const DataFiles files_{folders_.resources, enc_};
    BuildConfig cfg_ = configFor(options_, files_, device_);
    Log log_{cfg_, device_, folders_.documents, clock_, options_.console};
    TaskEngine te_{clock_, platform_.onFrame};
    Connection conn_{platform_.http(), cfg_, log_, folders_.temp};
    Transfers tinyutils_{conn_, platform_.http(), platform_.display(), cfg_, log_, folders_.temp};
    // settingsPrompts() hands over callbacks that use language_ and messageBoxes_, which are built
    // further down. Settings may therefore store them here but call them only later.
    Settings settings_{folders_, cfg_, enc_, log_, clock_, te_, settingsPrompts()};
    AudioManager audio_{platform_.audio(), files_, cfg_, settings_, log_, clock_};
    Language language_{files_, settings_, folders_.temp, options_.language.value_or("zh-Hans")};
    Resources resources_{files_, platform_.display(), language_, log_};
    LayoutLoader layouts_{app_};
    MessageBoxes messageBoxes_{app_};
    LaunchReport launchReport_{conn_, cfg_, settings_, device_, platform_.dialogs(), random_, screen_.contentSize};
    TransitionChains transitions_{platform_.tweens()};
    SpriteFactory sprites_{app_};
    ParticleEmitters emitters_{platform_, random_};
    PluginBridge plugin_{
        platform_.pluginLibrary(), device_, platform_.scenes(), platform_.timers(), cfg_, settings_, log_, random_};
    GameManager game_{app_};
    QuestManager quests_{
        game_, [this](const std::string& mapId, std::optional<int> level) { return openBattle(mapId, level); }};
    DebugSwitches switches_;

    // Last on purpose of order: it is destroyed first, which ends the listeners tied to it before
    // the services that they call go away.
    Lifetime lifetime_;
};

// Scenes have to be registered before openFirstScene, which looks the first one up by name. The
// listener for application events must be in place before Start is emitted, or it would miss that
// event.
void Application::Parts::start() {
    if (cfg_.flag("debugfps")) platform_.showFrameMeter();
    initServices();
    registerScenes(app_);
    openFirstScene();
    settings_.clearTemp();
    // A newer cloud copy has replaced the save: the game starts again, as after any other change of scene.
    settings_.onAdopted.listen(
        lifetime_, [this] { openFirstScene({.effect = SceneEffect::CrossFade, .time = SCREEN_CHANGE_TIME}); });
    platform_.onAppEvent.listen(lifetime_, [this](AppEvent event) { onAppEvent(event); });
    platform_.onAppEvent.emit(AppEvent::Start);
}

// The settings come first, because the language, the audio and the launch report were all built on
// them.
void Application::Parts::initServices() {
    settings_.init();
    language_.init();
    audio_.init(platform_.onAppEvent);
    // The game can start without the report, so its failure is only logged. An exception from the
    // other steps ends the launch.
    try {
        launchReport_.init();
    } catch (const std::exception& error) {
        log_.error("the launch report failed", error.what());
    }
    game_.init();
    // The sprite data belongs to game_, so it is passed on only after game_.init() has run.
    layouts_.setSpriteData(game_.commonSpriteData);
}

void Application::Parts::openFirstScene(SceneOptions options) {
    // When no scene of that name is registered, nothing opens and the start goes on without one.
    if (std::ranges::count(app_.scenes.names(), FIRST_SCENE) > 0)
        app_.scenes.gotoScene(FIRST_SCENE, std::move(options));
}

void Application::Parts::onAppEvent(AppEvent event) {
    // The picture is taken before the save, because captureScreen raises captureIdx in the
    // settings and saveNow then writes the new number as well.
    if (event == AppEvent::Suspend && device_.isSimulator) captureScreen();
    if (event == AppEvent::Suspend || event == AppEvent::Exit) settings_.saveNow();
}

/// A story command's battle. There is none at a point that is locked or has no generated field.
bool Application::Parts::openBattle(const std::string& mapId, std::optional<int> level) {
    const MapPoint* point = game_.mapData.find(mapId);
    // The null test has to come first, as auto_gen is read through the pointer. Each false leaves
    // the current scene as it is.
    if (!point || !point->auto_gen || game_.isMapLocked(mapId)) return false;
    std::optional<BattlefieldData> bfd = genBattlefieldData(app_, mapId, level);
    if (!bfd) return false;
    gotoScene(app_, "scn_battle", BattleSceneParams{.bfd = std::move(*bfd), .pt = *point});
    return true;
}

void Application::Parts::captureScreen() {
    const int number = settings_.getInt("captureIdx");
    const Path file = folders_.documents / ("capture" + std::to_string(number) + ".png");
    // With captureIdx at 3 the file is capture3.png and the next number is 4. A failed capture
    // keeps 3, so the next attempt uses the same name.
    if (app_.display.capture(file, CaptureArea::Window)) settings_.set("captureIdx", number + 1.0);
}

// The callbacks capture this and look up the services only when called, which is what allows
// settings_ to receive them before the message boxes exist.
SettingsPrompts Application::Parts::settingsPrompts() {
    const auto showAlert = [this](const std::string& title, const std::string& message) {
        app_.dialogs.showAlert(lifetime_, {.title = title, .message = message});
    };
    const auto offerNewerSave = [this](std::function<void()> onOk) {
        messageBoxes_.show(lifetime_, "pop_msgbox.tui",
                           {.msg = language_.getString("msgbox.found_newer_save"), .onOk = std::move(onOk)});
    };
    return {showAlert, [this] { app_.dialogs.setActivityIndicator(false); }, offerNewerSave};
}

Application::Application(const Clock& clock, const LaunchOptions& options)
    : parts_(std::make_unique<Parts>(clock, options)) {
    // parts_ is complete by now, so if start() throws, it is destroyed like any finished member
    // and ~Parts still clears the screen.
    parts_->start();
}

// Defined here, where Parts is a complete type, as the unique_ptr needs that to delete it.
Application::~Application() = default;

App& Application::app() {
    return parts_->app();
}

}  // namespace gm
