/*
 * Finds the file for a track or effect by its name, checks the player's switch and hands it to the
 * platform's audio. Music rests on one remembered track, which outlives stopping and muting so
 * that it can be started again; effects share just a table of their last start times. After init,
 * the app's suspend and resume events act on both.
 */
#include "common/mgr_audio.h"

#include <fmt/core.h>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_settings.h"
#include "platform/audio.h"
#include "platform/platform.h"

namespace gm {
namespace {

/// Keeps a burst of one effect, such as many units hit at once, from stacking up.
constexpr double DEBOUNCE_TIME = 80;

}  // namespace

AudioManager::AudioManager(Audio& audio, DataFiles files, const BuildConfig& cfg, Settings& settings, Log& log,
                           const Clock& clock)
    : audio_(audio), files_(std::move(files)), cfg_(cfg), settings_(settings), log_(log), clock_(clock) {}

void AudioManager::init(Signal<AppEvent>& onAppEvent) {
    for (const std::string_view setting : {SETTING_SOUND, SETTING_MUSIC}) {
        // Tests for absence and not for 0, so a switch that the player has turned off stays off.
        if (settings_.get(setting).isAbsent()) settings_.set(setting, 1, SaveMode::NoSave);
    }
    onAppEvent.listen(lifetime_, [this](AppEvent event) {
        if (event == AppEvent::Suspend) pauseAudio();
        if (event == AppEvent::Resume) resumeAudio();
    });
}

bool AudioManager::isMuted(std::string_view setting) const {
    return cfg_.flag("debugdisabledaudio") || settings_.get(setting) == Value(0);
}

void AudioManager::playMusic(std::string_view id) {
    // Both tests are needed: after stopMusic the id is still the same, yet the track has to start
    // again.
    if (id == musicId_ && isMusicPlaying_) return;
    musicId_ = id;
    startMusic();
}

void AudioManager::startMusic() {
    // Stopping comes before the checks, so a muted or missing track leaves silence and not the
    // previous music.
    stopMusic();
    const std::string path = fmt::format("audio/bgm_{}.mp3", musicId_);
    if (isMuted(SETTING_MUSIC) || !files_.fileExists(path)) return;
    isMusicPlaying_ = audio_.playMusic(files_.getFileName(path));
    if (!isMusicPlaying_) log_.error("playMusic Error", musicId_);
}

void AudioManager::stopMusic() {
    audio_.stopMusic();
    isMusicPlaying_ = false;
}

void AudioManager::pauseMusic() {
    audio_.pauseMusic();
}

// The result says that a track is remembered, not that it is heard: with music off it is still
// true.
bool AudioManager::resumeMusic() {
    if (musicId_.empty()) return false;
    startMusic();
    return true;
}

std::optional<int> AudioManager::playSound(std::string_view name, int times) {
    if (name.empty() || isMuted(SETTING_SOUND)) return std::nullopt;
    const auto [lastStart, isFirst] = lastStarts_.try_emplace(std::string(name));
    // A new name has no earlier start to compare with. After a start at 1000, a call at 1080 is
    // refused and one at 1081 plays. A refused call does not move the time, so a steady stream of
    // calls still sounds now and then.
    if (!isFirst && clock_.now() - lastStart->second <= DEBOUNCE_TIME) return std::nullopt;
    lastStart->second = clock_.now();

    const std::string path = fmt::format("audio/sfx_{}.mp3", name);
    if (!files_.fileExists(path)) return std::nullopt;
    // The first play is not a repeat: 3 times gives 2 repeats.
    const int repeats = times - 1;
    const auto channel =
        audio_.playSound(lifetime_, files_.getFileName(path), repeats, [this] { log_.debug("audiocomplete"); });
    if (!channel) log_.error("playSound Error", name, repeats);
    return channel;
}

void AudioManager::pauseSound() {
    audio_.pauseSounds();
}

void AudioManager::resumeSound() {
    audio_.resumeSounds();
}

void AudioManager::stopSound() {
    audio_.stopSounds();
}

void AudioManager::pauseAudio() {
    pauseSound();
    pauseMusic();
}

void AudioManager::resumeAudio() {
    resumeSound();
    resumeMusic();
}

void AudioManager::stopAudio() {
    stopSound();
    stopMusic();
}

}  // namespace gm
