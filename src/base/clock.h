// Time as the game sees it. Tests and tools give the game a clock that they advance themselves.
#pragma once

#include <cstdint>

namespace gm {

class Clock {
public:
    virtual ~Clock() = default;
    /// Milliseconds since the game started.
    virtual double now() const = 0;
    /// Whole seconds since 1970.
    virtual std::int64_t epochSeconds() const = 0;
};

/// Stands still until it is advanced.
class VirtualClock final : public Clock {
public:
    static constexpr std::int64_t DEFAULT_EPOCH = 1'800'000'000;

    explicit VirtualClock(std::int64_t startEpoch = DEFAULT_EPOCH) : startEpoch_(startEpoch) {}

    void advance(double milliseconds) { now_ += milliseconds; }
    double now() const override { return now_; }
    std::int64_t epochSeconds() const override { return startEpoch_ + static_cast<std::int64_t>(now_ / 1000); }

private:
    std::int64_t startEpoch_;
    double now_ = 0;
};

}  // namespace gm
