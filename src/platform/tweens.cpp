/*
 * Drives step functions on nodes, one call for each advance, until the step returns false or the
 * tween is ended. The methods to and arc only build a step, from a Tween's properties or from a
 * parabola, and pass it to everyFrame, which adds it to the shared list running_. Cancelling
 * merely marks a tween as over; advance skips it and then drops it from the list. Handles hold
 * weak pointers, so they do not keep a finished tween in memory.
 */
#include "platform/tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gm {

// The node pointer serves Tweens::cancel for comparison only; whether the node still lives is
// asked of the owner.
struct RunningTween {
    const Node* node;
    Owner owner;
    double startTime;
    std::function<bool(double)> step;
    std::function<void()> onComplete;
    bool isOver = false;

    bool isRunning() const { return !isOver && owner.isAlive(); }
};

namespace {

using std::numbers::pi;

double square(double value) {
    return value * value;
}

double backIn(double share) {
    constexpr double OVERSHOOT = 1.70158;
    // Negative at first, so the change backs away before it advances: a share of 0.5 gives 0.25 *
    // (1.35079 - 1.70158), about -0.088.
    return square(share) * ((OVERSHOOT + 1) * share - OVERSHOOT);
}

/// A fall and three ever lower hops.
double bounceOut(double share) {
    // The added constants make each piece reach 1 where it meets the next: at time 2 both 0.25 +
    // 0.75 and 0.0625 + 0.9375 give 1.
    const double time = share * 2.75;
    if (time < 1) return square(time);
    if (time < 2) return square(time - 1.5) + 0.75;
    if (time < 2.5) return square(time - 2.25) + 0.9375;
    return square(time - 2.625) + 0.984375;
}

double shareOf(double elapsed, double time) {
    // A time of 0 counts as finished at once, which also avoids dividing by it.
    return elapsed >= time ? 1 : elapsed / time;
}

/// The step of a Tween. It reads its starting values when the delay is over.
class PropertyChange {
public:
    PropertyChange(Node& node, Tween tween) : node_(&node), tween_(std::move(tween)) {}

    bool operator()(double elapsed) {
        if (elapsed < tween_.delay) return true;
        // The exchange makes onStart run once. It runs before the tracks are read, so what it
        // changes counts as the starting values. It may also end the node's lifetime, after which
        // node_ must not be touched.
        if (const auto onStart = std::exchange(tween_.onStart, nullptr)) {
            const Owner owner = node_->lifetime();
            onStart();
            if (!owner.isAlive()) return false;
        }
        if (!std::exchange(hasStarted_, true)) readTracks();
        const double share = shareOf(elapsed - tween_.delay, tween_.time);
        const double progress = ease(tween_.transition, share);
        // At the end ease gives exactly 1, for which std::lerp returns exactly the target. The
        // Back and Elastic easings pass outside 0 to 1 on the way, and the property then
        // overshoots.
        for (const Track& track : tracks_) node_->*track.property = std::lerp(track.from, track.to, progress);
        return share < 1;
    }

private:
    struct Track {
        double Node::*property;
        double from, to;
    };

    void readTracks() {
        const auto read = [this](double Node::*property, std::optional<double> value) {
            const double from = node_->*property;
            // From a value of 100, a given 20 leads to 120 with delta and to 20 without it.
            if (value) tracks_.push_back({property, from, tween_.delta ? from + *value : *value});
        };
        read(&Node::x, tween_.x);
        read(&Node::y, tween_.y);
        read(&Node::xScale, tween_.xScale);
        read(&Node::yScale, tween_.yScale);
        read(&Node::rotation, tween_.rotation);
        read(&Node::alpha, tween_.alpha);
    }

    Node* node_;
    Tween tween_;
    bool hasStarted_ = false;
    std::vector<Track> tracks_;
};

}  // namespace

