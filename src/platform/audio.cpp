/*
 * Plays music and effects through SDL_mixer, or falls back to the silent base class when the mixer
 * cannot be had. openAudioDevice opens the mixer and MixerAudio closes it on destruction. An
 * effect's samples and callback stay in the slot of its mixer channel until advance finds the
 * channel quiet or a new effect takes the slot.
 */
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <utility>

namespace gm {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int STEREO = 2;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int FOREVER = -1;
constexpr int ANY_CHANNEL = -1;
constexpr int ALL_CHANNELS = -1;

/// Holds the process's one mixer, which must have been opened.
class MixerAudio final : public Audio {
public:
    // Gives the mixer as many channels as effects_ has slots, so a channel that it picks is a
    // valid index.
    MixerAudio() { Mix_AllocateChannels(EFFECT_CHANNELS); }

    ~MixerAudio() override {
        // Playback stops and the samples and music are freed while the mixer is still open.
        // Effects dropped here get no callback.
        Mix_HaltChannel(ALL_CHANNELS);
        effects_ = {};
        music_.reset();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool playMusic(const Path& file) override {
        // The old track goes before the new one is loaded, so a file that fails leaves silence.
        stopMusic();
        music_.reset(Mix_LoadMUS(file.c_str()));
        return music_ && Mix_PlayMusic(music_.get(), FOREVER) == 0;
    }

    void pauseMusic() override { Mix_PauseMusic(); }

    void stopMusic() override {
        Mix_HaltMusic();
        music_.reset();
        // The mixer's pause outlasts the track, and would silence the next one.
        Mix_ResumeMusic();
    }

    std::optional<int> playSound(Owner owner, const Path& file, int repeats,
                                 std::function<void()> onComplete) override {
        Samples samples(Mix_LoadWAV(file.c_str()));
        // The mixer counts extra plays: 0 plays the file once, -1 loops it. With no free channel
        // it returns -1, and the samples are freed on return.
        const int channel = samples ? Mix_PlayChannel(ANY_CHANNEL, samples.get(), repeats) : -1;
        if (channel < 0) return std::nullopt;
        // The channel's last effect may have ended since the last frame.
        finish(std::exchange(effects_.at(channel), {std::move(samples), owner.guard(std::move(onComplete))}));
        // Mixer channel 0 is reported as 2 and channel 30 as 32, since 1 is the music.
        return MUSIC_CHANNEL + 1 + channel;
    }

    void pauseSounds() override { Mix_Pause(ALL_CHANNELS); }
    void resumeSounds() override { Mix_Resume(ALL_CHANNELS); }
    // The slots stay filled, so the next advance runs the callbacks of the stopped effects.
    void stopSounds() override { Mix_HaltChannel(ALL_CHANNELS); }

    void advance() override {
        for (int channel = 0; channel < EFFECT_CHANNELS; ++channel) {
            Effect& effect = effects_.at(channel);
            // A paused channel still counts as playing. The slot is emptied before the callback
            // runs, so a sound started there may take this channel.
            if (effect.samples && !Mix_Playing(channel)) finish(std::exchange(effect, {}));
        }
    }

private:
    static constexpr int EFFECT_CHANNELS = CHANNEL_COUNT - 1;

    struct Release {
        void operator()(Mix_Chunk* samples) const { Mix_FreeChunk(samples); }
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    using Samples = std::unique_ptr<Mix_Chunk, Release>;

    struct Effect {
        Samples samples;
        std::function<void()> onComplete;
    };

    static void finish(const Effect& effect) {
        if (effect.samples) effect.onComplete();
    }

    std::unique_ptr<Mix_Music, Release> music_;
    std::array<Effect, EFFECT_CHANNELS> effects_;
};

}  // namespace

std::unique_ptr<Audio> openAudioDevice() {
    // The mixer counts how often it was opened; anything but 0 means that it is in use.
    const bool isTaken = Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
    if (!isTaken && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, STEREO, BUFFER_SAMPLES) == 0) {
            return std::make_unique<MixerAudio>();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return std::make_unique<Audio>();
}

}  // namespace gm
