/*
 * Runs the bird's life from one frame task and one collision callback. The task bobs the bird
 * while it waits and tilts it in play, then picks the frame to show; contacts lead to a death or a
 * bite, which the owner hears of through the callbacks. The constructor makes neither body nor
 * animation, so reborn has to come before the first frame. Once dead, the bird gets no more frame
 * work until it is reborn.
 */
#include "flitter/bird.h"

#include <cmath>

#include "base/error.h"
#include "base/random.h"
#include "common/mgr_audio.h"
#include "common/mgr_res.h"
#include "common/taskengine.h"
#include "flitter/pillar.h"
#include "flitter/strip.h"

namespace gm {
namespace {

constexpr Size FRAME = {88, 72};
constexpr int FRAMES = 5;
constexpr double RADIUS = 25;
constexpr int BOB_REACH = 6;
constexpr Point DEATH_VELOCITY = {30, -200};

/// Frames of the sheet, each shown for a share of the animation's time; the wing strokes go back and forth.
struct Animation {
    std::string_view name;
    std::vector<int> frames;
    double time;
    bool loops;
};

const std::array<Animation, 4> ANIMATIONS = {{{"fly", {1, 2, 3, 2}, 300, true},
                                              {"flap", {1, 2, 3, 2}, 200, true},
                                              {"eat", {4}, 400, false},
                                              {"die", {5}, 400, false}}};

const Animation& animationNamed(std::string_view name) {
    for (const Animation& animation : ANIMATIONS) {
        if (animation.name == name) return animation;
    }
    fail("the bird has no animation \"{}\"", name);
}

}  // namespace

// A fruit met alive is noted but makes no sound. One met while dead must leave previous_ alone: in
// the run floor, fruit, floor, the second floor would otherwise count as new and knock again.
bool ContactMemory::begin(std::string_view kind, bool isDead) {
    const bool isKnock = kind == Floor::ID || kind == Pillar::ID;
    if (!isKnock && isDead) return false;
    const bool isNew = previous_ != kind;
    previous_ = kind;
    return isKnock && isNew;
}

Bird::Bird(FlitterStage& stage, std::array<std::string, 3> sheets, Callbacks callbacks)
    : stage_(stage), callbacks_(std::move(callbacks)) {
    for (std::size_t at = 0; at < sheets.size(); ++at) {
        const TexturePtr texture = stage.app.mgr_res.texture(sheets[at]);
        if (!texture) fail("the bird game has no picture \"{}\"", sheets[at]);
        sheets_[at] = std::make_shared<const ImageSheet>(ImageSheet::uniform(texture, FRAME, FRAMES));
    }
    group_->id = NODE_ID;
    stage.layer.insert(group_);
    sprite_ = group_->add<Image>(sheets_[0], 1);
    task_ = stage.app.te.every(stage.lifetime, 0, [this] { onFrame(); });
}

void Bird::randomBird() {
    // The draw counts from 1, so taking 1 off gives an index into sheets_. The same look can come
    // up twice running.
    look_ = stage_.app.random.rand(static_cast<int>(sheets_.size())) - 1;
    sprite_->removeSelf();
    sprite_ = group_->add<Image>(sheets_[look_], 1);
}

void Bird::reborn(Point at) {
    randomBird();
    isDead_ = false;
    contacts_.clear();
    group_->moveTo(at);
    group_->rotation = 0;
    // setAnimation ignores a name that already plays; forgetting the old one makes "fly" start
    // over and draws it on the new sprite.
    animation_.clear();
    setAnimation("fly");
    if (body_) body_->remove();
    body_ = stage_.world.addBody(group_, BodyType::Dynamic,
                                 {{.radius = RADIUS, .density = 2, .friction = 5, .bounce = 0.05}}, ID);
    body_->onCollision = [this](const Contact& contact) { collision(contact); };
    // bob sets the height itself while the bird waits, and gravity would pull against it until
    // stopAutoFly restores the scale.
    body_->setGravityScale(0);
    isFirstFrame_ = true;
}

void Bird::autoFly() {
    isBobbing_ = true;
    bobDirection_ = -1;
    bobOffset_ = 0;
    // Makes the next frame take the bird's present height as the middle of the swing.
    isFirstFrame_ = true;
}

void Bird::stopAutoFly() {
    isBobbing_ = false;
    if (body_) body_->setGravityScale(1);
}

void Bird::flap() {
    if (isDead_) return;
    stage_.app.mgr_audio.playSound("fw_flap");
    // Replaces the velocity instead of adding to it, so a flap lifts as much from a fast fall as
    // from a slow one.
    if (body_) body_->setVelocity({0, -flitter::FLAP_SPEED});
    animation_.clear();
    setAnimation("flap");
}

void Bird::die() {
    // Later knocks end here, so onDeath runs once a life.
    if (isDead_) return;
    stage_.app.mgr_audio.playSound("fw_die");
    isDead_ = true;
    if (body_) body_->setVelocity(DEATH_VELOCITY);
    // onFrame skips a dead bird, so the frame has to be drawn here, by setAnimation.
    setAnimation("die");
    if (callbacks_.onDeath) callbacks_.onDeath();
}

void Bird::uninit() {
    if (task_) task_->stop();
    if (body_) body_->remove();
}

void Bird::collision(const Contact& contact) {
    const std::string& kind = contact.other->id();
    if (contact.phase == ContactPhase::Ended) {
        // Leaving a fruit brings back "fly" even when the bite's time is not yet up.
        if (kind == Fruit::ID && !isDead_) setAnimation("fly");
        return;
    }
    if (contacts_.begin(kind, isDead_)) stage_.app.mgr_audio.playSound("fw_hit");
    if (kind == Floor::ID || kind == Pillar::ID) return die();
    if (kind != Fruit::ID || isDead_) return;
    // A fruit already eaten answers false, and then there is neither sound nor score.
    if (callbacks_.eatFruit && callbacks_.eatFruit(*contact.other)) {
        stage_.app.mgr_audio.playSound("fw_eat");
        animation_.clear();
        setAnimation("eat");
        if (callbacks_.onEat) callbacks_.onEat();
    }
}

void Bird::onFrame() {
    if (isDead_) return;
    // The first frame only records the height, so tilt never compares it with one from an earlier
    // life.
    if (isFirstFrame_) {
        isFirstFrame_ = false;
        startY_ = lastY_ = group_->y;
    } else if (isBobbing_) {
        bob();
    } else {
        tilt();
    }
    showFrame();
}

void Bird::bob() {
    group_->rotation = 0;
    bobOffset_ += bobDirection_;
    group_->y = startY_ + bobOffset_;
    // The turn comes one unit past the reach: the offset runs from -7 to 7 and back in 28 frames.
    if (bobOffset_ < -BOB_REACH) bobDirection_ = 1;
    if (bobOffset_ > BOB_REACH) bobDirection_ = -1;
}

void Bird::tilt() {
    const bool hasRisen = group_->y < lastY_;
    lastY_ = group_->y;
    group_->rotation = flitter::tiltAfter(group_->rotation, hasRisen);
    // A flap shows while the bird rises, and it glides down on the wings of "fly"; a bite is left to finish.
    if (!hasRisen && animation_ != "eat") setAnimation("fly");
    if (animation_ == "eat" && stage_.app.clock.now() - animationStart_ >= animationNamed("eat").time) {
        setAnimation("fly");
    }
}

void Bird::setAnimation(const std::string& name) {
    if (animation_ == name) return;
    // Called for its check alone: an unknown name fails before any state changes.
    animationNamed(name);
    animation_ = name;
    animationStart_ = stage_.app.clock.now();
    showFrame();
}

void Bird::showFrame() {
    const Animation& animation = animationNamed(animation_);
    const double share = (stage_.app.clock.now() - animationStart_) / animation.time;
    const auto steps = static_cast<int>(animation.frames.size());
    // At 200 of the 300 that "fly" takes, the share of 2/3 gives step 2, frame 3. At 310 the step
    // is 4, which wraps to 0; an animation that does not loop holds its last frame.
    int step = static_cast<int>(std::floor(share * steps));
    step = animation.loops ? step % steps : std::min(step, steps - 1);
    sprite_->setFrame(animation.frames[step]);
}

}  // namespace gm
