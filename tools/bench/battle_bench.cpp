// The battle scene on the real game, headless and on a virtual clock: the logic of one frame and the drawing of one on
// a 20 x 20 field with 24 units, and an ordinary battle played from its title to its result without drawing.
#include <chrono>

#include "base/error.h"
#include "battle/mgr_battlefield.h"
#include "battle/scene/scn_battle.h"
#include "battle/unit/obj_role.h"
#include "bench.h"
#include "drive/battle_setup.h"
#include "drive/driver.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "platform/display/display.h"
#include "platform/platform.h"
#include "platform/scenes.h"

namespace gm::bench {
namespace {

constexpr int FIELD_SIDE = 20;
constexpr int UNITS_A_SIDE = 12;
constexpr int LEVEL = 5;
constexpr double PERCENTILE = 99;
constexpr double MOST_MS_OF_LOGIC = 0.5, MOST_MS_TO_DRAW = 16.7, LEAST_TIMES_REAL_TIME = 200;
constexpr Size PHONE_PIXELS = {720, 1280};
/// A point of bandits and poachers on the open heath, with every kind of hero against them.
constexpr const char* LARGE_POINT = "pt8";
const std::vector<std::string> CAREERS = {"c_knight", "c_ranger", "c_mage", "c_cleric"};
/// An ordinary battle: a shipped point as it is, the four careers of the first hires against its boars.
constexpr const char* ORDINARY_POINT = "pt4";
constexpr int ORDINARY_LEVEL = 3;
/// A battle that has not ended by then never will.
constexpr int MOST_FRAMES = 60 * 60 * 30;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Starts a battle at the point on auto battle, which a point won before offers, with the team after the squad.
void startAutoBattle(Driver& driver, const MapPoint& point, BattlefieldData bfd, std::vector<RoleData> team = {}) {
    App& app = driver.app();
    app.mgr_game.setFootmark(point.id, app.clock.epochSeconds());
    gotoScene(app, "scn_battle", BattleSceneParams{.bfd = std::move(bfd), .pt = point, .team = std::move(team)});
    driver.untilScene("scn_battle");
    driver.tap("btnOk");
}

bool isBattleOver(Driver& driver) {
    const BattleScene* scene = battleScene(driver);
    return !scene || scene->isBattleOver();
}

/// Twelve heroes against twelve enemies on a field of 20 x 20, playing themselves. Each battle has a game of its own,
/// in which no hero has fallen yet.
class LargeBattle {
public:
    explicit LargeBattle(LaunchOptions options = {}) : options_(std::move(options)) { next(); }

    Driver& driver() { return *driver_; }

    /// One frame of the battle; a battle that has ended gives way to a new one first, which is not timed.
    template <class Timed>
    void frame(benchmark::State& state, Stopwatch& watch, const Timed& timed) {
        if (isBattleOver(*driver_)) {
            state.PauseTiming();
            next();
            state.ResumeTiming();
        }
        watch.start();
        timed();
        watch.stop();
    }

private:
    void next() {
        driver_.reset();
        driver_ = std::make_unique<Driver>(options_);
        Driver& driver = *driver_;
        GameManager& game = driver.app().mgr_game;
        hireSquad(driver, CAREERS, LEVEL);
        // The squad holds four; the other eight come as a team does, in their saved form.
        std::vector<RoleData> team;
        for (int hero = static_cast<int>(CAREERS.size()); hero < UNITS_A_SIDE; ++hero) {
            RoleData record = game.careerData.at(CAREERS[hero % CAREERS.size()]);
            record.career = record.id;
            record.level = LEVEL;
            record.name = NameRecord{"m", hero + 1, hero + 1};
            team.push_back(std::move(record));
        }
        MapPoint point = game.mapData.at(LARGE_POINT);
        point.stage_size.w = point.stage_size.h = FIELD_SIDE;
        point.stage_size.ext = 0;
        point.bf_enemy_amount = Range{UNITS_A_SIDE, UNITS_A_SIDE};
        std::optional<BattlefieldData> bfd = genBattlefieldDataByData(driver.app(), point, LEVEL, ++seed_);
        if (!bfd) fail("the point \"{}\" gives no field", point.id);
        bfd->id = point.id;
        startAutoBattle(driver, point, std::move(*bfd), std::move(team));
        const std::size_t units = battleField(driver).roles.size();
        if (units != 2 * UNITS_A_SIDE) fail("{} units stand on the field in place of {}", units, 2 * UNITS_A_SIDE);
        driver.until("the first round", [&] {
            const std::optional<BattleState> state = battleScene(driver)->battleState();
            return state && *state >= S_ROUND_BEGAN;
        });
    }

    LaunchOptions options_;
    std::unique_ptr<Driver> driver_;
    std::int64_t seed_ = 0;
};

void logicOfAFrame(benchmark::State& state) {
    LargeBattle battle;
    Stopwatch watch;
    for (auto _ : state) battle.frame(state, watch, [&] { battle.driver().step(); });
    reportFigure(state, watch.percentile(PERCENTILE), "ms, 99th percentile");
    keepAtMost(state, MOST_MS_OF_LOGIC);
}
BENCHMARK(logicOfAFrame)->Name("battle logic a frame, 24 units")->Unit(benchmark::kMillisecond);

void drawingOfAFrame(benchmark::State& state) {
    LargeBattle battle(LaunchOptions{.pixelSize = PHONE_PIXELS});
    Stopwatch watch;
    for (auto _ : state) {
        battle.driver().step();
        battle.frame(state, watch, [&] { battle.driver().app().display.draw(); });
    }
    reportFigure(state, watch.percentile(PERCENTILE), "ms, 99th percentile");
    keepAtMost(state, MOST_MS_TO_DRAW);
}
BENCHMARK(drawingOfAFrame)->Name("battle drawn, 720 x 1280, software")->Unit(benchmark::kMillisecond);

void ordinaryBattle(benchmark::State& state) {
    double gameTime = 0, realTime = 0;
    std::int64_t seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Driver driver;
        hireSquad(driver, CAREERS, ORDINARY_LEVEL);
        const MapPoint& point = driver.app().mgr_game.mapData.at(ORDINARY_POINT);
        std::optional<BattlefieldData> bfd = genBattlefieldData(driver.app(), point.id, ORDINARY_LEVEL, ++seed);
        if (!bfd) fail("the point \"{}\" gives no field", point.id);
        state.ResumeTiming();

        const Clock::time_point start = Clock::now();
        const double began = driver.app().clock.now();
        startAutoBattle(driver, point, std::move(*bfd));
        for (int frames = 0; !isBattleOver(driver); ++frames) {
            if (frames > MOST_FRAMES) fail("the battle of seed {} never ends", seed);
            driver.step();
        }
        realTime += millisecondsSince(start);
        gameTime += driver.app().clock.now() - began;
    }
    reportFigure(state, realTime > 0 ? gameTime / realTime : 0, "times real time");
    keepAtLeast(state, LEAST_TIMES_REAL_TIME);
}
BENCHMARK(ordinaryBattle)->Name("ordinary battle, undrawn")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gm::bench
