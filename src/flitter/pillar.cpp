/*
 * Builds the obstacles and the fruit as static bodies attached to their pictures. A pillar scrolls
 * itself by a frame task that exists only between resume and stop; a fruit has no movement of its
 * own and is placed by its owner. Eating a fruit leaves its body in the world, so a flag decides
 * whether it still counts, and reset makes it ready for another round.
 */
#include "flitter/pillar.h"

#include "base/error.h"
#include "base/random.h"
#include "common/mgr_res.h"
#include "common/taskengine.h"

namespace gm {
namespace {

constexpr double BODY_INSET = 6;
constexpr Size FRUIT_FRAME = {60, 60};
constexpr int FRUIT_KINDS = 5;
constexpr double FRUIT_RADIUS = 50;
constexpr double FADE_TIME = 200;
constexpr double EATEN_SCALE = 0.1;

ImagePtr picture(FlitterStage& stage, const std::string& path) {
    ImagePtr image = stage.app.mgr_res.newImage(path);
    if (!image) fail("the bird game has no picture \"{}\"", path);
    return image;
}

}  // namespace

Pillar::Pillar(FlitterStage& stage, const std::string& path, double gap, double speed) : stage_(stage), speed_(speed) {
    group_->id = NODE_ID;
    stage.layer.insert(group_);
    const ImagePtr upper = picture(stage, path);
    const ImagePtr lower = picture(stage, path);
    width_ = lower->width();
    const double height = lower->height();
    upper->yScale = -1;
    // The pictures are placed by their centres. With a height of 400 and a gap of 182, the upper
    // one is centred at -291 and ends at -91, and the lower one begins at 91.
    upper->y = -height / 2 - gap / 2;
    lower->y = height / 2 + gap / 2;
    group_->insert(upper);
    group_->insert(lower);

    const double left = -width_ / 2 + BODY_INSET, bodyWidth = width_ - 2 * BODY_INSET;
    const auto part = [](Box box) { return BodyShape{.box = box, .density = 1, .friction = 1, .bounce = 0.2}; };
    // Both stones are parts of one body, so a contact with either reports the same id.
    body_ = stage.world.addBody(
        group_, BodyType::Static,
        {part({left, -height - gap / 2, bodyWidth, height}), part({left, gap / 2, bodyWidth, height})}, ID);
}

void Pillar::randomPosY(double offset) {
    // An area 1280 high with an offset of 120 has its middle at 580, so the gap falls between 450
    // and 740.
    const flitter::GapRange range = flitter::gapRange(stage_.area.height, offset);
    group_->y = stage_.app.random.rand(range.low, range.high);
}

void Pillar::stop() {
    if (task_) task_->stop();
    // resume starts a task only when there is none, so a stopped one must be let go.
    task_ = nullptr;
}

void Pillar::resume() {
    // The check keeps a second call from adding a second task, which would double the speed.
    if (!task_) task_ = stage_.app.te.every(stage_.lifetime, 0, [this] { group_->x -= speed_; });
}

void Pillar::uninit() {
    stop();
    if (body_) body_->remove();
}

Fruit::Fruit(FlitterStage& stage, const std::string& sheet) : stage_(stage) {
    const TexturePtr texture = stage.app.mgr_res.texture(sheet);
    if (!texture) fail("the bird game has no picture \"{}\"", sheet);
    image_ = stage.layer.add<Image>(
        std::make_shared<const ImageSheet>(ImageSheet::uniform(texture, FRUIT_FRAME, FRUIT_KINDS)), 1);
    image_->id = NODE_ID;
    body_ = stage.world.addBody(
        image_, BodyType::Static,
        {{.radius = FRUIT_RADIUS, .density = 2, .friction = 5, .bounce = 0.05, .isSensor = true}}, ID);
}

void Fruit::reset() {
    isEaten_ = false;
    // Comes before the restoring lines, since a fade still running would go on changing the scale
    // and alpha.
    fade_.cancel();
    image_->alpha = 1;
    image_->setScale(1);
    image_->setFrame(stage_.app.random.rand(FRUIT_KINDS));
}

bool Fruit::eaten() {
    // The sensor can report the bird again while the fruit fades; only the first call counts.
    if (isEaten_) return false;
    isEaten_ = true;
    fade_ = stage_.app.transitionSP.to(*image_,
                                       {{.time = FADE_TIME, .xScale = EATEN_SCALE, .yScale = EATEN_SCALE, .alpha = 0}});
    return true;
}

void Fruit::uninit() {
    fade_.cancel();
    if (body_) body_->remove();
}

}  // namespace gm
