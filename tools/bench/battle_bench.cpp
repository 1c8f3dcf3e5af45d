// The battle scene on the real game, headless: a frame's game logic on a large field, a whole ordinary battle
// against real time, and a drawn frame of a battle at 720 x 1280 on the software renderer.
#include <chrono>

#include "battle/mgr_battlefield.h"
#include "battle/scene/scn_battle.h"
#include "battle/unit/obj_role.h"
#include "bench.h"
#include "drive/battle_setup.h"
#include "drive/driver.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "platform/display/display.h"
#include "platform/scenes.h"

namespace gm::bench {
namespace {

constexpr double FRAME_TIME_MS = 1000.0 / 60;
constexpr double MOST_LOGIC_MS = 0.5, MOST_DRAWN_MS = 16.7, LEAST_SPEED = 200;
constexpr double PERCENTILE = 99;
constexpr int FIELD_SIDE = 20, ENEMIES = 12, HEROES = 12, LEVEL = 5;
constexpr int MEASURED_FRAMES = 3000;
const std::vector<std::string> CAREERS = {"c_knight", "c_ranger",    "c_mage",   "c_cleric",
                                          "c_rogue",  "c_berserker", "c_gunner", "c_shaman"};

/// Heroes in their saved form, of the careers in turn.
std::vector<RoleData> heroes(Driver& driver, int count) {
    std::vector<RoleData> team;
    for (int number = 1; number <= count; ++number) {
        RoleData hero = driver.app().mgr_game.careerData.at(CAREERS[(number - 1) % CAREERS.size()]);
        hero.career = hero.id;
        hero.level = LEVEL;
        hero.name = NameRecord{"m", number, number};
        team.push_back(std::move(hero));
    }
    return team;
}

/// A battle that plays itself: the point was won before, and the offer of auto battle is taken. Its box is still
/// fading when this returns, and the frames of the fade count as the battle's.
void openAutoBattle(Driver& driver, BattlefieldData bfd, const MapPoint& point, std::vector<RoleData> team) {
    App& app = driver.app();
    app.mgr_game.setFootmark(point.id, app.clock.epochSeconds());
    for (const char* name : {"scn_map", "scn_tavern"}) {
        const std::vector<std::string> known = app.scenes.names();
        if (std::ranges::find(known, name) == known.end()) {
            app.scenes.add(name, [](const std::any&) -> std::unique_ptr<Scene> {
                struct Empty final : Scene {
                    void create() override {}
                };
                return std::make_unique<Empty>();
            });
        }
    }
    gotoScene(app, "scn_battle", BattleSceneParams{.bfd = std::move(bfd), .pt = point, .team = std::move(team)});
    driver.untilScene("scn_battle");
    driver.tap("btnOk");
    driver.until("the first round", [&] {
        const BattleScene* scene = battleScene(driver);
        return scene && scene->battleState() && *scene->battleState() >= S_ROUND_BEGAN;
    });
}

/// Twelve heroes against twelve enemies on a field of 20 x 20.
void openLargeBattle(Driver& driver) {
    App& app = driver.app();
    MapPoint point = app.mgr_game.mapData.at("pt8");
    point.stage_size.w = point.stage_size.h = FIELD_SIDE;
    point.stage_size.ext = 0;
    point.bf_enemy_amount = Range{ENEMIES, ENEMIES};
    std::optional<BattlefieldData> bfd = genBattlefieldDataByData(app, point, LEVEL, 7);
    if (!bfd) fail("the large field cannot be made");
    bfd->id = point.id;
    std::vector<RoleData> team = heroes(driver, HEROES);
    std::vector<int> sids;
    for (int slot = 0; slot < TEAM_MEMBER_COUNT; ++slot) sids.push_back(app.mgr_game.addToTeam(team[slot]));
    app.mgr_game.setSquad(sids);
    team.erase(team.begin(), team.begin() + TEAM_MEMBER_COUNT);
    openAutoBattle(driver, std::move(*bfd), point, std::move(team));
    if (battleField(driver).roles.size() != static_cast<std::size_t>(HEROES) + ENEMIES)
        fail("not every unit found a cell");
}

bool isOver(Driver& driver) {
    const BattleScene* scene = battleScene(driver);
    return !scene || scene->isBattleOver();
}

void battleLogic(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver;
        openLargeBattle(driver);
        Stopwatch frames;
        for (int frame = 0; frame < MEASURED_FRAMES && !isOver(driver); ++frame) {
            frames.start();
            driver.step();
            frames.stop();
        }
        reportFigure(state, frames.percentile(PERCENTILE), "ms a frame, 99th pct");
    }
    keepAtMost(state, MOST_LOGIC_MS);
}
BENCHMARK(battleLogic)->Name("battle logic, 20 x 20, 24 units")->Iterations(1)->Unit(benchmark::kMillisecond);

void ordinaryBattle(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver;
        hireSquad(driver, {"c_knight", "c_ranger", "c_mage", "c_cleric"}, 3);
        const MapPoint& point = driver.app().mgr_game.mapData.at("pt4");
        std::optional<BattlefieldData> bfd = genBattlefieldData(driver.app(), point.id, 3, 2);
        if (!bfd) fail("pt4 has no battle");
        openAutoBattle(driver, std::move(*bfd), point, {});
        int frames = 0;
        const auto began = std::chrono::steady_clock::now();
        for (; !isOver(driver); ++frames) driver.step();
        const double spent =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        reportFigure(state, frames * FRAME_TIME_MS / spent, "x real time");
    }
    keepAtLeast(state, LEAST_SPEED);
}
BENCHMARK(ordinaryBattle)->Name("an ordinary battle, undrawn")->Iterations(1)->Unit(benchmark::kMillisecond);

void drawnFrame(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(LaunchOptions{.pixelSize = Size{720, 1280}});
        openLargeBattle(driver);
        // The first picture of the battle loads its textures, as the title's frames would have in the game.
        driver.app().display.draw();
        Stopwatch frames;
        for (int frame = 0; frame < MEASURED_FRAMES / 5 && !isOver(driver); ++frame) {
            frames.start();
            driver.step();
            driver.app().display.draw();
            frames.stop();
        }
        reportFigure(state, frames.percentile(PERCENTILE), "ms a frame, 99th pct");
    }
    keepAtMost(state, MOST_DRAWN_MS);
}
BENCHMARK(drawnFrame)->Name("a drawn battle frame, 720 x 1280")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gm::bench
