/*
 * Builds a map point from its record: its links to other points, the layout of its stage, and its
 * battle settings and scripts. Simple fields are read directly, while the stage fields with a
 * notation of their own go through the helpers first. Nothing is mandatory, so an empty record
 * gives a point with its id and defaults, but a field that is present and malformed throws.
 * Scripts are only stored as text here.
 */
#include "game/data/map_point.h"

#include "base/error.h"
#include "base/number.h"
#include "common/text_utils.h"

namespace gm {
namespace {

constexpr std::string_view DECORATED_ROW = "line";

// Sizes that are missing or not numeric become 0 instead of an error: "w:20|h:10" gives 20 by 10
// with ext, iw and ih at 0.
StageSize readStageSize(const Fields& fields) {
    const Record pairs = readPairs(fields, "stage_size");
    const auto number = [&](std::string_view name) { return pairs[name].toNumber().value_or(0); };
    return {
        .w = toInt(number("w")), .h = toInt(number("h")), .ext = number("ext"), .iw = number("iw"), .ih = number("ih")};
}

/// Tile ids are positions in the list, so empty items keep their place.
std::vector<Tile> readTiles(const Fields& fields) {
    // splitAt is used since readNames would drop empty items and shift the ids behind them.
    // "img:a||spr:b" gives three tiles, the middle one blank, so b stays third.
    std::vector<Tile> tiles;
    for (const std::string& item : splitAt(fields.text("stage_unit", ""), '|')) {
        const std::string_view text = trimStr(item);
        const std::size_t colon = text.find(':');
        // Only the first colon divides kind from name, so a name may contain more of them. Without
        // a colon, npos makes the whole text the kind.
        const std::string kind(trimStr(text.substr(0, colon)));
        const std::string name = colon == std::string_view::npos ? "" : std::string(trimStr(text.substr(colon + 1)));
        if (kind == "img") {
            tiles.push_back({.img = name});
        } else if (kind == "spr") {
            tiles.push_back({.spr = name});
        } else if (text.empty()) {
            // This test comes after the two kinds and before the rejection, so a blank item is
            // accepted as a tile with neither image nor animation.
            tiles.emplace_back();
        } else {
            fields.reject("stage_unit", fmt::format("\"{}\" is neither img:name nor spr:name", text));
        }
    }
    return tiles;
}

// "line3:5#6" gives row 3 the tiles 5 and 6. The tiles are parted by "#" because readNameMap has
// already used up "|" and ":".
std::map<int, std::vector<int>> readDecoratedRows(const Fields& fields) {
    std::map<int, std::vector<int>> rows;
    for (const auto& [key, tiles] : readNameMap(fields, "stage_terrain_land_decorate")) {
        // The prefix is tested first, so a key such as "row3" counts as no row and is rejected
        // below.
        const auto row = key.starts_with(DECORATED_ROW) ? parseNumber(getSuffix(key, DECORATED_ROW)) : std::nullopt;
        if (!row) fields.reject("stage_terrain_land_decorate", fmt::format("\"{}\" is not line and a row", key));
        // The entry is made before its tiles are read, so a row with empty text still exists, with
        // an empty list.
        std::vector<int>& ids = rows[toInt(*row)];
        for (const std::string& tile : splitAt(tiles, '#')) {
            const auto id = parseNumber(tile);
            if (!id) fields.reject("stage_terrain_land_decorate", fmt::format("\"{}\" is not a tile id", tile));
            ids.push_back(toInt(*id));
        }
    }
    return rows;
}

// "path:7" gives 7 and an empty field gives no bridge. Once the field holds anything, path must be
// there and numeric.
std::optional<int> readBridge(const Fields& fields) {
    const Record pairs = readPairs(fields, "stage_terrain_bridge");
    if (pairs.empty()) return {};
    const auto tile = pairs["path"].toNumber();
    if (!tile) fields.reject("stage_terrain_bridge", "expected path:tile");
    return toInt(*tile);
}

std::optional<ExtendUi> readExtendUi(const Fields& fields) {
    const Record pairs = readPairs(fields, "extend_ui");
    if (pairs.empty()) return {};
    // A field that holds anything must name its layout. The rest is optional: parent may be empty,
    // and x and y fall back to 0.
    if (pairs["tui"].toText().empty()) fields.reject("extend_ui", "names no layout");
    return ExtendUi{.tui = pairs["tui"].toText(),
                    .parent = pairs["parent"].toText(),
                    .x = pairs["x"].toNumber().value_or(0),
                    .y = pairs["y"].toNumber().value_or(0)};
}

}  // namespace

MapPoint MapPoint::parse(std::string id, const Fields& fields) {
    MapPoint point{.id = std::move(id)};
    requireOwnId(fields, point.id);
    point.style = fields.text("style", "");
    point.map_tui = fields.text("map_tui", "");
    point.tavern_id = fields.text("tavern_id", "");
    point.tavern_tui = fields.text("tavern_tui", "");
    point.up = fields.text("up", "");
    point.down = fields.text("down", "");
    point.left = fields.text("left", "");
    point.right = fields.text("right", "");
    point.portal = fields.text("portal", "");
    point.is_transit_point = readFlag(fields, "is_transit_point");
    point.is_locked = readFlag(fields, "is_locked");
    point.can_repeat = readFlag(fields, "can_repeat");
    point.remain = fields.number("remain", 0);
    point.teammate_count_require = fields.whole("teammate_count_require", 0);
    point.emblem = fields.whole("emblem", 0);

    point.auto_gen = readFlag(fields, "auto_gen");
    // A point without a seed of its own gets FRESH_SEED, so code that uses the seed has to expect
    // that value.
    point.seed = toInt64(fields.number("seed", FRESH_SEED));
    point.bgm = fields.text("bgm", "");
    point.bg = fields.text("bg", "");
    point.stage_size = readStageSize(fields);
    // The layout stays a record of keys and values; its entries are not checked here, unlike the
    // size above and the tiles below.
    point.stage_layout = readPairs(fields, "stage_layout");
    point.stage_unit = readTiles(fields);
    point.stage_terrain_land = readNumbers(fields, "stage_terrain_land");
    point.stage_terrain_water = readNumbers(fields, "stage_terrain_water");
    point.stage_obstacle = readNumbers(fields, "stage_obstacle");
    point.stage_terrain_land_decorate = readDecoratedRows(fields);
    point.stage_terrain_bridge = readBridge(fields);
    point.stage_npc = readNames(fields, "stage_npc");

    point.bf_enemy = readNames(fields, "bf_enemy");
    // An empty amount stays absent rather than becoming 0 to 0, so its users must test for it;
    // coin_award below behaves the same.
    point.bf_enemy_amount = readRange(fields, "bf_enemy_amount");
    point.is_elite = readFlag(fields, "is_elite");
    point.allow_item_use = readFlag(fields, "allow_item_use");
    point.allow_auto = readFlag(fields, "allow_auto");
    point.coin_award = readRange(fields, "coin_award");
    point.item_award = readAmounts(fields, "item_award");
    point.extend_ui = readExtendUi(fields);
    point.before_init_script = fields.text("before_init_script", "");
    point.init_script = fields.text("init_script", "");
    point.role_ended_script = fields.text("role_ended_script", "");
    point.round_ended_script = fields.text("round_ended_script", "");
    point.finished_script = fields.text("finished_script", "");
    point.enemy_killed_script = fields.text("enemy_killed_script", "");
    return point;
}

}  // namespace gm
