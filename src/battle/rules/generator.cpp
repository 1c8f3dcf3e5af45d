/*
 * Checks a map point's recipe and then draws a battlefield from it. canGenerate does all the
 * refusing up front, and the drawing functions lean on it: they dereference optionals and multiply
 * ints without looking again. The draws share one seeded random stream, in the order awards, enemy
 * count, size, ground, enemies, so adding, dropping or moving a draw changes what an existing seed
 * produces.
 */
#include "battle/rules/generator.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/number.h"
#include "base/random.h"
#include "battle/rules/ground.h"
#include "battle/rules/stage_layout.h"
#include "game/data/game_data.h"
#include "game/roles/role_formulas.h"

namespace gm {
namespace {

namespace layout = stage_layout;

constexpr std::string_view BATTLE_STYLE = "battle";
constexpr std::string_view ELITE_MARK = "*";
constexpr std::string_view COIN = "coin";
/// The coin award's upper bound grows with the level from this level on.
constexpr int COIN_LEVEL_FLOOR = 3;
constexpr int ITEM_CHANCE_DRAW = 100;
constexpr double MIDDLE = 0.5;

/// The smallest and the largest that a side can grow to.
std::pair<double, double> sideRange(int base, double ext) {
    // The extent is a percentage, cut to a whole number, that can shrink or grow a side. A base of
    // 20 with an extent of 15.7 gives 20 to 23, and with -10 it gives 18 to 20. drawSize truncates
    // and floors in the same way, so the two must change together.
    const double least = std::floor(base * (100 + std::min(0.0, std::trunc(ext))) / 100);
    const double most = std::floor(base * (100 + std::max(0.0, std::trunc(ext))) / 100);
    return {least, most};
}

bool isSideWithinLimits(int base, double ext) {
    const auto [least, most] = sideRange(base, ext);
    return least >= MIN_FIELD_SIDE && most <= MAX_FIELD_SIDE;
}

bool isTileId(const Record& stageLayout, std::string_view key) {
    const std::optional<double> tile = layout::number(stageLayout, key);
    // The upper bound keeps the number within an int; 0 is accepted as well.
    return tile && *tile >= 0 && *tile <= INT_MAX;
}

bool needsWater(const Record& stageLayout) {
    return layout::isOn(stageLayout, "lake") || layout::isOn(stageLayout, "river") ||
           layout::isOn(stageLayout, "coast");
}

bool isLayoutSound(const MapPoint& point) {
    const Record& stageLayout = point.stage_layout;
    const StageSize& size = point.stage_size;
    if (layout::isOn(stageLayout, "coast") && stageLayout.contains("coast_size")) {
        const std::optional<double> strips = layout::number(stageLayout, "coast_size");
        // The real size is not drawn yet, so the strips must fit the smallest field that the
        // recipe can give.
        const double shortestSide = std::min(sideRange(size.w, size.ext).first, sideRange(size.h, size.ext).first);
        if (!strips || *strips > shortestSide) return false;
    }
    // A bridge without a river passes, since the bridge tiles are asked for only when both are on.
    if (layout::isOn(stageLayout, "bridge") && layout::isOn(stageLayout, "river") && !point.stage_terrain_bridge) {
        return false;
    }
    if (layout::isSet(stageLayout, "crossroad") && layout::isSet(stageLayout, "crossroad_tile") &&
        !isTileId(stageLayout, "crossroad_tile")) {
        return false;
    }
    if (layout::isSet(stageLayout, "signpost") && layout::isSet(stageLayout, "signpost_tile") &&
        !isTileId(stageLayout, "signpost_tile")) {
        return false;
    }
    if (layout::isSet(stageLayout, "decorate")) {
        // The keys d1, d2 and so on count up to the first that is not on: with d1, d2 and d4 set,
        // only the first two are checked.
        for (int i = 1; layout::isOn(stageLayout, "d" + std::to_string(i)); ++i) {
            if (!isTileId(stageLayout, "d" + std::to_string(i))) return false;
        }
    }
    return true;
}

bool isAwardSound(const MapPoint& point, int level) {
    if (!point.coin_award) return true;
    // Multiplied in 64 bits so that a product too large for an int shows up here, because
    // drawAwards does the same sum in int. A maximum of 1000000000 at level 1 counts three times,
    // and 3000000000 is refused.
    const std::int64_t most = static_cast<std::int64_t>(point.coin_award->max) * std::max(COIN_LEVEL_FLOOR, level);
    return most >= INT_MIN && most <= INT_MAX;
}

bool isEnemyCountSound(const MapPoint& point) {
    // Without careers no amount is needed; with them it must be present, as drawEnemyCareers
    // dereferences it.
    if (point.bf_enemy.empty()) return true;
    const std::optional<Range>& amount = point.bf_enemy_amount;
    const auto isWithin = [](int count) { return count >= 0 && count <= MAX_FIELD_ENEMIES; };
    return amount && isWithin(amount->min) && isWithin(amount->max);
}

void drawAwards(BattlefieldData& bfd, const MapPoint& point, Random& random) {
    if (point.coin_award) {
        // Only the upper bound is scaled: a maximum of 10 gives 30 at levels 1 to 3 and 50 at
        // level 5.
        const int amount =
            random.rand(point.coin_award->min, point.coin_award->max * std::max(COIN_LEVEL_FLOOR, bfd.level));
        if (amount > 0) bfd.award.push_back({ItemKey(COIN), amount});
    }
    for (const Amounts::Entry& chance : point.item_award) {
        // Each entry takes its own draw, so several items can be won at once. An amount of 25 wins
        // on draws up to 25, which makes amounts percentages.
        const int draw = random.rand(1, ITEM_CHANCE_DRAW);
        if (draw <= chance.amount) bfd.award.push_back({ItemKey(chance.name), 1});
    }
}

void copyRecipe(BattlefieldData& bfd, const MapPoint& point) {
    bfd.allow_item_use = point.allow_item_use;
    bfd.bg = point.bg;
    bfd.extend_ui = point.extend_ui;
    bfd.layout = point.stage_layout;
    bfd.unit = point.stage_unit;
    bfd.terrain_water = point.stage_terrain_water;
    bfd.terrain_obstacle = point.stage_obstacle;
    bfd.battle_style = 1;
    bfd.script = {.before_init_script = point.before_init_script,
                  .init = point.init_script,
                  .role_ended = point.role_ended_script,
                  .round_ended = point.round_ended_script,
                  .finished = point.finished_script,
                  .enemy_killed = point.enemy_killed_script};
}

void drawEnemyCareers(BattlefieldData& bfd, const MapPoint& point, Random& random) {
    for (const std::string& career : point.bf_enemy) {
        bfd.enemy.push_back(point.is_elite ? std::string(ELITE_MARK) + career : career);
    }
    // With no careers nothing is drawn and the amount stays 0, which also keeps drawEnemies from
    // picking out of an empty list.
    if (!bfd.enemy.empty()) bfd.enemy_amount = random.rand(point.bf_enemy_amount->min, point.bf_enemy_amount->max);
}

void drawSize(BattlefieldData& bfd, const MapPoint& point, Random& random) {
    const StageSize& size = point.stage_size;
    const int ext = toInt(std::trunc(size.ext));
    // Width and height draw their growth separately, so the proportions can change. A width of 20
    // with a growth of 7 is 21.4, floored to 21.
    const int growW = random.rand(0, ext);
    bfd.w = toInt(std::floor(size.w * (100.0 + growW) / 100));
    const int growH = random.rand(0, ext);
    bfd.h = toInt(std::floor(size.h * (100.0 + growH) / 100));
    bfd.itemWidth = size.iw;
    bfd.itemHeight = size.ih;
    // Terrain comes first and objects second, because BattlefieldData::layer turns a layer number
    // into an index by subtracting 1. The grids take their size from w and h, which must be set by
    // now.
    bfd.map = {Grid<int>(bfd.w, bfd.h), Grid<int>(bfd.w, bfd.h, BattlefieldData::NO_OBJECT)};
    bfd.path = Grid<int>(bfd.w, bfd.h);
}

/// A position of the layout, offset from its anchor when it names one; the middle of the field when not given.
Cell layoutPosition(const BattlefieldData& bfd, const std::string& name) {
    // Each coordinate has its own default, so a recipe may give just one. On a field 21 wide, a
    // missing x is 10.5 and ends as 10, since flooring waits until the anchor has been added.
    double x = layout::number(bfd.layout, name + "_x").value_or(bfd.w * MIDDLE);
    double y = layout::number(bfd.layout, name + "_y").value_or(bfd.h * MIDDLE);
    if (const std::optional<std::string> anchor = layout::anchorOf(bfd.layout, name + "_anchor")) {
        x += layout::anchorValue(bfd.layout, *anchor, 'x');
        y += layout::anchorValue(bfd.layout, *anchor, 'y');
    }
    return {toInt(std::floor(x)), toInt(std::floor(y))};
}

void drawEnemies(BattlefieldData& bfd, const GameData& data, ItemCatalog& items, Random& random) {
    for (int i = 0; i < bfd.enemy_amount; ++i) {
        // Careers are drawn with replacement, so one can come up several times.
        const std::string& career = random.pick(bfd.enemy);
        std::optional<RoleData> enemy = makeEnemy(career, bfd.level, data, items, random);
        // A career that yields no enemy is skipped without a substitute or a position draw, so
        // enemies can hold fewer than enemy_amount.
        if (!enemy) continue;
        const Cell cell = random.rand(1, 2) == 1 ? bfd.finishPos : bfd.centerPos;
        bfd.enemies.push_back({std::move(*enemy), cell});
    }
}

void placeNpcs(BattlefieldData& bfd, const MapPoint& point) {
    for (const std::string& npcId : point.stage_npc) {
        // The NPC's id is the prefix of its layout keys: the id followed by _x, _y, _anchor and
        // _dir.
        bfd.npc.push_back({npcId, layoutPosition(bfd, npcId), bfd.layout[npcId + "_dir"].toText()});
    }
}

}  // namespace

bool canGenerate(const MapPoint& point, int level) {
    if (!point.auto_gen) return false;
    if (level < 1 || level > MAX_FIELD_LEVEL) return false;
    const StageSize& size = point.stage_size;
    if (!isSideWithinLimits(size.w, size.ext) || !isSideWithinLimits(size.h, size.ext)) return false;
    // Written as a negated comparison so that a NaN is refused along with zero and negative sizes.
    if (!(size.iw > 0) || !(size.ih > 0)) return false;
    if (point.stage_terrain_land.empty()) return false;
    for (const auto& [row, tiles] : point.stage_terrain_land_decorate) {
        if (tiles.empty()) return false;
    }
    if (needsWater(point.stage_layout) && point.stage_terrain_water.empty()) return false;
    return isLayoutSound(point) && isAwardSound(point, level) && isEnemyCountSound(point);
}

std::optional<BattlefieldData> generateBattlefield(const MapPoint& point, int level, std::int64_t seed,
                                                   const GameData& data, ItemCatalog& items, Random& random) {
    // Returning before the seeding leaves the caller's generator as it was when the recipe is
    // refused.
    if (!canGenerate(point, level)) return {};
    BattlefieldData bfd;
    bfd.bgm = point.bgm;
    bfd.level = level;
    // Random drops go by this level unless the caller says otherwise.
    bfd.levelOrg = level;
    bfd.seed = seed;
    // Must stay ahead of drawAwards, which makes the first draw; otherwise equal seeds would not
    // give equal fields.
    random.seed(static_cast<std::uint64_t>(seed));

    copyRecipe(bfd, point);
    drawAwards(bfd, point, random);
    drawEnemyCareers(bfd, point, random);
    drawSize(bfd, point, random);
    // Runs once drawSize has made the grids, and before the code below reads startPos, centerPos
    // and finishPos.
    layGround(bfd, point, random);

    // Other styles keep the careers and the amount drawn above, but get no enemies made from them.
    if (point.style == BATTLE_STYLE) {
        bfd.playerPositions = bfd.startPos;
        drawEnemies(bfd, data, items, random);
    } else {
        bfd.playerPositions = layoutPosition(bfd, "players");
    }
    placeNpcs(bfd, point);
    return bfd;
}

}  // namespace gm
