// The rules that run without a display: generating a field and planning a computer-played turn, on 20 x 20 fields.
#include "base/random.h"
#include "battle/rules/board.h"
#include "battle/rules/generator.h"
#include "battle/rules/planner.h"
#include "bench.h"
#include "common/data_files.h"
#include "game/items/item_catalog.h"
#include "game/roles/role_formulas.h"

namespace gm::bench {
namespace {

constexpr int FIELD_SIDE = 20;
constexpr int UNITS_A_SIDE = 12;
constexpr int HERO_LEVEL = 5;
constexpr double MOST_MS_TO_GENERATE = 1, MOST_MS_TO_PLAN = 2;
constexpr int SCENES = 8;
constexpr double PERCENTILE = 99;

// The file reader moves into the lambda, so it lives as long as the callable that is handed to the
// game data.
GameData shippedData() {
    return GameData([files = DataFiles("res")](const std::string& path) { return files.requireObj(path); });
}

/// Every battle point of the shipped map, grown to the size of the largest fields.
std::vector<MapPoint> largeBattlePoints(const GameData& data) {
    std::vector<MapPoint> points;
    for (MapPoint point : data.mapData) {
        if (point.style != "battle" || !canGenerate(point, 1)) continue;
        point.stage_size.w = point.stage_size.h = FIELD_SIDE;
        point.stage_size.ext = 0;
        points.push_back(std::move(point));
    }
    return points;
}

/// A field at the start of a battle of twelve against twelve, with the units placed as the battlefield places them.
struct Scene {
    BattlefieldData bfd;
    std::vector<Combatant> units;
};

/// At the start of a battle, or with everybody scattered over the field, as in the middle of one.
Scene makeScene(MapPoint point, std::int64_t seed, bool isScattered, const GameData& data, ItemCatalog& items,
                Random& random) {
    // A range of one value pins the number of enemies asked for at 12, whatever the map point
    // says.
    point.bf_enemy_amount = Range{UNITS_A_SIDE, UNITS_A_SIDE};
    Scene scene{*generateBattlefield(point, HERO_LEVEL, seed, data, items, random), {}};
    // Room for all 24 up front: the board in join holds pointers into this vector, and growth
    // while it lives would leave them dangling.
    scene.units.reserve(2 * UNITS_A_SIDE);
    const auto join = [&](RoleData role, Side side, Cell wanted) {
        // Built anew for each unit from those placed so far, so that the search for a cell has
        // them to go by.
        const Board board(scene.bfd, [&] {
            std::vector<const Combatant*> units;
            for (const Combatant& unit : scene.units) units.push_back(&unit);
            return units;
        }());
        // A scattered unit drops the wanted cell for a random one, with coordinates counted from 1
        // and bounded by the field's width and height.
        if (isScattered) {
            const int x = random.rand(1, scene.bfd.w);
            const int y = random.rand(1, scene.bfd.h);
            wanted = {x, y};
        }
        std::optional<Cell> cell = board.getAvailabledPos(wanted, {}, random);
        // A unit that finds no cell is left out, so a scene can hold fewer than 24.
        if (!cell) return;
        Combatant& unit = scene.units.emplace_back();
        unit.roleData = std::move(role);
        unit.roleData.stats.set("hp", unit.roleData.stats["max_hp"]);
        unit.style = side;
        // The size already counts this unit: the first is u1, and with 12 enemies placed the
        // heroes begin at u13.
        unit.sid = fmt::format("u{}", scene.units.size());
        unit.pos = *cell;
    };
    for (const StageEnemy& enemy : scene.bfd.enemies) join(enemy.roleData, Side::Enemy, enemy.pos);
    Names careers;
    for (const CareerRecord& career : data.careerData) {
        if (career.id.starts_with("c_")) careers.push_back(career.id);
    }
    for (int hero = 0; hero < UNITS_A_SIDE; ++hero) {
        const std::string& career = careers[hero % careers.size()];
        join(*makeEnemy(career, HERO_LEVEL, data, items, random), Side::Player, scene.bfd.playerPositions);
    }
    // Runs once everybody has joined, since each unit gets an entry for every unit of the other
    // side, with that rival's own threat as its value.
    for (Combatant& unit : scene.units) {
        for (const Combatant& rival : scene.units) {
            if (rival.style != unit.style) unit.threatChain[rival.sid] = rival.roleData.stats["threat"];
        }
    }
    return scene;
}

// Seed and map point advance together, one step an iteration, so the samples walk through the
// points in turn. Loading the data stays outside the stopwatch.
void generateField(benchmark::State& state) {
    GameData data = shippedData();
    ItemCatalog items(data);
    Random random(1);
    const std::vector<MapPoint> points = largeBattlePoints(data);
    std::int64_t seed = 0;
    Stopwatch watch;
    for (auto _ : state) {
        const MapPoint& point = points[seed % points.size()];
        watch.start();
        benchmark::DoNotOptimize(generateBattlefield(point, HERO_LEVEL, seed++, data, items, random));
        watch.stop();
    }
    reportFigure(state, watch.percentile(PERCENTILE), "ms, 99th percentile");
    keepAtMost(state, MOST_MS_TO_GENERATE);
}
BENCHMARK(generateField)->Name("generate a field, 20 x 20")->Unit(benchmark::kMillisecond);

void planATurn(benchmark::State& state) {
    GameData data = shippedData();
    ItemCatalog items(data);
    Random random(1);
    const std::vector<MapPoint> points = largeBattlePoints(data);
    std::vector<Scene> scenes;
    for (int scene = 0; scene < SCENES; ++scene) {
        // Steps of 7 wrap around the list: of 10 points, the scenes would take 0, 7, 4, 1 and so
        // on.
        const MapPoint& point = points[scene * 7 % points.size()];
        // Odd scenes are scattered and even ones stand at the start of a battle, four of each.
        scenes.push_back(makeScene(point, scene, scene % 2 == 1, data, items, random));
    }
    std::size_t turn = 0;
    Stopwatch watch;
    for (auto _ : state) {
        // 24 turns go to one scene before the next: turn 23 is still in scene 0, turn 24 opens
        // scene 1, and turn 192 is back at scene 0.
        const Scene& scene = scenes[turn / (2 * UNITS_A_SIDE) % scenes.size()];
        const Combatant& unit = scene.units[turn++ % scene.units.size()];
        std::vector<const Combatant*> units;
        for (const Combatant& each : scene.units) units.push_back(&each);
        // Building the board is part of the figure; gathering the pointers is not.
        watch.start();
        const Board board(scene.bfd, std::move(units));
        benchmark::DoNotOptimize(getAPlan(unit, board, data));
        watch.stop();
    }
    reportFigure(state, watch.percentile(PERCENTILE), "ms, 99th percentile");
    keepAtMost(state, MOST_MS_TO_PLAN);
}
BENCHMARK(planATurn)->Name("plan a turn, 20 x 20, 24 units")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gm::bench
