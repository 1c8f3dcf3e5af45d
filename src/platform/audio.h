// The sound output: one music stream and 31 channels of effects.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/file.h"
#include "base/lifetime.h"

namespace gm {

/// This class itself plays everything into nothing; openAudioDevice gives the one that is heard.
class Audio {
public:
    static constexpr int MUSIC_CHANNEL = 1;
    static constexpr int CHANNEL_COUNT = 32;

    virtual ~Audio() = default;

    /// Replaces the music, looping for ever. False when the file cannot be played.
    virtual bool playMusic(const Path& /*file*/) { return true; }
    virtual void pauseMusic() {}
    virtual void stopMusic() {}

    /// Returns the channel, or nothing when the file cannot be played or every channel is busy. The callback is
    /// required.
    virtual std::optional<int> playSound(Owner, const Path& /*file*/, int /*repeats*/,
                                         std::function<void()> /*onComplete*/) {
        return MUSIC_CHANNEL + 1;
    }
    virtual void pauseSounds() {}
    virtual void resumeSounds() {}
    virtual void stopSounds() {}

    /// Once a frame: releases the effects that have ended.
    virtual void advance() {}
};

/// Silent when the machine has no sound device, or when another game of this process already holds it.
std::unique_ptr<Audio> openAudioDevice();

}  // namespace gm
