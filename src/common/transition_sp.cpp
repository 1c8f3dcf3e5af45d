#include "common/transition_sp.h"

#include <algorithm>

#include "base/error.h"

namespace gm {
namespace {

void setAtOnce(Node& node, const ChainStep& step) {
    node.x = step.x.value_or(node.x);
    node.y = step.y.value_or(node.y);
    node.xScale = step.xScale.value_or(node.xScale);
    node.yScale = step.yScale.value_or(node.yScale);
    node.rotation = step.rotation.value_or(node.rotation);
    node.alpha = step.alpha.value_or(node.alpha);
}

Tween tweenOf(const ChainStep& step, std::function<void()> onComplete) {
    return {.time = step.time,
            .delay = step.delay,
            .x = step.x,
            .y = step.y,
            .xScale = step.xScale,
            .yScale = step.yScale,
            .rotation = step.rotation,
            .alpha = step.alpha,
            .transition = step.transition,
            .delta = step.delta,
            .onStart = step.onStart,
            .onComplete = std::move(onComplete)};
}

NodePtr liveNode(const std::weak_ptr<Node>& handle) {
    NodePtr node = handle.lock();
    return node && !node->isRemoved() ? node : nullptr;
}

}  // namespace

/// Kept alive by the tween of its running step.
class TransitionChain::Run : public std::enable_shared_from_this<Run> {
public:
    Run(Tweens& tweens, Node& target, std::vector<ChainStep> steps, std::function<void()> onComplete, bool loops)
        : tweens_(tweens),
          target_(target.shared_from_this()),
          steps_(std::move(steps)),
          onComplete_(std::move(onComplete)),
          loops_(loops) {}

    TweenHandle tween;

    /// Runs steps up to and including the next that takes time.
    void proceed() {
        while (liveNode(target_)) {
            if (loops_) next_ %= steps_.size();
            if (next_ == steps_.size()) {
                if (onComplete_) onComplete_();
                return;
            }
            const ChainStep& step = steps_[next_++];
            const NodePtr node = liveNode(step.target.value_or(target_));
            if (!node) return;
            if (step.time > 0) {
                tween = tweens_.to(*node, tweenOf(step, [self = shared_from_this()] { self->proceed(); }));
                return;
            }
            setAtOnce(*node, step);
        }
    }

private:
    Tweens& tweens_;
    std::weak_ptr<Node> target_;
    std::vector<ChainStep> steps_;
    std::function<void()> onComplete_;
    bool loops_;
    std::size_t next_ = 0;
};

void TransitionChain::cancel() {
    if (const auto run = run_.lock()) run->tween.cancel();
}

bool TransitionChain::isRunning() const {
    const auto run = run_.lock();
    return run && run->tween.isRunning();
}

TransitionChain TransitionChains::to(Node& target, std::vector<ChainStep> steps, std::function<void()> onComplete) {
    return start(target, std::move(steps), std::move(onComplete), false);
}

TransitionChain TransitionChains::loop(Node& target, std::vector<ChainStep> steps) {
    if (std::ranges::none_of(steps, [](const ChainStep& step) { return step.time > 0; })) {
        fail("a looping chain needs a step that takes time");
    }
    return start(target, std::move(steps), {}, true);
}

TransitionChain TransitionChains::start(Node& target, std::vector<ChainStep> steps, std::function<void()> onComplete,
                                        bool loops) {
    const auto run =
        std::make_shared<TransitionChain::Run>(tweens_, target, std::move(steps), std::move(onComplete), loops);
    run->proceed();
    TransitionChain chain;
    chain.run_ = run;
    return chain;
}

}  // namespace gm
