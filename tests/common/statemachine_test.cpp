/*
 * Drives the state machine with immediate and deferred switches and records its events as a short
 * text, so that one comparison checks order, states and parameters.
 */
#include "common/statemachine.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

enum class Letter : char { A = 'A', B, C };
using enum Letter;

struct Params {
    int number = 0;
    bool isTransition = false;
};

class StateMachineTest : public testing::Test {
protected:
    using Machine = StateMachine<Letter, Params>;

    /// Such as "-A1 +B0 =B0 ": left A with the number 1, entered B, updated B.
    std::string takeEvents() { return std::exchange(events, {}); }

    std::string events;
    // Runs before the event is written down, so the events of a nested switch come first in the
    // text.
    std::function<void(const Machine::Event&)> react = [](const auto&) {};
    Machine machine{[this](const Machine::Event& event) {
        react(event);
        // The phase's number picks the sign, which relies on the order leave, change, update.
        events += {"-+="[static_cast<int>(event.phase)], static_cast<char>(event.curState),
                   static_cast<char>('0' + event.params.number), ' '};
    }};
};

TEST_F(StateMachineTest, ReplacementsDoNotChainAndTransitionsLeaveNoTrace) {
    machine.addReplaceState(A, B);
    machine.addReplaceState(B, C);
    machine.switchState(A, {1});
    machine.clearReplaceState();
    machine.switchState(A, {2});
    machine.switchState(C, {.isTransition = true});
    EXPECT_EQ(takeEvents(), "+B1 -B1 +A2 -A2 +C0 ");
    // The switch to C was a transition, so the history still ends with B, the state before A, and
    // nothing came before B.
    EXPECT_EQ(machine.prevState(), B);
    EXPECT_EQ(machine.prevPrevState(), std::nullopt);
    EXPECT_TRUE(machine.inState({A, C}));
    EXPECT_FALSE(machine.inState({A, B}));
}

TEST_F(StateMachineTest, SwitchesNestButOneDeferredDuringADeferredOneIsLost) {
    react = [this](const Machine::Event& event) {
        if (event.phase != StatePhase::Change || event.curState != B) return;
        machine.nextSwitchState(A);
        machine.switchState(C, {3});
    };
    machine.nextSwitchState(A);
    machine.nextSwitchState(B, {2});
    machine.enterFrame();
    // The later deferred switch replaced the one to A. C is entered inside B's own change, hence
    // +C3 before +B2. The A deferred in there is dropped: the next frame merely updates C.
    EXPECT_EQ(takeEvents(), "-B2 +C3 +B2 =C3 ");
    machine.enterFrame();
    EXPECT_EQ(takeEvents(), "=C3 ");
}

}  // namespace
}  // namespace gm
