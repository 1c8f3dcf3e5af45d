// A state machine over its owner's enum. It has no clock: the owner calls enterFrame from a frame task.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

namespace gm {

enum class StatePhase { Leave, Change, Update };

struct NoParams {};

template <class State, class Params = NoParams>
struct StateEvent {
    StatePhase phase;
    std::optional<State> prevState;  ///< On Leave, the state being left.
    State curState;                  ///< On Leave, the state being left too.
    std::optional<State> nextState;  ///< Only on Leave.
    Params params;                   ///< A copy of those of `curState`: a nested switch does not change it.
};

/// The callback may use the machine freely: a switch runs at once, nested in the event being handled. It must not
/// destroy the machine. When Params has a field `isTransition`, a switch with it set leaves no trace in the history.
template <class State, class Params = NoParams>
class StateMachine {
public:
    using Event = StateEvent<State, Params>;

    explicit StateMachine(std::function<void(const Event&)> callback) : callback_(std::move(callback)) {}

    /// Nothing before the first switch.
    std::optional<State> currentState() const { return current_; }
    std::optional<State> prevState() const { return prev_; }
    std::optional<State> prevPrevState() const { return prevPrev_; }
    const Params& params() const { return params_; }
    Params& params() { return params_; }

    bool inState(State state) const { return current_ == state; }
    bool inState(std::initializer_list<State> states) const {
        return std::find(states.begin(), states.end(), current_) != states.end();
    }

    /// Switching to the current state leaves and enters it again.
    void switchState(State state, Params params = {}) {
        if (const auto replacement = replacements_.find(state); replacement != replacements_.end()) {
            state = replacement->second;
        }
        if (!isTransition(params)) prevPrev_ = std::exchange(prev_, current_);
        if (current_) callback_({StatePhase::Leave, current_, *current_, state, params_});
        params_ = std::move(params);
        current_ = state;
        callback_({StatePhase::Change, prev_, state, std::nullopt, params_});
    }
    bool switchStatePlus(bool condition, State state, Params params = {}) {
        if (condition) switchState(state, std::move(params));
        return condition;
    }

    /// Switches at the next enterFrame. A later call overrides it; one made while it is performed is discarded.
    void nextSwitchState(State state, Params params = {}) { deferred_.emplace(state, std::move(params)); }
    bool nextSwitchStatePlus(bool condition, State state, Params params = {}) {
        if (condition) nextSwitchState(state, std::move(params));
        return condition;
    }

    /// From now on a switch to `from` goes to `to`. Replacements do not chain.
    void addReplaceState(State from, State to) { replacements_.insert_or_assign(from, to); }
    void removeReplaceState(State from) { replacements_.erase(from); }
    void clearReplaceState() { replacements_.clear(); }

    /// Performs the deferred switch, then sends Update, once the machine has a state.
    void enterFrame() {
        if (deferred_) {
            switchState(deferred_->first, deferred_->second);
            deferred_.reset();
        }
        if (current_) callback_({StatePhase::Update, prev_, *current_, std::nullopt, params_});
    }

private:
    static bool isTransition([[maybe_unused]] const Params& params) {
        if constexpr (requires { params.isTransition; }) return params.isTransition;
        return false;
    }

    std::function<void(const Event&)> callback_;
    std::optional<State> current_, prev_, prevPrev_;
    Params params_{};
    std::optional<std::pair<State, Params>> deferred_;
    std::map<State, State> replacements_;
};

}  // namespace gm
