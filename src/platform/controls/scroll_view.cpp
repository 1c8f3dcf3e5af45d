/*
 * Scrolls content inside a fixed view by finger, wheel or call, and draws the scroll bars. A touch
 * passes through takeFocus, drag and release, which hands over to coast; the wheel and timed
 * scrolling use glideTo. All of them share motion_, the one running animation, which must be
 * cancelled before another way of moving takes over. Content rests between 0 and endPosition,
 * which is negative on an axis where the content is larger than the view. A listener may destroy
 * the view, so report tells its caller whether the view is still alive.
 */
#include "platform/controls/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/display/canvas.h"
#include "platform/display/shapes.h"

namespace gm {
namespace {

// Times are milliseconds, speeds units a millisecond.
constexpr double DRAG_SLOP = 8;
// Content pulled past a limit follows the finger by this share: 50 units beyond show as 20.
constexpr double OVERDRAG_SHARE = 0.4;
constexpr double FLING_MEMORY = 100;
constexpr double FASTEST_FLING = 4;
constexpr double RESTING_SPEED = 0.01;
constexpr double RESTING_DISTANCE = 0.25;
constexpr double FRICTION_TIME = 325;
constexpr double SPRING_TIME = 55;
constexpr double WHEEL_STEP = 48;
constexpr double WHEEL_TIME = 140;

constexpr double BAR_THICKNESS = 2, BAR_MARGIN = 2, SHORTEST_BAR = 16;
constexpr Color BAR_COLOR{1, 1, 1, 0.4};
static_assert(BAR_MARGIN + BAR_THICKNESS == ScrollView::BAR_INSET);

/// The motion of released content along one axis, on which it may rest between `end` and 0.
struct Coasting {
    // `end` must not be above 0, or the clamp below has no valid range.
    double position, speed, end;
    bool bounces;

    // Signed: with `end` at -200, position -230 gives -30, position 15 gives 15, and positions
    // between the limits give 0.
    double overshoot() const { return position - std::clamp(position, end, 0.0); }
    bool isAtRest() const { return speed == 0 && overshoot() == 0; }

    /// Returns whether it ran into a limit.
    bool advance(double time) {
        // Content already beyond a limit only springs back, so a limit is announced on the frame
        // that crosses it and not on those after.
        if (overshoot() != 0) {
            springBack(time);
            return false;
        }
        const double kept = std::exp(-time / FRICTION_TIME);
        // The exact distance under exponential friction, so the frame rate does not change it: 1
        // unit a millisecond covers 325 * (1 - 0.368), about 205 units, in 325 ms, and 0.368 of
        // the speed is left.
        position += speed * FRICTION_TIME * (1 - kept);
        speed = std::abs(speed * kept) < RESTING_SPEED ? 0 : speed * kept;
        if (overshoot() == 0) return false;
        // The content is first set on the limit. With bouncing, the spring then starts there and
        // the remaining speed carries it beyond.
        position -= overshoot();
        if (bounces) {
            springBack(time);
        } else {
            speed = 0;
        }
        return true;
    }

