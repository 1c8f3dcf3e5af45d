// Tweens that play one after another.
#pragma once

#include <vector>

#include "platform/tweens.h"

namespace gm {

/// A tween's fields. A step of time 0 sets its values at once; one without values is a pause.
struct ChainStep {
    double time = 500;
    double delay = 0;
    std::optional<double> x, y, xScale, yScale, rotation, alpha;
    Easing transition = Easing::Linear;
    bool delta = false;
    std::function<void()> onStart;
    std::optional<std::weak_ptr<Node>> target;  ///< Instead of the chain's.
};

/// Dropping the handle leaves the chain running.
class TransitionChain {
public:
    TransitionChain() = default;

    /// Stops the running step where it is; no later step runs, nor onComplete. Harmless when there is no chain.
    void cancel();
    bool isRunning() const;

private:
    friend class TransitionChains;
    class Run;
    std::weak_ptr<Run> run_;
};

/// A chain belongs to its target, which must be held by a shared handle: it ends silently when that node goes.
class TransitionChains {
public:
    explicit TransitionChains(Tweens& tweens) : tweens_(tweens) {}

    /// Steps of time 0 run inside the call, and so does onComplete when there are no others.
    TransitionChain to(Node& target, std::vector<ChainStep> steps, std::function<void()> onComplete = {});
    /// Starts again after the last step, for ever. Throws when no step takes any time.
    TransitionChain loop(Node& target, std::vector<ChainStep> steps);

private:
    TransitionChain start(Node& target, std::vector<ChainStep> steps, std::function<void()> onComplete, bool loops);

    Tweens& tweens_;
};

}  // namespace gm
