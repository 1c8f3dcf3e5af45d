// Music and sound effects by name, under the player's two switches.
#pragma once

#include <map>

#include "base/event_signal.h"
#include "common/data_files.h"

namespace gm {

class Audio;
class BuildConfig;
class Clock;
class Log;
class Settings;
enum class AppEvent;

/// The keys of the switches: 1 is on and 0 is off.
inline constexpr std::string_view SETTING_MUSIC = "Settings.Music";
inline constexpr std::string_view SETTING_SOUND = "Settings.Sound";

class AudioManager {
public:
    AudioManager(Audio& audio, DataFiles files, const BuildConfig& cfg, Settings& settings, Log& log,
                 const Clock& clock);

    /// Switches both on at the first start, and from now on pauses and resumes with the app.
    void init(Signal<AppEvent>& onAppEvent);

    /// Loops "audio/bgm_<id>.mp3"; nothing when that track is playing. While music is off the track is only remembered.
    void playMusic(std::string_view id);
    /// The track stays remembered.
    void stopMusic();
    void pauseMusic();
    /// Starts the remembered track from its beginning; false when there is none.
    bool resumeMusic();
    const std::string& musicId() const { return musicId_; }
    bool isMusicPlaying() const { return isMusicPlaying_; }

    /// Plays "audio/sfx_<name>.mp3", unless it was started within the last 80 ms. Returns the channel.
    std::optional<int> playSound(std::string_view name, int times = 1);
    void pauseSound();
    void resumeSound();
    void stopSound();

    void pauseAudio();
    void resumeAudio();
    void stopAudio();

private:
    bool isMuted(std::string_view setting) const;
    void startMusic();

    Audio& audio_;
    DataFiles files_;
    const BuildConfig& cfg_;
    Settings& settings_;
    Log& log_;
    const Clock& clock_;
    std::string musicId_;
    bool isMusicPlaying_ = false;
    std::map<std::string, double, std::less<>> lastStarts_;
    Lifetime lifetime_;
};

}  // namespace gm
