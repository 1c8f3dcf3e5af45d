/*
 * Plays sprite animations by turning the time that a task reports into a step and building that
 * step from image pieces. setAnimation() must come before play() or setFrame(), since there are no
 * steps without an animation. Progress goes through advance() to setFrame(), and the end of a
 * cycle goes to endCycle(), which counts it and decides whether the play is over. Step times are
 * kept unscaled; timescale stretches the task, and advance() divides it out again. The factory
 * parses a file once and shares the data among its sprites.
 */
#include "common/ui/asprite.h"

#include <algorithm>

#include "base/error.h"
#include "common/mgr_res.h"
#include "common/services.h"
#include "common/taskengine.h"

namespace gm {
namespace {

// timescale is open to callers and may be 0; this floor keeps the division in advance() finite.
constexpr double MIN_TIME_SCALE = 0.05;
constexpr int FRAMES_PER_REDRAW = 3;

}  // namespace

AnimatedSprite::AnimatedSprite(TaskEngine& tasks, SpriteDataPtr data, Size size)
    : Snapshot(size), tasks_(tasks), data_(std::move(data)), frameGroup_(add<Group>()) {}

// Comparing addresses is enough, because a name leads to the same entry of the shared data each
// time. Resetting currentFrame_ lets step 1 of the new animation show even if step 1 of the old
// one was on show.
bool AnimatedSprite::setAnimation(std::string_view name) {
    const auto found = data_->anim.find(name);
    if (found == data_->anim.end() || &found->second == animation_) return false;
    animationName_ = name;
    animation_ = &found->second;
    currentFrame_ = -1;
    return true;
}

bool AnimatedSprite::play(int loop, std::function<void()> onDone) {
    if (!animation_ || isRemoved()) return false;
    // The old run ends before the counters and the flag are set, because stop() shows the last
    // step and clears isPlaying_.
    stop();
    played_ = 0;
    setFrame(1);
    isPlaying_ = true;
    // The length is in milliseconds and is fixed here: 48 ticks at 24 a second last 2 s, and with
    // a timescale of 1.5 the task takes 3000. A later change of timescale alters the length from
    // the next play() on.
    playTask_ =
        tasks_.addTask(lifetime(), {.name = "asprite",
                                    .spendTime = getActualSpendTime() * 1000,
                                    .loop = loop,
                                    .onProgressing = [this](double elapsed, double) { advance(elapsed); },
                                    .onEnded = [this, loop, onDone = std::move(onDone)] { endCycle(loop, onDone); }});
    return true;
}

void AnimatedSprite::advance(double elapsed) {
    // The counter runs 1, 2, 0, so one report in three may change the step. With a timescale of 2,
    // 1000 ms elapsed look up the step at 500 ms.
    framesSinceRedraw_ = (framesSinceRedraw_ + 1) % FRAMES_PER_REDRAW;
    if (framesSinceRedraw_ == 0) setFrame(getFrameByTime(elapsed / effectiveTimeScale()));
}

void AnimatedSprite::endCycle(int loop, const std::function<void()>& onDone) {
    // A frame listener or onDone may remove the sprite, and this handle keeps it alive until the
    // method returns.
    const NodePtr self = shared_from_this();
    // advance() skips reports, so the last step may not have been shown yet.
    setFrame(stepCount());
    // With a loop of 3 this returns after cycles 1 and 2 and goes on after the third. FOREVER is
    // -1, so an endless play passes here every time and calls onDone after each cycle.
    if (++played_ < loop) return;
    isPlaying_ = false;
    if (loop != FOREVER && playTask_) playTask_->remove();
    if (onDone) onDone();
}

void AnimatedSprite::stop() {
    if (!playTask_) return;
    // The member is emptied first, so a frame listener that calls stop() again returns at once.
    std::exchange(playTask_, nullptr)->stop();
    setFrame(stepCount());
    isPlaying_ = false;
}

void AnimatedSprite::pause() {
    if (playTask_) playTask_->pause();
}

void AnimatedSprite::resume() {
    if (playTask_) playTask_->resume();
}

void AnimatedSprite::clear() {
    stop();
    frameGroup_->removeSelf();
    pieces_.clear();
    animation_ = nullptr;
    invalidate();
}

bool AnimatedSprite::setFrame(int index, bool force) {
    // Without an animation stepCount() is 0 and every index is refused, which keeps the null
    // animation_ from being used. `force` redraws the current step, for instance to show a
    // replaced module at once.
    if (index < 1 || index > stepCount() || (index == currentFrame_ && !force)) return false;
    const NodePtr self = shared_from_this();
    const SpriteData::Step& step = (*animation_)[index - 1];
    currentFrame_ = index;
    // The listener is copied because removing the sprite empties onFrameChanged, which would
    // destroy the function while it runs. currentFrame_ is already the new step at this point.
    if (const auto listener = onFrameChanged) listener(animationName_, index);

    const SpriteData::Frame& frame = data_->frames[step.frame];
    // Pieces are reused: after a frame of five placements, one of three leaves two pieces hidden.
    for (const ImagePtr& piece : pieces_) piece->isVisible = false;
    for (std::size_t position = 0; position < frame.size(); ++position)
        showPiece(position, frame[position], step.offset);
    applyStepFlag(step.flag);
    invalidate();
    return true;
}

void AnimatedSprite::showPiece(std::size_t position, const SpriteData::Placement& placement, Point offset) {
    // A replacement is looked up once and not followed further: with A to B and B to C, A shows B.
    const auto replacement = replacements_.find(placement.module);
    const auto& [texture, region] =
        data_->modules[replacement == replacements_.end() ? placement.module : replacement->second];
    // Positions arrive in order from 0, so at most one piece is missing at a time.
    if (position == pieces_.size()) pieces_.push_back(frameGroup_->add<Image>(texture, region));

    Image& piece = *pieces_[position];
    piece.setSource(texture, region);
    // Data gives the top left corner of the box as shown, while the piece is placed by its centre.
    // A 20 by 10 region turned by 90 degrees takes up 10 by 20, so from corner (0, 0) its centre
    // is (5, 10).
    const Size shown = placement.rot90 ? Size{region.height, region.width} : Size{region.width, region.height};
    piece.moveTo({placement.topLeft.x + offset.x + shown.width / 2, placement.topLeft.y + offset.y + shown.height / 2});
    piece.xScale = placement.flipX ? -1 : 1;
    piece.yScale = placement.flipY ? -1 : 1;
    piece.rotation = placement.rot90 ? 90 : 0;
    piece.isVisible = true;
}

// A flag sets only its own property, so the flags of consecutive steps add up until a step has none.
void AnimatedSprite::applyStepFlag(SpriteFlag flag) {
    switch (flag) {
        case SpriteFlag::FlipX: frameGroup_->xScale = -1; break;
        case SpriteFlag::FlipY: frameGroup_->yScale = -1; break;
        case SpriteFlag::Rot90: frameGroup_->rotation = 90; break;
        case SpriteFlag::None: frameGroup_->setScale(1); frameGroup_->rotation = 0;
    }
}

// Adds up the steps through `index`, unscaled: ticks of 6, 6 and 12 give 250, 500 and 1000 ms. An
// index past the end gives the whole cycle, and 0 gives 0.
double AnimatedSprite::getFrameSpendTime(int index) const {
    double ticks = 0;
    for (int step = 0; step < std::min(index, stepCount()); ++step) ticks += (*animation_)[step].ticks;
    return ticks / TICKS_PER_SECOND * 1000;
}

// With steps ending at 250, 500 and 1000 ms, 100 gives step 1, 250 and 500 give step 2, and 501
// gives step 3. Times past the end stay on the last step.
int AnimatedSprite::getFrameByTime(double milliseconds) const {
    if (stepCount() <= 1 || milliseconds < getFrameSpendTime(1)) return 1;
    int step = 2;
    while (step < stepCount() && getFrameSpendTime(step) < milliseconds) ++step;
    return step;
}

double AnimatedSprite::effectiveTimeScale() const {
    return std::max(MIN_TIME_SCALE, timescale);
}
double AnimatedSprite::getOriginalSpendTime() const {
    return getFrameSpendTime(stepCount()) / 1000;
}
double AnimatedSprite::getActualSpendTime() const {
    return getOriginalSpendTime() * effectiveTimeScale();
}

void AnimatedSprite::setTimeScaleBySpendTime(double seconds) {
    // For a cycle of 2 s, asking for 3 s sets 1.5. An empty cycle is left alone, as it would
    // divide by zero. Very short times meet the floor: 0.05 s sets 0.025, but the cycle still
    // takes 0.1 s.
    if (getOriginalSpendTime() > 0) timescale = seconds / getOriginalSpendTime();
}

bool AnimatedSprite::replaceModuleByName(std::string_view fromName, std::string_view toName) {
    return replace(data_->moduleNames, fromName, toName);
}

bool AnimatedSprite::replaceModule(std::string_view fromId, std::string_view toId) {
    return replace(data_->moduleIds, normaliseModuleId(fromId), normaliseModuleId(toId));
}

bool AnimatedSprite::replace(const SpriteData::Index& index, std::string_view from, std::string_view to) {
    const auto source = index.find(from);
    const auto target = index.find(to);
    if (source == index.end() || target == index.end()) return false;
    // Later calls for the same source overwrite the earlier one, and replacing a module by itself
    // brings the original back.
    replacements_[source->second] = target->second;
    return true;
}

SpriteDataPtr SpriteFactory::newSpriteData(const std::string& path) {
    if (const auto known = cache_.find(path); known != cache_.end()) return known->second;
    Resources& resources = services_.mgr_res;
    const Value document = resources.readObjfromFile(path);
    if (document.isAbsent()) fail("{}: there is no such sprite file", path);
    const auto loadTexture = [&](const std::string& filename) { return resources.textureAt(filename); };
    // The right side is evaluated first, so a file that fails to parse leaves no null entry in the
    // cache.
    return cache_[path] = std::make_shared<SpriteData>(parseSpriteData(document, path, loadTexture));
}

AnimatedSpritePtr SpriteFactory::newSprite(SpriteDataPtr data, double width, double height) {
    if (!data) return nullptr;
    return std::make_shared<AnimatedSprite>(services_.te, std::move(data), Size{width, height});
}

}  // namespace gm
