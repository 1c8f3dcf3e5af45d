// Ties whatever calls back later (a tween, timer, task, reply or listener) to the life of the thing it works for.
#pragma once

#include <memory>
#include <utility>

namespace gm {

/// Held by a node, a scene or a service. Ending or destroying it silences every callback made out in its name.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    void end() { token_.reset(); }
    /// Silences the callbacks made out so far and accepts new ones, as a list does when it turns a page.
    void renew() { token_ = std::make_shared<bool>(); }
    bool isAlive() const { return token_ != nullptr; }

private:
    friend class Owner;
    std::shared_ptr<bool> token_ = std::make_shared<bool>();
};

/// A weak view of a Lifetime. Everything that stores a callback takes one as its first argument.
class Owner {
public:
    Owner(const Lifetime& lifetime) : token_(lifetime.token_) {}

    /// For the rare callback that captures nothing that can die before the services do.
    static Owner forever() { return {}; }

    bool isAlive() const { return isForever_ || !token_.expired(); }

    /// Wraps a callback so that it does nothing, and returns an empty result, once the owner is gone.
    template <class Callback>
    auto guard(Callback callback) const {
        return [owner = *this, callback = std::move(callback)]<class... Args>(
                   Args&&... args) mutable -> std::invoke_result_t<Callback&, Args...> {
            if (!owner.isAlive()) return std::invoke_result_t<Callback&, Args...>();
            return callback(std::forward<Args>(args)...);
        };
    }

private:
    Owner() : isForever_(true) {}

    std::weak_ptr<bool> token_;
    bool isForever_ = false;
};

}  // namespace gm
