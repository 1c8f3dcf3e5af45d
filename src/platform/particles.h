// Particle effects: types that say how particles look and move, and emitters that throw them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/clock.h"
#include "base/random.h"
#include "platform/display/image.h"

namespace gm {

/// A value drawn anew for each particle, evenly between the two ends.
struct Spread {
    double low = 0, high = 0;
};

/// Lengths are content units, times milliseconds, speeds per second, angles degrees clockwise from straight up.
struct ParticleType {
    ImageSheetPtr sheet;
    std::vector<int> frames = {1};  ///< A particle keeps one of these at random, unless they are animated.
    bool isAnimated = false;
    double animationTime = 0;  ///< Of one pass through the frames, which then repeats; 0 takes the particle's life.

    Spread life = {1000, 1000};
    Size area;  ///< Particles are born anywhere in this box, centred on the emitter.
    Spread direction = {0, 360};
    Spread speed;
    Point gravity;    ///< Added to the velocity each second.
    double drag = 0;  ///< The velocity falls to 1/e in 1/drag seconds.
    double sway = 0;  ///< How far a particle swings to either side of its path.
    double swayTime = 2000;

    Spread scale = {1, 1};
    double endScale = 1;  ///< A factor that the scale reaches at the end of the life.
    Spread spin;          ///< Degrees a second.
    double alpha = 1;
    double fadeIn = 0, fadeOut = 0;
    Color color;
    std::optional<Color> endColor;
    BlendMode blendMode = BlendMode::Normal;
};
using ParticleTypePtr = std::shared_ptr<const ParticleType>;

/// Its particles live in its own coordinates, and go with it when it is removed. It covers nothing but its origin.
class Emitter : public Group {
public:
    Box localBounds() const override { return {}; }

protected:
    void onRemoved() override { onFinished_ = nullptr; }

private:
    friend class Particles;

    struct Particle {
        ImagePtr image;
        Point place, velocity;
        double age = 0, life = 0, scale = 1, spin = 0, swayPhase = 0;
    };

    void emit(Random& random);
    void advance(double elapsed, Random& random);
    void move(Particle& particle, double elapsed) const;
    void dress(const Particle& particle) const;

    ParticleTypePtr type_;
    std::vector<Particle> particles_;
    double rate_ = 0;
    double due_ = 0;  ///< The part of a particle that the frames so far have earned.
    bool isLooping_ = false;
    std::function<void()> onFinished_;
};
using EmitterPtr = std::shared_ptr<Emitter>;

/// Moves every emitter that is neither removed nor dropped. Its chance is its own, so looks never change the game's
/// draws. An emitter without a type shows nothing.
class Particles {
public:
    explicit Particles(const Clock& clock) : clock_(clock), lastTime_(clock.now()) {}

    /// Throws `rate` particles a second, and starts as though it had always been running.
    EmitterPtr loop(ParticleTypePtr type, double rate);
    /// Throws `count` particles at once, and reports on the frame on which none is left.
    EmitterPtr burst(ParticleTypePtr type, int count, std::function<void()> onFinished);

    /// Once a frame.
    void advance();
    int count() const;

private:
    EmitterPtr add(ParticleTypePtr type);

    const Clock& clock_;
    double lastTime_;
    Random random_{1};
    std::vector<std::weak_ptr<Emitter>> emitters_;
};

}  // namespace gm
