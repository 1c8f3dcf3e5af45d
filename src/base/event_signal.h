// An event with any number of listeners.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/lifetime.h"

namespace gm {

/// Listeners are called in the order they joined and leave when their owner dies. They may do either during a call.
template <class... Args>
class Signal {
public:
    void listen(Owner owner, std::function<void(Args...)> callback) {
        listeners_.push_back(std::make_shared<Listener>(Listener{std::move(owner), std::move(callback)}));
    }

    void emit(Args... args) {
        std::erase_if(listeners_, [](const auto& listener) { return !listener->owner.isAlive(); });
        const auto snapshot = listeners_;
        for (const auto& listener : snapshot) {
            if (listener->owner.isAlive()) listener->callback(args...);
        }
    }

private:
    struct Listener {
        Owner owner;
        std::function<void(Args...)> callback;
    };
    std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace gm
