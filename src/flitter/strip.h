// The scrolling strips of the bird game: the backdrop, the clouds, and the ground with its walls.
#pragma once

#include <array>

#include "flitter/flitter_stage.h"

namespace gm {

class FrameTask;

/// Three copies of a picture side by side, the leading one moving left a fixed distance every frame; when it has gone
/// a whole width off the screen the next one leads and it goes to the back.
class Strip {
public:
    /// The copies stand on `y`, at the height of the picture that `anchorY` names. The id names the group.
    Strip(FlitterStage& stage, std::string id, const std::string& picture, double speed, double y,
          double anchorY = 0.5);
    virtual ~Strip() = default;
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;

    const GroupPtr& group() const { return group_; }
    double width() const { return width_; }
    double height() const { return height_; }

    void stop();
    void resume();
    virtual void uninit();

private:
    void move();

    FlitterStage& stage_;
    GroupPtr group_ = std::make_shared<Group>();
    std::array<ImagePtr, 3> copies_;
    double speed_, width_ = 0, height_ = 0;
    int leader_ = 0;
    std::shared_ptr<FrameTask> task_;
};

/// The ground strip along the bottom, whose body also walls the screen in: both sides and a ceiling just above it.
class Floor : public Strip {
public:
    static constexpr const char* ID = "floor";
    static constexpr const char* NODE_ID = "objFloor";

    Floor(FlitterStage& stage, const std::string& picture, double speed);

    void uninit() override;

private:
    BodyPtr body_;
};

}  // namespace gm
