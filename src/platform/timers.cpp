/*
 * Keeps one-shot callbacks sorted by due time: after inserts them, and advance runs from the front
 * whatever has fallen due.
 */
#include "platform/timers.h"

#include <algorithm>

namespace gm {

Timers::Timers(const Clock& clock) : clock_(clock) {}

void Timers::after(Owner owner, double delay, std::function<void()> callback) {
    const double due = clock_.now() + std::max(0.0, delay);
    // upper_bound places a timer behind those with the same due time, so equals run in the order
    // they were set.
    const auto place = std::ranges::upper_bound(timers_, due, {}, &Timer::due);
    timers_.insert(place, {std::move(owner), due, nextSerial_++, std::move(callback)});
}

void Timers::advance() {
    std::erase_if(timers_, [](const Timer& timer) { return !timer.owner.isAlive(); });
    const double now = clock_.now();
    const std::uint64_t firstOfThisFrame = nextSerial_;
    // A timer set by a callback has a serial from firstOfThisFrame on and waits for the next
    // advance, so a zero delay that renews itself cannot keep this loop going.
    while (!timers_.empty() && timers_.front().due <= now && timers_.front().serial < firstOfThisFrame) {
        // Taken out before the call, since the callback may add timers and so move the vector's
        // storage.
        const Timer timer = std::move(timers_.front());
        timers_.erase(timers_.begin());
        if (timer.owner.isAlive() && timer.callback) timer.callback();
    }
}

int Timers::count() const {
    return static_cast<int>(std::ranges::count_if(timers_, [](const Timer& timer) { return timer.owner.isAlive(); }));
}

}  // namespace gm
