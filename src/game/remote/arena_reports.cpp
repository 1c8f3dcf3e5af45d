/*
 * Counts the outcomes under way in a state that reports hold weakly, and calls the waiting owners
 * when the count falls to 0.
 */
#include "game/remote/arena_reports.h"

namespace gm {

void ArenaReports::Report::end() {
    const std::shared_ptr<State> state = state_.lock();
    // Makes a second end, such as the destructor's, find no state, so a report is counted down
    // once.
    state_.reset();
    if (!state || --state->sending > 0) return;
    // A callback may start another report or wait again; those belong to the next round.
    const std::vector<Waiting> due = std::exchange(state->waiting, {});
    for (const Waiting& waiting : due) {
        if (waiting.owner.isAlive()) waiting.callback();
    }
}

std::shared_ptr<ArenaReports::Report> ArenaReports::start() {
    ++state_->sending;
    return std::shared_ptr<Report>(new Report(state_));
}

bool ArenaReports::isSending() const {
    return state_->sending > 0;
}

void ArenaReports::whenSent(Owner owner, std::function<void()> callback) {
    if (!isSending()) return callback();
    // Drops callbacks whose owners are gone, so they don't pile up.
    std::erase_if(state_->waiting, [](const Waiting& waiting) { return !waiting.owner.isAlive(); });
    state_->waiting.push_back({std::move(owner), std::move(callback)});
}

}  // namespace gm
