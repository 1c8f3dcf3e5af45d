// The obstacles of the bird game: pairs of standing stones with a gap between them, and the fruit in each gap.
#pragma once

#include "common/transition_sp.h"
#include "flitter/flitter_stage.h"

namespace gm {

class FrameTask;

/// Two stones, the upper one upside down, with the gap centred on the pair's position. Its body is a little narrower
/// than the pictures, so that a graze of their rough edges is forgiven. It stands still until resumed.
class Pillar {
public:
    static constexpr const char* ID = "pillar";
    static constexpr const char* NODE_ID = "objPillar";

    Pillar(FlitterStage& stage, const std::string& picture, double gap, double speed);
    Pillar(const Pillar&) = delete;
    Pillar& operator=(const Pillar&) = delete;

    const GroupPtr& group() const { return group_; }
    double width() const { return width_; }

    /// Puts the gap at a height drawn from gapRange.
    void randomPosY(double offset = flitter::HEIGHT_OFFSET);
    void stop();
    void resume();
    void uninit();

private:
    FlitterStage& stage_;
    GroupPtr group_ = std::make_shared<Group>();
    double speed_, width_ = 0;
    BodyPtr body_;
    std::shared_ptr<FrameTask> task_;
};

/// A fruit floating in a gap: a sensor that the bird eats once until the fruit is reset.
class Fruit {
public:
    static constexpr const char* ID = "fruit";
    static constexpr const char* NODE_ID = "objFruit";

    Fruit(FlitterStage& stage, const std::string& sheet);
    Fruit(const Fruit&) = delete;
    Fruit& operator=(const Fruit&) = delete;

    const ImagePtr& image() const { return image_; }
    const PhysicsBody* body() const { return body_.get(); }

    /// Uneaten, whole and a fruit of a kind drawn anew.
    void reset();
    /// True when this call ate it; then it shrinks and fades away.
    bool eaten();
    void uninit();

private:
    FlitterStage& stage_;
    ImagePtr image_;
    BodyPtr body_;
    TransitionChain fade_;
    bool isEaten_ = false;
};

}  // namespace gm
