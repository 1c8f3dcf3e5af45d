// Changes of a node's properties over time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/clock.h"
#include "platform/display/node.h"

namespace gm {

enum class Easing {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InExpo,
    OutExpo,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic
};

/// How far a change has come, 0 at the start and 1 at the end, when that share of its time has passed.
double ease(Easing easing, double share);

/// Times are milliseconds. Without any property it is a pause.
struct Tween {
    double time = 500;
    double delay = 0;
    std::optional<double> x, y, xScale, yScale, rotation, alpha;
    Easing transition = Easing::Linear;
    bool delta = false;  ///< The values are offsets from those the node has when the tween starts.
    std::function<void()> onStart;
    std::function<void()> onComplete;
};

struct RunningTween;

/// Dropping the handle leaves the tween running.
class TweenHandle {
public:
    /// Stops the tween where it is, without onComplete. Does nothing when it is over or there is none.
    void cancel();
    bool isRunning() const;

private:
    friend class Tweens;
    std::weak_ptr<RunningTween> tween_;
};

/// A tween belongs to its node: it ends silently when the node is removed or destroyed.
class Tweens {
public:
    explicit Tweens(const Clock& clock);

    TweenHandle to(Node& node, Tween tween);
    /// Flies the node along a parabola whose top lies `height` above the higher end, and lands it exactly.
    TweenHandle arc(Node& node, Point from, Point to, double time, double height, std::function<void()> onComplete);
    /// Calls `step` every frame with the milliseconds since this call, until it returns false.
    TweenHandle everyFrame(Node& node, std::function<bool(double elapsed)> step, std::function<void()> onComplete = {});
    void cancel(const Node& node);
    double now() const { return clock_.now(); }

    /// Once a frame.
    void advance();
    int count() const;

private:
    const Clock& clock_;
    std::vector<std::shared_ptr<RunningTween>> running_;
};

}  // namespace gm
