/*
 * Runs chains of timed steps on nodes and checks them midway, at their end, and after a chain is
 * cancelled or loses its node.
 */
#include "common/transition_sp.h"

#include "common/core_fixture.h"

namespace gm {
namespace {

class TransitionChainTest : public CoreFixture {
protected:
    TransitionChainTest() {
        onFrame.listen(lifetime, [this] { tweens.advance(); });
    }

    Tweens tweens{clock};
    TransitionChains chains{tweens};
    GroupPtr node = std::make_shared<Group>();
    int completions = 0;
    std::function<void()> count = [this] { ++completions; };
};

TEST_F(TransitionChainTest, StepsFollowOneAnother) {
    chains.to(*node, {{.time = 0, .alpha = 0}}, count);
    // A step of no duration takes effect inside the call, before a frame has run.
    EXPECT_EQ(std::pair(node->alpha, completions), std::pair(0.0, 1));

    const auto other = std::make_shared<Group>();
    chains.to(*node, {{.time = 500}, {.time = 200, .alpha = 1}, {.time = 100, .x = 7, .target = other}}, count);
    run(600);
    // The first step merely waits 500 ms. Of the next 200 ms 100 have passed, so alpha is halfway
    // from 0 to 1.
    EXPECT_DOUBLE_EQ(node->alpha, 0.5);
    run(200);
    EXPECT_EQ(std::tuple(node->x, other->x, completions), std::tuple(0, 7, 2));
}

TEST_F(TransitionChainTest, ALoopRepeatsUntilCancelled) {
    TransitionChain chain = chains.loop(*node, {{.time = 300, .x = 30}, {.time = 100, .x = 0}});
    run(900);
    // A round takes 400 ms, so 900 ms lies 100 ms into the third round, a third of the way to 30.
    EXPECT_DOUBLE_EQ(node->x, 10);
    chain.cancel();
    run(1000);
    EXPECT_DOUBLE_EQ(node->x, 10);
    // A loop without any duration could repeat endlessly within one frame, so it is refused.
    EXPECT_THROW(chains.loop(*node, {{.time = 0}}), Error);
}

TEST_F(TransitionChainTest, EndsSilentlyWithItsNode) {
    const auto other = std::make_shared<Group>();
    const TransitionChain chain = chains.to(*node, {{.time = 100, .x = 1, .target = other}, {.time = 100}}, count);
    // The running step moves other, which stays alive, but the chain belongs to node and ends with
    // it.
    node.reset();
    run(300);
    EXPECT_FALSE(chain.isRunning());
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace gm
