// Plays battle after battle on the real game, headless, on the software renderer at 720 x 1280, and prints the
// process's peak memory and resident memory after the first few battles and after all of them, in kibibytes, for
// scripts/bench: "peak_early peak_late resident_early resident_late".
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

namespace gm {
namespace {

/// One frame in this many, a second of the game, is drawn: every picture of a battle is loaded, and hundreds of
/// battles take minutes.
constexpr int DRAWN_EVERY = 60;
/// The results box has its moment before the next battle.
constexpr double AFTERMATH_TIME = 2000;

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

bool isOver(Driver& driver) {
    const BattleScene* scene = battleScene(driver);
    return !scene || scene->isBattleOver();
}

/// An ordinary battle of the world map, which plays itself: the point was won before and auto battle is taken.
void playBattle(Driver& driver, int number) {
    App& app = driver.app();
    const MapPoint& point = app.mgr_game.mapData.at("pt4");
    app.mgr_game.setFootmark(point.id, app.clock.epochSeconds());
    std::optional<BattlefieldData> bfd = genBattlefieldData(app, point.id, 3, number);
    if (!bfd) fail("pt4 has no battle");
    openBattle(driver, std::move(*bfd), point);
    driver.tap("btnOk");
    for (int frame = 0; !isOver(driver); ++frame) {
        driver.step();
        if (frame % DRAWN_EVERY == 0) app.display.draw();
    }
    driver.wait(AFTERMATH_TIME);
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
        hireSquad(driver, {"c_knight", "c_ranger", "c_mage", "c_cleric"}, 3);
        double peakEarly = 0, residentEarly = 0;
        for (int battle = 1; battle <= late; ++battle) {
            playBattle(driver, battle);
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
