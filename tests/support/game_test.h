// The fixture for tests that need the running game.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drive/driver.h"
#include "drive/steps.h"

namespace gm {

/// The real game on a fresh home, just started. The test is the driver: it calls tap, wait, text and app directly.
/// A second player is a second Driver.
class GameTest : public ::testing::Test, public Driver {
protected:
    explicit GameTest(LaunchOptions options = {}) : Driver(std::move(options)) {}

    /// Steps as in a drive file.
    void play(std::string_view steps) { playSteps(*this, steps); }
};

}  // namespace gm