    /// A critically damped spring, solved exactly so that a long frame cannot upset it.
    void springBack(double time) {
        const double beyond = overshoot(), limit = position - beyond;
        // For content at rest 20 units beyond, 55 ms later (20 + 20) * 0.368, about 14.7 units,
        // are left.
        const double push = speed + beyond / SPRING_TIME, decay = std::exp(-time / SPRING_TIME);
        position = limit + (beyond + push * time) * decay;
        speed = (speed - push * time / SPRING_TIME) * decay;
        // The decay never quite reaches its limit, so a small remainder is dropped; isAtRest
        // compares exactly and depends on this.
        if (std::abs(position - limit) < RESTING_DISTANCE && std::abs(speed) < RESTING_SPEED) {
            position = limit;
            speed = 0;
        }
    }
};

/// Skips the rows outside the view without looking inside them. It remembers each row's extent, and measures again
/// only the rows that show and a few of the others each frame.
class ScrolledContent final : public Group {
public:
    void paint(Canvas& canvas) override {
        constexpr std::size_t TURNS = 64;
        // Spreads the measuring of hidden rows over 64 frames: of 200 rows, three or four have
        // their turn in each. A hidden row that grows into view may therefore appear some frames
        // late.
        turn_ = (turn_ + 1) % TURNS;
        const std::vector<NodePtr>& rows = children();
        extents_.resize(rows.size());
        for (std::size_t index = 0; index < rows.size(); ++index) {
            Node& row = *rows[index];
            Extent& extent = extents_[index];
            const bool isDue = rows.size() <= TURNS || index % TURNS == turn_;
            // Inserting or removing a row shifts the others, so an extent holds only while the
            // same row stands at its index.
            if (extent.row != &row || isDue) extent = {&row, row.localBounds()};
            if (!canvas.shows(row.placement().apply(boxAround(extent.box, AROUND_ORIGIN)))) continue;
            extent.box = row.localBounds();
            canvas.drawNode(row);
        }
    }

private:
    /// A row that was empty when it was measured still shows once its origin does.
    static constexpr Box AROUND_ORIGIN{-1, -1, 2, 2};

    struct Extent {
        // Only compared, never followed, as the row may be gone by now.
        const Node* row = nullptr;
        Box box;
    };
    std::vector<Extent> extents_;
    std::size_t turn_ = 0;
};

struct Thumb {
    double start, length;
};

// `end` must be below 0, as it is a divisor. A view of 100 over content of 400 has `end` -300 and
// a track of 96, so the thumb is 96 * 100 / 400 = 24 long; at position -150 it starts at 2 + 72 *
// 0.5 = 38. The clamp keeps it on the track while content is pulled past a limit.
Thumb thumbOf(double viewLength, double position, double end) {
    const double track = viewLength - 2 * BAR_MARGIN;
    const double length = std::min(track, std::max(SHORTEST_BAR, track * viewLength / (viewLength - end)));
    return {BAR_MARGIN + (track - length) * std::clamp(position / end, 0.0, 1.0), length};
}

}  // namespace

ScrollView::ScrollView(Tweens& tweens, const ScrollViewOptions& options)
    : Container(options.size), tweens_(tweens), options_(options), scrollSize_(options.size) {
    add<Rect>(size, options.background.value_or(Color{.a = 0}));  // Also takes the touches between rows.
    const GroupPtr corner = add<Group>();
    // Moves the origin from the view's centre to its top left corner, so that position 0 shows the
    // start of the content.
    corner->moveTo({-size.width / 2, -size.height / 2});
    content_ = corner->add<ScrolledContent>();
    onTouch = [this](const TouchEvent& event) { return handleTouch(event); };
}

Group& ScrollView::content() {
    return *content_;
}

void ScrollView::setScrollSize(Size size) {
    scrollSize_ = size;
    // A drag or a running motion is left alone, since each reads the new limits at its next step.
    if (!isDragging_ && !motion_.isRunning()) content_->moveTo(withinLimits(contentPosition()));
}

Size ScrollView::scrollSize() const {
    return scrollSize_;
}

Point ScrollView::contentPosition() const {
    return content_->position();
}

Point ScrollView::endPosition() const {
    // A view 100 wide over content 400 wide ends at -300; content that fits gives 0 and so cannot
    // move.
    return {options_.scrollsHorizontally ? std::min(0.0, size.width - scrollSize_.width) : 0,
            options_.scrollsVertically ? std::min(0.0, size.height - scrollSize_.height) : 0};
}

Point ScrollView::withinLimits(Point position) const {
    const Point end = endPosition();
    return {std::clamp(position.x, end.x, 0.0), std::clamp(position.y, end.y, 0.0)};
}

void ScrollView::scrollToPosition(Point position, double time) {
    // Only a timed scroll reports Stopped; an immediate one moves the content without telling the
    // listener.
    if (time > 0) return glideTo(withinLimits(position), time, [this] { report(ScrollPhase::Stopped); });
    motion_.cancel();
    content_->moveTo(withinLimits(position));
}

void ScrollView::glideTo(Point target, double time, std::function<void()> onArrival) {
    motion_.cancel();
    glideTarget_ = target;
    const auto step = [this, from = contentPosition(), target, time](double elapsed) {
        const double progress = ease(Easing::OutQuad, elapsed / time);
        // Limited at each step, because the scroll size may change during the glide.
        content_->moveTo(withinLimits({std::lerp(from.x, target.x, progress), std::lerp(from.y, target.y, progress)}));
        return elapsed < time;
    };
    motion_ = tweens_.everyFrame(*content_, step, std::move(onArrival));
}

void ScrollView::setLocked(bool isLocked) {
    isLocked_ = isLocked;
    // The finger loses its hold without a fling, though content beyond a limit still springs back.
    if (isLocked && isDragging_) release(false);
}

bool ScrollView::onWheel(double notches) {
    const Point end = endPosition();
    if (isLocked_ || isDragging_ || end == Point{}) return false;
    // A notch during a glide adds to the glide's target, not to the place reached so far, so two
    // quick notches move 96 units in all. Coasting content has no target and counts from where it
    // is.
    Point target = motion_.isRunning() ? glideTarget_.value_or(contentPosition()) : contentPosition();
    (end.y < 0 ? target.y : target.x) += notches * WHEEL_STEP;
    // To the listener a turn of the wheel is a short drag.
    glideTo(withinLimits(target), WHEEL_TIME, [this, hitsLimit = withinLimits(target) != target] {
        // Each report may destroy the view, so the chain ends at the first that returns false.
        if (!report(ScrollPhase::Moved) || (hitsLimit && !report(ScrollPhase::LimitReached))) return;
        if (report(ScrollPhase::Ended)) report(ScrollPhase::Stopped);
    });
    return true;
}

bool ScrollView::handleTouch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Began:
            // A finger catches moving content at once; otherwise it may yet turn out to be a tap.
            if (motion_.isRunning()) takeFocus(event);
            return true;
        case TouchPhase::Moved:
            if (isDragging_) {
                drag({event.x, event.y});
            } else if (std::hypot(event.x - event.xStart, event.y - event.yStart) > DRAG_SLOP &&
                       localBounds().contains(contentToLocal({event.xStart, event.yStart}))) {
                takeFocus(event);
            }
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (isDragging_) release(event.phase == TouchPhase::Ended && options_.hasInertia);
            return true;
        case TouchPhase::Tap: return false;
    }
    return false;
}

