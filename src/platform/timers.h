// One-shot timers.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/clock.h"
#include "base/lifetime.h"

namespace gm {

/// A timer is cancelled by ending or renewing its owner's lifetime.
class Timers {
public:
    explicit Timers(const Clock& clock);

    /// Calls back on the first later frame at which the delay, in milliseconds, has passed.
    void after(Owner owner, double delay, std::function<void()> callback);

    /// Once a frame.
    void advance();
    int count() const;

private:
    struct Timer {
        Owner owner;
        double due;
        std::uint64_t serial;
        std::function<void()> callback;
    };

    const Clock& clock_;
    std::vector<Timer> timers_;  ///< In the order they fall due.
    std::uint64_t nextSerial_ = 0;
};

}  // namespace gm
