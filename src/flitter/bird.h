// The bird: a sprite of three looks on a round body, kept up by flaps, that dies on stone, ground, walls or ceiling.
#pragma once

#include <array>
#include <functional>

#include "flitter/flitter_stage.h"

namespace gm {

class FrameTask;

/// What the bird remembers of the contacts that began: a run of knocks on one kind of thing sounds once, so a bird
/// that dies on a stone and lands on the ground knocks twice, and one that bounces along the ground once.
class ContactMemory {
public:
    /// Notes a contact with a thing of that kind; true when it knocks. A fruit met while dead is not noted.
    bool begin(std::string_view kind, bool isDead);
    void clear() { previous_.clear(); }

private:
    std::string previous_;
};

class Bird {
public:
    static constexpr const char* ID = "bird";
    static constexpr const char* NODE_ID = "objBird";

    struct Callbacks {
        std::function<void()> onDeath, onEat;
        /// Eats the fruit of that body: true when it was there to be eaten.
        std::function<bool(const PhysicsBody& fruit)> eatFruit;
    };

    Bird(FlitterStage& stage, std::array<std::string, 3> sheets, Callbacks callbacks);
    Bird(const Bird&) = delete;
    Bird& operator=(const Bird&) = delete;

    const GroupPtr& group() const { return group_; }
    bool isDead() const { return isDead_; }
    const std::string& animation() const { return animation_; }
    /// The sheet of this life, from 0.
    int look() const { return look_; }

    /// Another of the three looks.
    void randomBird();
    /// A new life at that place: level, still, with a new body that gravity leaves alone until play starts.
    void reborn(Point at);
    /// Swings up and down about where it stands, as it waits.
    void autoFly();
    /// Play starts: gravity takes hold.
    void stopAutoFly();
    void flap();
    void die();
    void uninit();

private:
    void collision(const Contact& contact);
    void onFrame();
    void bob();
    void tilt();
    /// Restarts the animation unless it plays already.
    void setAnimation(const std::string& name);
    void showFrame();

    FlitterStage& stage_;
    std::array<ImageSheetPtr, 3> sheets_;
    Callbacks callbacks_;
    GroupPtr group_ = std::make_shared<Group>();
    ImagePtr sprite_;
    BodyPtr body_;
    std::shared_ptr<FrameTask> task_;
    int look_ = 0;
    bool isDead_ = false;
    bool isBobbing_ = false;
    bool isFirstFrame_ = true;
    double startY_ = 0, lastY_ = 0;
    int bobDirection_ = -1;
    int bobOffset_ = 0;  ///< Whole units from the start height, so that the swing is exact.
    ContactMemory contacts_;
    std::string animation_;
    double animationStart_ = 0;
};

}  // namespace gm
