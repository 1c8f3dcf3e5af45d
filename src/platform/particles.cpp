/*
 * Creates particles as child images of an emitter and works out their motion and looks as they
 * age. Particles::advance measures the time since the last frame and passes it to the living
 * emitters, which move, dress and drop their particles and then throw those that their rate has
 * earned. Emitters are held weakly, so whoever asked for one must keep it or it vanishes. Looping
 * ones go on until removed; bursts report once they are empty.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/number.h"

namespace gm {
namespace {

constexpr double SECOND = 1000;
constexpr double FULL_TURN = 2 * std::numbers::pi;
/// After a stall the particles go on from where they were, rather than leap.
constexpr double LONGEST_STEP = 100;

double draw(Spread spread, Random& random) {
    return std::lerp(spread.low, spread.high, random.real());
}

Color blend(Color from, Color to, double share) {
    return {std::lerp(from.r, to.r, share), std::lerp(from.g, to.g, share), std::lerp(from.b, to.b, share)};
}

}  // namespace

void Emitter::emit(Random& random) {
    const ParticleType& type = *type_;
    Particle particle;
    particle.image = add<Image>(type.sheet, random.pick(type.frames));
    particle.image->blendMode = type.blendMode;
    particle.place.x = (random.real() - 0.5) * type.area.width;
    particle.place.y = (random.real() - 0.5) * type.area.height;
    const double direction = draw(type.direction, random) / 360 * FULL_TURN;
    const double speed = draw(type.speed, random);
    // 0 degrees gives (0, -speed), which is up as y grows downwards; 90 gives (speed, 0), to the
    // right.
    particle.velocity = {std::sin(direction) * speed, -std::cos(direction) * speed};
    particle.life = draw(type.life, random);
    particle.scale = draw(type.scale, random);
    particle.spin = draw(type.spin, random);
    particle.swayPhase = random.real();
    // So that it is first drawn with its own place and looks, at age 0.
    dress(particle);
    particles_.push_back(std::move(particle));
}

void Emitter::advance(double elapsed, Random& random) {
    for (Particle& particle : particles_) {
        move(particle, elapsed);
        if (particle.age < particle.life) {
            dress(particle);
        } else {
            particle.image->removeSelf();
        }
    }
    // Also drops particles whose image something else removed.
    std::erase_if(particles_, [](const Particle& particle) { return particle.image->isRemoved(); });
    if (!type_) return;
    // At rate 25, a step of 16 ms earns 0.4: the third brings due_ to 1.2, which throws one and
    // keeps 0.2.
    for (due_ += rate_ * elapsed / SECOND; due_ >= 1; --due_) emit(random);
}

void Emitter::move(Particle& particle, double elapsed) const {
    const double seconds = elapsed / SECOND;
    // As an exponential, the damping of two 50 ms steps equals that of one of 100 ms.
    const double kept = std::exp(-type_->drag * seconds);
    particle.velocity.x = (particle.velocity.x + type_->gravity.x * seconds) * kept;
    particle.velocity.y = (particle.velocity.y + type_->gravity.y * seconds) * kept;
    particle.place.x += particle.velocity.x * seconds;
    particle.place.y += particle.velocity.y * seconds;
    particle.age += elapsed;
}

void Emitter::dress(const Particle& particle) const {
    const ParticleType& type = *type_;
    const double progress = particle.age / particle.life;
    Image& image = *particle.image;
    image.x = particle.place.x + type.sway * std::sin((particle.age / type.swayTime + particle.swayPhase) * FULL_TURN);
    image.y = particle.place.y;
    image.setScale(particle.scale * std::lerp(1.0, type.endScale, progress));
    image.rotation = particle.spin * particle.age / SECOND;
    image.fill = blend(type.color, type.endColor.value_or(type.color), progress);
    image.alpha = type.alpha;
    if (type.fadeIn > 0) image.alpha *= std::min(1.0, particle.age / type.fadeIn);
    // With life 1000 and fadeOut 400, age 900 leaves 100 / 400, a quarter of the alpha.
    if (type.fadeOut > 0) image.alpha *= std::min(1.0, (particle.life - particle.age) / type.fadeOut);
    if (type.isAnimated) {
        // With four frames and an animationTime of 500, age 625 makes 1.25 passes: 1.25 * 4 is 5,
        // and 5 % 4 picks index 1.
        const double passes = type.animationTime > 0 ? particle.age / type.animationTime : progress;
        image.setFrame(type.frames[toInt(passes * type.frames.size()) % type.frames.size()]);
    }
}

EmitterPtr Particles::loop(ParticleTypePtr type, double rate) {
    const auto emitter = add(type);
    emitter->isLooping_ = true;
    emitter->rate_ = std::max(0.0, rate);
    // Runs through the longest life beforehand: 1000 ms take ten steps of 100.
    for (double time = 0; type && time < type->life.high; time += LONGEST_STEP) emitter->advance(LONGEST_STEP, random_);
    return emitter;
}

EmitterPtr Particles::burst(ParticleTypePtr type, int count, std::function<void()> onFinished) {
    const auto emitter = add(type);
    emitter->onFinished_ = std::move(onFinished);
    // Without a type or a positive count nothing is thrown, and onFinished comes with the next
    // advance.
    for (int i = 0; type && i < count; ++i) emitter->emit(random_);
    return emitter;
}

void Particles::advance() {
    const double elapsed = std::min(clock_.now() - lastTime_, LONGEST_STEP);
    lastTime_ = clock_.now();
    // onFinished may start new emitters, which would upset a loop over emitters_ itself.
    const auto snapshot = emitters_;
    for (const auto& entry : snapshot) {
        const auto emitter = entry.lock();
        if (!emitter || emitter->isRemoved()) continue;
        emitter->advance(elapsed, random_);
        if (emitter->isLooping_ || !emitter->particles_.empty()) continue;
        // Taken out first, so it runs once, and outlives onRemoved clearing the field should it
        // remove its own emitter.
        if (const auto onFinished = std::exchange(emitter->onFinished_, nullptr)) onFinished();
    }
    std::erase_if(emitters_, [](const auto& entry) { return entry.expired() || entry.lock()->isRemoved(); });
}

int Particles::count() const {
    // A finished burst still counts until it is removed or dropped.
    const auto isRunning = [](const auto& entry) { return !entry.expired() && !entry.lock()->isRemoved(); };
    return static_cast<int>(std::ranges::count_if(emitters_, isRunning));
}

EmitterPtr Particles::add(ParticleTypePtr type) {
    const auto emitter = std::make_shared<Emitter>();
    emitter->type_ = std::move(type);
    emitters_.push_back(emitter);
    return emitter;
}

}  // namespace gm
