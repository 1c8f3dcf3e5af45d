// One-shot timers.
#pragma once

#include <functional>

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
};

}  // namespace gm
