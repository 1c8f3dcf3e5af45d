// Plays battle after battle on the real game, headless, on the software renderer at 720 x 1280, and prints the
// process's peak memory and resident memory after the first few battles and after all of them, in kibibytes, for
// scripts/bench: "peak_early peak_late resident_early resident_late". The seeds of the early battles come round again.
//
// usage: bench_memory EARLY LATE
#include <fmt/core.h>

#include <fstream>
#include <sstream>

#include "base/error.h"
#include "battle/mgr_battlefield.h"
#include "battle/scene/scn_battle.h"
#include "drive/battle_setup.h"
#include "drive/driver.h"
#include "game/mgr_game.h"
#include "platform/display/display.h"
#include "platform/scenes.h"
#include "screens/bag/bag_rules.h"

namespace gm {
namespace {

/// One frame in this many, a second of the game, is drawn: every picture of a battle is loaded, and hundreds of
/// battles take minutes.
constexpr int DRAWN_EVERY = 60;
constexpr int FRAME_LIMIT = 60 * 60 * 30;
/// A squad that wins most of these battles.
constexpr int BATTLE_LEVEL = 3, SQUAD_LEVEL = 12;
constexpr std::size_t SQUAD_SIZE = 4;

double ownStatus(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with(field + ":")) continue;
        std::istringstream value(line.substr(field.size() + 1));
        double kibibytes = 0;
        value >> kibibytes;
        return kibibytes;
    }
    fail("/proc/self/status has no {}", field);
}

/// Four heroes hired and raised by experience, as reading books raises them.
void raiseSquad(Driver& driver) {
    GameManager& game = driver.app().mgr_game;
    for (const int sid : hireSquad(driver, {"c_knight", "c_ranger", "c_mage", "c_cleric"})) {
        game.editRole(sid, [](RoleData& hero) {
            for (int level = hero.level; level < SQUAD_LEVEL; ++level) hero.exp += upgradeExp(level);
            levelUpByExperience(hero);
        });
    }
}

/// An ordinary battle of the world map, which plays itself: the point was won before and auto battle is taken. It
/// is played to its box of results, and that is closed for the map.
void playBattle(Driver& driver, int seed) {
    App& app = driver.app();
    const MapPoint& point = app.mgr_game.mapData.at("pt4");
    app.mgr_game.setFootmark(point.id, app.clock.epochSeconds());
    std::optional<BattlefieldData> bfd = genBattlefieldData(app, point.id, BATTLE_LEVEL, seed);
    if (!bfd) fail("pt4 has no battle");
    openBattle(driver, std::move(*bfd), point);
    driver.tap("btnOk");
    for (int frame = 0; app.scenes.overlayName() != "pop_battle_end"; ++frame) {
        if (frame > FRAME_LIMIT) fail("the battle on seed {} never ends", seed);
        driver.step();
        if (frame % DRAWN_EVERY == 0) app.display.draw();
    }
    app.display.draw();
    driver.tap("btnClose");
    driver.until("the scene after the battle", [&] { return !battleScene(driver) && !app.scenes.isChanging(); });
    app.display.draw();
}

}  // namespace
}  // namespace gm

int main(int argc, char** argv) {
    using namespace gm;
    if (argc != 3) {
        fmt::print(stderr, "usage: bench_memory EARLY LATE\n");
        return 2;
    }
    const int early = std::stoi(argv[1]), late = std::stoi(argv[2]);
    try {
        Driver driver(LaunchOptions{.pixelSize = Size{720, 1280}, .console = [](std::string_view) {}});
        raiseSquad(driver);
        double peakEarly = 0, residentEarly = 0;
        for (int battle = 1; battle <= late; ++battle) {
            // The late battles are the early ones again, so that a peak that grows is the game's doing.
            playBattle(driver, (battle - 1) % early + 1);
            // The fallen are replaced as a player would replace them, so that every battle has a whole squad.
            if (driver.app().mgr_game.getSavedTeam().size() < SQUAD_SIZE) raiseSquad(driver);
            if (battle == early) {
                peakEarly = ownStatus("VmHWM");
                residentEarly = ownStatus("VmRSS");
            }
        }
        fmt::print("{} {} {} {}\n", peakEarly, ownStatus("VmHWM"), residentEarly, ownStatus("VmRSS"));
    } catch (const std::exception& error) {
        fmt::print(stderr, "bench_memory: {}\n", error.what());
        return 1;
    }
    return 0;
}
