// The outcomes of arena fights that are on their way to the server.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/lifetime.h"

namespace gm {

/// The battle reports how each arena fight ended, and the arena home asks whether a fight waits to be resumed. A
/// question that overtook the outcome would offer again a fight that is about to close, and its awards with it, so
/// the home asks only once every outcome has been answered or has failed.
class ArenaReports {
    struct State;

public:
    /// One outcome on its way, until it ends or is dropped, whichever comes first. Ending it twice is harmless.
    class Report {
    public:
        ~Report() { end(); }
        Report(const Report&) = delete;
        Report& operator=(const Report&) = delete;

        void end();

    private:
        friend class ArenaReports;
        explicit Report(std::weak_ptr<State> state) : state_(std::move(state)) {}

        std::weak_ptr<State> state_;
    };

    /// Hold the result for as long as the request may still answer.
    std::shared_ptr<Report> start();
    bool isSending() const;
    /// Calls back at once when no outcome is on its way, else once the last has ended; never once the owner is gone.
    void whenSent(Owner owner, std::function<void()> callback);

private:
    struct Waiting {
        Owner owner;
        std::function<void()> callback;
    };
    struct State {
        int sending = 0;
        std::vector<Waiting> waiting;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace gm