double ease(Easing easing, double share) {
    // The ends are pinned because some curves miss them: InExpo's formula gives 2^-10 at 0, not 0.
    if (share <= 0) return 0;
    if (share >= 1) return 1;
    switch (easing) {
        case Easing::Linear: return share;
        case Easing::InQuad: return square(share);
        case Easing::OutQuad: return 1 - square(1 - share);
        case Easing::InOutQuad: return share < 0.5 ? 2 * square(share) : 1 - 2 * square(1 - share);
        case Easing::InExpo: return std::exp2(10 * (share - 1));
        case Easing::OutExpo: return 1 - std::exp2(-10 * share);
        case Easing::InOutSine: return (1 - std::cos(pi * share)) / 2;
        case Easing::InBack: return backIn(share);
        case Easing::OutBack: return 1 - backIn(1 - share);
        case Easing::OutBounce: return bounceOut(share);
        case Easing::OutElastic: return 1 - std::exp2(-10 * share) * std::cos(share * 2 * pi / 0.3);
    }
    return share;
}

void TweenHandle::cancel() {
    if (const auto tween = tween_.lock()) tween->isOver = true;
}

bool TweenHandle::isRunning() const {
    const auto tween = tween_.lock();
    return tween && tween->isRunning();
}

Tweens::Tweens(const Clock& clock) : clock_(clock) {}

TweenHandle Tweens::everyFrame(Node& node, std::function<bool(double)> step, std::function<void()> onComplete) {
    running_.push_back(std::make_shared<RunningTween>(
        RunningTween{&node, node.lifetime(), clock_.now(), std::move(step), std::move(onComplete)}));
    TweenHandle handle;
    handle.tween_ = running_.back();
    return handle;
}

TweenHandle Tweens::to(Node& node, Tween tween) {
    // Taken out before the tween moves into its step, because advance is what calls it, after the
    // step has returned false.
    auto onComplete = std::exchange(tween.onComplete, nullptr);
    return everyFrame(node, PropertyChange(node, std::move(tween)), std::move(onComplete));
}

TweenHandle Tweens::arc(Node& node, Point from, Point to, double time, double height,
                        std::function<void()> onComplete) {
    // The depth below the top is the square of something that changes evenly: from -rise, through 0, to fall.
    const double top = std::min(from.y, to.y) - std::max(0.0, height);
    // From y 100 to y 52 with a height of 16, top is 36, rise 8 and fall 4, so the peak comes
    // after two thirds of the time. Holding the height at 0 or more keeps both roots real.
    const double rise = std::sqrt(from.y - top), fall = std::sqrt(to.y - top);
    node.moveTo(from);
    const auto fly = [=, &node](double elapsed) {
        const double share = shareOf(elapsed, time);
        const Point inFlight{std::lerp(from.x, to.x, share), top + square(std::lerp(-rise, fall, share))};
        node.moveTo(share < 1 ? inFlight : to);
        return share < 1;
    };
    return everyFrame(node, fly, std::move(onComplete));
}

void Tweens::cancel(const Node& node) {
    for (const auto& tween : running_) {
        if (tween->node == &node) tween->isOver = true;
    }
}

void Tweens::advance() {
    const double now = clock_.now();
    // Steps and callbacks may start tweens, which changes running_ during the loop. The copy keeps
    // the loop valid, and a tween started now takes its first step in the next advance.
    const auto snapshot = running_;
    for (const auto& tween : snapshot) {
        if (!tween->isRunning() || tween->step(now - tween->startTime)) continue;
        if (!tween->isRunning()) continue;  // Its last step may have cancelled it.
        // Set before onComplete, so that count and the handle already treat this tween as over
        // inside the callback.
        tween->isOver = true;
        if (tween->onComplete) tween->onComplete();
    }
    std::erase_if(running_, [](const auto& tween) { return !tween->isRunning(); });
}

int Tweens::count() const {
    return static_cast<int>(std::ranges::count_if(running_, [](const auto& tween) { return tween->isRunning(); }));
}

}  // namespace gm
