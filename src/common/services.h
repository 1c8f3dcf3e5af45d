// The context that scenes and interface pieces receive: every service, under its name.
#pragma once

namespace gm {

class AudioManager;
class BuildConfig;
class Cipher;
class Clock;
class Connection;
class Device;
class Dialogs;
class Display;
class Language;
class LaunchReport;
class LayoutLoader;
class Log;
class MessageBoxes;
class ParticleEmitters;
class Platform;
class PluginBridge;
class Random;
class Resources;
class SceneManager;
class Settings;
class SpriteFactory;
class TaskEngine;
class Timers;
class Transfers;
class TransitionChains;
class Tweens;

/// References only: include the header of each service that you use. A service that is handed this context while it
/// is being built may keep it, but must not use a service that is built after it.
struct Services {
    Platform& platform;
    const Clock& clock;
    Random& random;
    Device& device;
    Display& display;
    SceneManager& scenes;
    Tweens& tweens;
    Timers& timers;
    Dialogs& dialogs;

    Cipher& enc;
    Connection& conn;
    BuildConfig& cfg;
    Log& log;
    Transfers& tinyutils;
    Settings& mgr_settings;
    AudioManager& mgr_audio;
    Language& mgr_lang;
    Resources& mgr_res;
    LayoutLoader& mgr_tui;
    MessageBoxes& mgr_msgbox;
    LaunchReport& mgr_ads;
    TransitionChains& transitionSP;
    SpriteFactory& asprite;
    ParticleEmitters& aparticle;
    PluginBridge& mgr_plugin;
    TaskEngine& te;
};

}  // namespace gm
