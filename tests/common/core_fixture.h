// The services that need no display, on a fresh home and the shipped configuration.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/cfg.h"
#include "common/data_files.h"
#include "common/log.h"
#include "common/mgr_settings.h"
#include "common/taskengine.h"
#include "platform/device.h"
#include "support/scratch_folder.h"

namespace gm {

class CoreFixture : public ::testing::Test {
protected:
    /// Lets time pass in frames of 10 ms.
    void run(double milliseconds) {
        for (const double end = clock.now() + milliseconds; clock.now() < end;) {
            clock.advance(10);
            onFrame.emit();
        }
    }

    ScratchFolder home;
    Folders folders = Folders::inHome("res", home.path());
    /// Where a test may put resources of its own.
    Path ownResources = home.path() / "res";
    VirtualClock clock;
    Signal<> onFrame;
    Device device;
    Cipher enc;
    DataFiles files{folders.resources};
    BuildConfig cfg{files, device};
    std::string console;
    Log log{cfg, device, folders.documents, clock, [this](std::string_view line) { console.append(line) += '\n'; }};
    TaskEngine te{clock, onFrame};
    std::vector<std::string> alerts;
    std::function<void()> acceptNewerSave;
    Settings settings{folders,
                      cfg,
                      enc,
                      log,
                      clock,
                      te,
                      {.showAlert = [this](const std::string&, const std::string& text) { alerts.push_back(text); },
                       .offerNewerSave = [this](std::function<void()> onOk) { acceptNewerSave = std::move(onOk); }}};
    Lifetime lifetime;
};

}  // namespace gm