void ScrollView::takeFocus(const TouchEvent& event) {
    const bool isUnderWay = event.phase == TouchPhase::Began || event.phase == TouchPhase::Moved;
    if (!isUnderWay || isLocked_ || isDragging_ || isRemoved()) return;
    // Keeps the view alive until the return, even if the listener drops the last other reference
    // to it.
    const NodePtr keepAlive = shared_from_this();
    motion_.cancel();
    isDragging_ = true;

    // Content caught beyond a limit is held as if it had been dragged there.
    const Point finger = contentToLocal({event.x, event.y});
    const Point shown = contentPosition(), within = withinLimits(shown);
    // Undoes the damping in drag: content shown 20 beyond a limit is gripped as if pulled 20 / 0.4
    // = 50 beyond, so the next move does not make it jump.
    grip_ = {finger.x - std::lerp(within.x, shown.x, 1 / OVERDRAG_SHARE),
             finger.y - std::lerp(within.y, shown.y, 1 / OVERDRAG_SHARE)};
    trail_ = {{finger, tweens_.now()}};
    captureTouch();
    report(ScrollPhase::Began);
}

void ScrollView::drag(Point onScreen) {
    const Point finger = contentToLocal(onScreen);
    const double now = tweens_.now();
    std::erase_if(trail_, [now](const Sample& sample) { return now - sample.time > FLING_MEMORY; });
    trail_.push_back({finger, now});

    const Point wanted{options_.scrollsHorizontally ? finger.x - grip_.x : 0,
                       options_.scrollsVertically ? finger.y - grip_.y : 0};
    const Point within = withinLimits(wanted);
    const double give = options_.isBounceEnabled ? OVERDRAG_SHARE : 0;
    content_->moveTo({std::lerp(within.x, wanted.x, give), std::lerp(within.y, wanted.y, give)});
    // LimitReached is reported on passing a limit, not again on each move beyond it.
    const bool wasAtLimit = std::exchange(isAtLimit_, wanted != within);
    if (report(ScrollPhase::Moved) && isAtLimit_ && !wasAtLimit) report(ScrollPhase::LimitReached);
}

