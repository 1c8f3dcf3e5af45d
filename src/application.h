// The composition root: builds the platform and every service in order, and starts the game.
#pragma once

#include <memory>

#include "base/clock.h"
#include "launch_options.h"

namespace gm {

struct App;

/// Shared by the game, its tools and its tests. Whoever owns it steps the platform and sends the Exit event, which
/// writes the save; destroying it without that is like pulling the plug.
class Application {
public:
    /// Returns with the first scene open. Throws, leaving the save alone, when a resource is missing or malformed or
    /// another game runs on the same home. The clock must outlive it.
    Application(const Clock& clock, const LaunchOptions& options);
    ~Application();

    App& app();

private:
    class Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace gm
