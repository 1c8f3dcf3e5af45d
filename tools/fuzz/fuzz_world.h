// The services that need no display, on the shipped data and a home of their own, for the entry points that read
// what the game reads.
#pragma once

#include "base/clock.h"
#include "base/random.h"
#include "common/cfg.h"
#include "common/data_files.h"
#include "common/log.h"
#include "common/mgr_settings.h"
#include "common/taskengine.h"
#include "fuzz_targets.h"
#include "game/data/game_data.h"
#include "game/items/item_catalog.h"
#include "platform/device.h"

namespace gm {

struct FuzzWorld {
    FuzzScratch home;
    Folders folders = Folders::inHome(fuzzResources(), home.path());
    VirtualClock clock;
    Signal<> onFrame;
    Device device;
    Cipher enc;
    DataFiles files{folders.resources};
    BuildConfig cfg{files, device};
    Log log{cfg, device, folders.documents, clock, [](std::string_view) {}};
    TaskEngine te{clock, onFrame};
    /// The last alert of the settings store, which it shows when it refuses a save.
    std::string alert;
    /// The player takes every newer cloud copy that is offered.
    Settings settings{folders,
                      cfg,
                      enc,
                      log,
                      clock,
                      te,
                      {.showAlert = [this](const std::string&, const std::string& text) { alert = text; },
                       .offerNewerSave = [](const std::function<void()>& onOk) { onOk(); }}};
    GameData data{[this](const std::string& path) { return files.requireObj(path); }};
    ItemCatalog items{data};
    Random random{1};
};

}  // namespace gm