Point ScrollView::flingVelocity() const {
    const double now = tweens_.now();
    const auto oldest =
        std::ranges::find_if(trail_, [now](const Sample& sample) { return now - sample.time <= FLING_MEMORY; });
    // A finger that rested for over 100 ms has no recent sample, and a sample from this very
    // instant leaves no time to divide by; neither gives a fling.
    if (oldest == trail_.end() || oldest->time == now) return {};
    // Time runs up to now, not to the last sample, so a pause slows the fling: 60 units in 30 ms
    // followed by 30 ms of rest make 1 unit a millisecond.
    const auto speed = [time = now - oldest->time](double way) {
        return std::clamp(way / time, -FASTEST_FLING, FASTEST_FLING);
    };
    return {options_.scrollsHorizontally ? speed(trail_.back().finger.x - oldest->finger.x) : 0,
            options_.scrollsVertically ? speed(trail_.back().finger.y - oldest->finger.y) : 0};
}

void ScrollView::release(bool mayFling) {
    isDragging_ = isAtLimit_ = false;
    // Runs even without speed, to spring overdragged content back. It precedes the report, so that
    // a listener may replace the motion and nothing here touches the view afterwards.
    coast(mayFling ? flingVelocity() : Point{});
    report(ScrollPhase::Ended);
}

void ScrollView::coast(Point velocity) {
    motion_.cancel();
    glideTarget_.reset();
    const auto step = [this, velocity, before = 0.0](double elapsed) mutable {
        // Turns the total time into that of this frame: 16 and then 33 give 17.
        const double time = elapsed - std::exchange(before, elapsed);
        // Position and limit are read afresh each frame, so a changed scroll size takes effect;
        // only the speed is carried over.
        Coasting across{content_->x, velocity.x, endPosition().x, options_.isBounceEnabled};
        Coasting down{content_->y, velocity.y, endPosition().y, options_.isBounceEnabled};
        const bool hitsSide = across.advance(time), hitsEnd = down.advance(time);
        content_->moveTo({across.position, down.position});
        velocity = {across.speed, down.speed};
        if (hitsSide || hitsEnd) report(ScrollPhase::LimitReached);
        return !across.isAtRest() || !down.isAtRest();
    };
    motion_ = tweens_.everyFrame(*content_, step, [this] { report(ScrollPhase::Stopped); });
}

bool ScrollView::report(ScrollPhase phase) {
    // Taken before the call, since the listener may destroy the view, and its members with it.
    const Owner owner = lifetime();
    if (const auto listener = onScroll) listener(phase);
    return owner.isAlive();
}

void ScrollView::onRemoved() {
    onScroll = nullptr;
}

void ScrollView::paint(Canvas& canvas) {
    // The content is painted first, so that the bars lie over it.
    Container::paint(canvas);
    if (options_.hideScrollBar) return;
    const Box view = localBounds();
    const Point end = endPosition();
    // With nothing to scroll there is no bar, which also keeps a zero `end` out of thumbOf.
    if (end.y < 0) {
        const Thumb thumb = thumbOf(view.height, content_->y, end.y);
        canvas.fillBox({view.right() - BAR_INSET, view.y + thumb.start, BAR_THICKNESS, thumb.length}, BAR_COLOR);
    }
    if (end.x < 0) {
        const Thumb thumb = thumbOf(view.width, content_->x, end.x);
        canvas.fillBox({view.x + thumb.start, view.bottom() - BAR_INSET, thumb.length, BAR_THICKNESS}, BAR_COLOR);
    }
}

}  // namespace gm
