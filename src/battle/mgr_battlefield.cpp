/*
 * Turns a map point or a bare recipe into battlefield data and wraps such data in a field. The map
 * route checks the lock, settles the level, hands over to the recipe route and then adds what only
 * a map point has: id, chests and title. The recipe route settles the seed before it calls the
 * generator, which shares the app's random generator.
 */
#include "battle/mgr_battlefield.h"

#include <climits>
#include <cmath>

#include "base/clock.h"
#include "base/random.h"
#include "battle/field/battle_field.h"
#include "battle/rules/generator.h"
#include "common/cfg.h"
#include "common/log.h"
#include "game/app.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr std::string_view BATTLE_STYLE = "battle";
constexpr int BATTLE_TITLES = 4;

/// A level below the squad's average is raised to it, rounded down; an empty squad changes nothing.
int levelForSquad(GameManager& game, int level) {
    const std::vector<RoleData> squad = game.getSquad();
    if (squad.empty()) return level;
    // Summed as a double so that the comparison sees the fraction: heroes of levels 3, 4 and 6
    // average 4.33, so level 2 becomes 4.
    double sum = 0;
    for (const RoleData& hero : squad) sum += hero.level;
    const double average = sum / static_cast<double>(squad.size());
    return level < average ? static_cast<int>(std::floor(average)) : level;
}

}  // namespace

std::optional<BattlefieldData> genBattlefieldData(App& app, std::string_view mapId, std::optional<int> level,
                                                  std::optional<std::int64_t> seed) {
    GameManager& game = app.mgr_game;
    const MapPoint& point = game.mapData.at(mapId);
    if (game.isMapLocked(mapId)) return std::nullopt;
    int fieldLevel = level.value_or(1);
    // Only a level that was passed in can be raised; without one the field stays at level 1, even
    // at a visited point.
    if (level && game.footmark(mapId)) fieldLevel = levelForSquad(game, fieldLevel);

    std::optional<BattlefieldData> bfd = genBattlefieldDataByData(app, point, fieldLevel, seed);
    if (!bfd) return std::nullopt;
    bfd->id = std::string(mapId);
    bfd->chestAmountMax = point.emblem;
    // Capped so that the count taken can't exceed the point's maximum.
    bfd->chestAmount = std::min(bfd->chestAmountMax, game.chestsTaken(mapId));
    if (point.style == BATTLE_STYLE) {
        // Drawn after generation, so this draw can't disturb the layout that the seed gives.
        const int variant = app.random.rand(1, BATTLE_TITLES);
        bfd->title = fmt::format("battletitle.{}.{}", bfd->battle_style, variant);
    } else {
        bfd->title = fmt::format("map.{}.name", mapId);
    }
    return bfd;
}

std::optional<BattlefieldData> genBattlefieldDataByData(App& app, const MapPoint& record, int level,
                                                        std::optional<std::int64_t> seed) {
    if (!record.auto_gen) return std::nullopt;
    std::int64_t used = record.seed;
    // A seed from the caller wins over the recipe's, which makes a particular field repeatable.
    if (seed) {
        used = *seed;
    } else if (record.seed == MapPoint::FRESH_SEED) {
        // Drawn before the generator is seeded, from wherever it stands.
        const std::int64_t now = std::clamp<std::int64_t>(app.clock.epochSeconds(), 1, INT_MAX);
        // The clamp above keeps the seconds within 1 and INT_MAX, so the cast to int can't
        // overflow.
        used = app.random.rand(static_cast<int>(now));
    }
    app.log.debug("seed:", used);
    GameManager& game = app.mgr_game;
    std::optional<BattlefieldData> bfd = generateBattlefield(record, level, used, game, game, app.random);
    if (bfd) bfd->ver = app.cfg.ver();
    return bfd;
}

std::shared_ptr<BattleField> newBattleField(App& app, BattlefieldData bfd, BattleFieldSink sink, TuiObject* tuiScene) {
    return std::make_shared<BattleField>(app, std::move(bfd), std::move(sink), tuiScene);
}

}  // namespace gm
