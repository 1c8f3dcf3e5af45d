// The save as the game loads it: the file, plain or enciphered, through the settings store, and then the game's
// readers of what it holds.
#include <cstdlib>

#include "base/error.h"
#include "fuzz_world.h"
#include "game/items/bag.h"
#include "game/roles/roster.h"
#include "game/save_game.h"

namespace gm {
namespace {

/// Gives the fuzzer the defaults that a new game writes.
class FuzzedSave : public SaveGame {
public:
    using SaveGame::SaveGame;
    using SaveGame::writeDefaults;
};

/// The store and the readers, built once.
struct SaveWorld : FuzzWorld {
    FuzzedSave save{settings, data};
    Roster roster{save, data, items, random, cfg.ver()};
    Bag bag{save, items};

    Path file() const { return folders.documents / SETTINGS_FILE; }

    /// Whether the store took the file; one that it refuses is moved aside with an alert.
    bool load(std::string_view bytes) {
        std::filesystem::remove(Path(file()) += ".bad");
        if (!writeFileAtomically(file(), bytes)) fail("cannot write {}", file().string());
        alert.clear();
        settings.load();
        return alert.empty();
    }

    /// What the screens read of the save, as a lived-in game reads it.
    void read() {
        save.writeDefaults();
        try {
            (void)roster.getSavedTeam();
            (void)roster.getTeam();
            (void)roster.getSquad();
            (void)roster.graveyard();
            (void)roster.recruitList();
            (void)roster.recruitableCareers();
            (void)roster.hasUpgradePoint();
        } catch (const Error&) {
        }
        try {
            (void)bag.bagEntries();
            (void)bag.getCoin();
            bag.organizeInventory();
        } catch (const Error&) {
        }
        try {
            (void)save.position();
            (void)save.squadSids();
            (void)save.battlesWon();
            for (const MapPoint& point : data.mapData) {
                (void)save.footmark(point.id);
                (void)save.chestsTaken(point.id);
                (void)save.isMapLocked(point.id);
            }
            for (const QuestRecord& quest : data.questData) (void)save.savedQuestState(quest.id);
            for (const CareerRecord& career : data.careerData) (void)save.recruitLevel(career.id);
        } catch (const Error&) {
        }
    }

    /// A save that was taken must come back from the file that the game writes of it.
    void writeAndReload() {
        if (!settings.saveNow()) fail("cannot write the save");
        if (!load(*readFile(file()))) {
            std::fprintf(stderr, "the game wrote a save that it cannot read: %s\n", alert.c_str());
            std::abort();
        }
    }
};

/// The copy that the cloud sync downloads, which the player may take for the save.
void adoptCloudCopy(SaveWorld& world, std::string_view bytes) {
    const Path copy = world.folders.temp / SETTINGS_FILE;
    if (!writeFileAtomically(copy, bytes)) fail("cannot write {}", copy.string());
    world.settings.clear();
    try {
        world.settings.loadFromTemp();
    } catch (const Error&) {
        return;
    }
    world.read();
}

void loadAndRead(SaveWorld& world, std::string_view bytes) {
    if (!world.load(bytes)) return;
    world.read();
    world.writeAndReload();
}

}  // namespace

void fuzzSave(std::string_view input) {
    static SaveWorld world;
    loadAndRead(world, input);
    // The same text again, as the enciphered file of a release build.
    if (!input.starts_with("nz")) loadAndRead(world, world.enc.toNzText(input));
    adoptCloudCopy(world, input);
}

}  // namespace gm
