/*
 * Scrolls a picture sideways without end by shifting three copies of it inside a group, and gives
 * the ground strip a static body. A strip stands still after construction: resume starts a task
 * that calls move, and stop ends it. The strip holds a reference to the stage, which must
 * therefore outlive it.
 */
#include "flitter/strip.h"

#include "base/error.h"
#include "common/mgr_res.h"
#include "common/taskengine.h"

namespace gm {
namespace {

constexpr double WALL = 10;
constexpr double CEILING_TOP = -50, CEILING_BOTTOM = -40;

}  // namespace

Strip::Strip(FlitterStage& stage, std::string id, const std::string& picture, double speed, double y, double anchorY)
    : stage_(stage), speed_(speed) {
    group_->id = std::move(id);
    stage.layer.insert(group_);
    for (ImagePtr& copy : copies_) {
        copy = stage.app.mgr_res.newImage(picture);
        if (!copy) fail("the bird game has no picture \"{}\"", picture);
        copy->anchorX = 0;
        copy->anchorY = anchorY;
        copy->y = y;
        group_->insert(copy);
    }
    width_ = copies_[0]->width();
    height_ = copies_[0]->height();
    for (std::size_t at = 0; at < copies_.size(); ++at) copies_[at]->x = width_ * static_cast<double>(at);
}

void Strip::stop() {
    if (task_) task_->stop();
    task_ = nullptr;
}

void Strip::resume() {
    // The test keeps a repeated resume from asking for a second task beside the one that is
    // running.
    if (!task_) task_ = stage_.app.te.every(stage_.lifetime, 0, [this] { move(); });
}

void Strip::uninit() {
    stop();
}

void Strip::move() {
    ImagePtr& lead = copies_[leader_];
    lead->x -= speed_;
    if (lead->x <= -width_) {
        const double x = lead->x;
        leader_ = (leader_ + 1) % static_cast<int>(copies_.size());
        // Placing the new leader from the old one's x keeps the overshoot: with width 100 and
        // speed 3, a lead at -99 goes to -102 and the next copy to -2, leaving no gap.
        copies_[leader_]->x = x + width_;
    }
    const double leaderX = copies_[leader_]->x;
    for (std::size_t step = 1; step < copies_.size(); ++step) {
        copies_[(leader_ + step) % copies_.size()]->x = leaderX + width_ * static_cast<double>(step);
    }
}

Floor::Floor(FlitterStage& stage, const std::string& picture, double speed)
    : Strip(stage, NODE_ID, picture, speed, stage.area.height, 1) {
    const auto [width, height] = stage.area;
    const auto part = [](Box box, double friction) {
        return BodyShape{.box = box, .density = 1, .friction = friction, .bounce = 0.2};
    };
    // The body is tied to the group, which stays put while the copies inside it move, so the walls
    // do not scroll.
    body_ = stage.world.addBody(
        group(), BodyType::Static,
        {part({0, 0, WALL, height}, 1), part({0, height - this->height(), width, this->height()}, 1),
         part({width - WALL, 0, WALL, height}, 2), part({0, CEILING_TOP, width, CEILING_BOTTOM - CEILING_TOP}, 2)},
        ID);
}

void Floor::uninit() {
    Strip::uninit();
    if (body_) body_->remove();
}

}  // namespace gm
