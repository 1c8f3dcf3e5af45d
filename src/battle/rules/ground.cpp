/*
 * Generates a battlefield's ground in fixed steps that write to the walkability grid and two tile
 * layers of one BattlefieldData. Roads and water are first collected as lists of path cells and
 * painted later with random brushes, so branches can grow out of roads already planned and a river
 * can run through the lake. Later steps overwrite earlier ones: water covers roads and
 * decorations, and the bridge is cut through the water last. The steps share one random source, so
 * adding, dropping or moving a single draw changes what is drawn after it.
 */
#include "battle/rules/ground.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/random.h"
#include "battle/rules/path_finder.h"
#include "battle/rules/stage_layout.h"

namespace gm {
namespace {

namespace layout = stage_layout;

constexpr int WALKABLE = 1, BLOCKED = 0;
constexpr int CROSSROAD = 0;  ///< In the object layer: a crossroad cell, which shows no object.

/// Start, centre and finish of each main road, as anchors.
constexpr std::array<std::array<int, 3>, 8> ROUTE_TEMPLATES = {
    {{1, 5, 9}, {1, 8, 3}, {3, 5, 7}, {3, 8, 1}, {9, 5, 7}, {9, 2, 7}, {7, 5, 3}, {7, 2, 9}}};
// These are numbers for brushShape(), not widths. Shapes 1 to 3 add two cells each, 4 adds four, 5
// adds eight, and 6, 7 and 8 add 12, 20 and 24.
constexpr int ROAD_BRUSH_MIN = 3, ROAD_BRUSH_MAX = 8;

constexpr int RIVER_BRUSH_MIN = 1, RIVER_BRUSH_MAX = 3;
constexpr int LAKE_BRUSH_MIN = 3, LAKE_BRUSH_MAX = 5;
/// The farthest apart, in cells, that the two ends of a lake may lie.
constexpr double LAKE_MAX_LENGTH = 7;
constexpr int MIN_BRANCHES = 3;
constexpr double BRANCHES_PER_SIDE = 0.2;
/// Rivers meet the edges between these fractions of the side.
constexpr double RIVER_FROM = 0.3, RIVER_TO = 0.7;
/// Bridges keep this fraction of the side away from either end.
constexpr double BRIDGE_MARGIN = 0.25;

// layCoast() picks from these by position: the first pair suits a river that runs from top to
// bottom, the second pair one that runs from side to side. Keep the order.
constexpr std::array<std::string_view, 4> COAST_SIDES = {"up", "down", "left", "right"};
constexpr std::array<Cell, 7> CROSSROAD_ARMS = {{{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-2, 0}, {2, 0}}};
/// Beyond the longest arm.
constexpr int CROSSROAD_REACH = 3;
constexpr std::array<Cell, 4> BRIDGE_SIDES = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// The order inside a shape matters as much as its cells, because painting a cell draws a tile: the
// same cells in another order would give another field from the same seed. That is why the last
// shape puts its ring after the inner cells while the two before it put theirs first.
std::vector<std::vector<Cell>> makeBrushShapes() {
    std::vector<std::vector<Cell>> shapes = {
        {{1, 0}, {-1, 0}},
        {{0, -1}, {0, 1}},
        {{0, 1}, {1, 0}},
        {{0, -1}, {1, 0}, {-1, 0}, {0, 1}},
        {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {-1, 0}, {0, 1}},
    };
    // Each of the larger shapes is a ring around the one before.
    const auto around = [&](std::vector<Cell> ring, const std::vector<Cell>& inner, bool ringFirst) {
        if (ringFirst) {
            ring.insert(ring.end(), inner.begin(), inner.end());
            return ring;
        }
        std::vector<Cell> shape = inner;
        shape.insert(shape.end(), ring.begin(), ring.end());
        return shape;
    };
    // The result is a new vector, finished before push_back can move the elements, so passing a
    // reference into shapes itself does no harm.
    shapes.push_back(around({{-2, 0}, {0, -2}, {0, 2}, {2, 0}}, shapes[4], true));
    shapes.push_back(around({{-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}}, shapes[5], true));
    shapes.push_back(around({{-3, 0}, {3, 0}, {0, -3}, {0, 3}}, shapes[6], false));
    return shapes;
}

/// The working state of one generation.
class GroundLayer {
public:
    GroundLayer(BattlefieldData& bfd, const MapPoint& point, Random& random)
        : bfd_(bfd),
          point_(point),
          random_(random),
          terrain_(bfd.layer(TERRAIN_LAYER)),
          objects_(bfd.layer(OBJECT_LAYER)) {}

    // The lake comes before the river, which is led through it, and both come before the coast,
    // whose side depends on the river. Branches must be planned before paintRoads() walks the
    // list. A lake alone gets no bridge, since only a river sets riverDir_.
    void lay() {
        fillTerrain();
        layMainRoad();
        growThicket();
        if (layout::isOn(bfd_.layout, "lake")) layLake();
        if (layout::isOn(bfd_.layout, "river")) layRiver();
        layBranches();
        paintRoads();
        if (layout::isOn(bfd_.layout, "coast")) layCoast();
        layCrossroad();
        laySignpost();
        layDecorations();
        paintWater();
        if (layout::isOn(bfd_.layout, "bridge") && riverDir_) layBridge();
    }

private:
    int w() const { return bfd_.w; }
    int h() const { return bfd_.h; }
    Cell clamped(Cell cell) const { return {std::clamp(cell.x, 1, w()), std::clamp(cell.y, 1, h())}; }
    /// Inside the grid, the last column and row excepted.
    bool isInner(Cell cell) const { return cell.x > 0 && cell.x < w() && cell.y > 0 && cell.y < h(); }

    int landTile() { return random_.pick(point_.stage_terrain_land); }
    int waterTile() { return random_.pick(point_.stage_terrain_water); }
    CellPath pathBetween(Cell from, Cell to) const {
        // Without walls every goal is reached.
        return aStarPath(from, to, w(), h()).value_or(CellPath{});
    }
    static void append(CellPath& list, const CellPath& path) { list.insert(list.end(), path.begin(), path.end()); }

    // An empty object leaves the object layer as it was, which differs from writing CLEARED. The
    // tile is an argument, so the caller has already drawn it even when the cell turns out to lie
    // outside and nothing is written.
    void write(Cell cell, int walkable, int tile, std::optional<int> object) {
        if (!bfd_.path.contains(cell)) return;
        bfd_.path[cell] = walkable;
        terrain_[cell] = tile;
        if (object) objects_[cell] = *object;
    }

    void fillTerrain() {
        // Without obstacle tiles the whole field starts open; with them it starts blocked and only
        // the later steps open it.
        const int walkable = point_.stage_obstacle.empty() ? WALKABLE : BLOCKED;
        for (int y = 1; y <= h(); ++y) {
            const auto row = point_.stage_terrain_land_decorate.find(y);
            for (int x = 1; x <= w(); ++x) {
                // A row with its own tile list uses that list here only. Road cells cut through
                // thicket later are repainted from the general land list.
                const int tile =
                    row != point_.stage_terrain_land_decorate.end() ? random_.pick(row->second) : landTile();
                write({x, y}, walkable, tile, {});
            }
        }
    }

    void layMainRoad() {
        const std::array<int, 3>& route =
            ROUTE_TEMPLATES[random_.rand(1, static_cast<int>(ROUTE_TEMPLATES.size())) - 1];
        bfd_.startPos = gridAnchor(route[0], w(), h());
        bfd_.centerPos = gridAnchor(route[1], w(), h());
        bfd_.finishPos = gridAnchor(route[2], w(), h());
        // Paths list the goal first, so roads_ runs from the finish over the centre to the start,
        // with the centre in it twice. The order feeds the draws in layBranches() and
        // paintRoads().
        append(roads_, pathBetween(bfd_.centerPos, bfd_.finishPos));
        append(roads_, pathBetween(bfd_.startPos, bfd_.centerPos));
    }

    /// With obstacle tiles the field starts as thicket, through which the roads and water are cut.
    void growThicket() {
        if (point_.stage_obstacle.empty()) return;
        for (int y = 1; y <= h(); ++y) {
            for (int x = 1; x <= w(); ++x) {
                const Cell cell{x, y};
                objects_[cell] = bfd_.path[cell] == BLOCKED && !bfd_.isWater(cell) ? random_.pick(point_.stage_obstacle)
                                                                                   : BattlefieldData::CLEARED;
            }
        }
    }

    void layLake() {
        const int x1 = random_.rand(1, w());
        const int y1 = random_.rand(1, h());
        lakeStart_ = Cell{x1, y1};
        Cell end;
        // Ends that lie too far off are drawn again. The loop can finish because the start cell
        // itself, at distance 0, is among the possible ends.
        do {
            end.x = random_.rand(1, w());
            end.y = random_.rand(1, h());
        } while (straightDistance(*lakeStart_, end) > LAKE_MAX_LENGTH);
        append(waters_, pathBetween(*lakeStart_, end));
        // The brush range applies to the whole of waters_, so a river that joins a lake is painted
        // with the wider lake brushes too.
        waterBrushMin_ = LAKE_BRUSH_MIN;
        waterBrushMax_ = LAKE_BRUSH_MAX;
    }

    void layRiver() {
        const bool isHorizontal = random_.rand(1, 100) > 50;
        Cell from, to;
        if (isHorizontal) {
            // With h = 15 the bounds are floor(4.5) = 4 and floor(10.5) = 10. Each end is drawn on
            // its own, so the river may slant.
            const int low = toInt(std::floor(h() * RIVER_FROM)), high = toInt(std::floor(h() * RIVER_TO));
            from = {1, random_.rand(low, high)};
            to = {w(), random_.rand(low, high)};
        } else {
            const int low = toInt(std::floor(w() * RIVER_FROM)), high = toInt(std::floor(w() * RIVER_TO));
            from = {random_.rand(low, high), 1};
            to = {random_.rand(low, high), h()};
        }
        riverDir_ = isHorizontal ? "hori" : "verti";
        riverStart_ = from;
        bfd_.layout.set("river_dir", *riverDir_);
        // Routing both halves over the lake's start cell joins river and lake into one body of
        // water.
        if (lakeStart_) {
            append(waters_, pathBetween(from, *lakeStart_));
            append(waters_, pathBetween(*lakeStart_, to));
        } else {
            append(waters_, pathBetween(from, to));
        }
    }

    void layBranches() {
        // With w = 20 and h = 12 the upper bound is floor(6.4) = 6, so draws of 1, 2 and 3 all
        // give three branches and larger draws count as they are.
        const int drawn = random_.rand(1, toInt(std::floor((w() + h()) * BRANCHES_PER_SIDE)));
        const int count = std::max(MIN_BRANCHES, drawn);
        for (int branch = 0; branch < count; ++branch) {
            // The list grows with each branch, so a root may lie on an earlier branch. Starting
            // from a cell of the list keeps every branch connected to the main road.
            const Cell root = random_.pick(roads_);
            const int x = random_.rand(1, w());
            const int y = random_.rand(1, h());
            append(roads_, pathBetween(root, {x, y}));
        }
    }

    void clearForRoad(Cell cell) {
        // Cells that are already open keep their tile and use no draw. On a field without obstacle
        // tiles this makes painting roads change nothing, although the brushes are still drawn.
        if (bfd_.path[cell] == WALKABLE) return;
        write(cell, WALKABLE, landTile(), BattlefieldData::CLEARED);
    }

    void paintRoads() {
        for (const Cell cell : roads_) {
            clearForRoad(cell);
            for (const Cell offset : brushShape(random_.rand(ROAD_BRUSH_MIN, ROAD_BRUSH_MAX))) {
                // Clamping folds offsets beyond the border back onto it, for example column 0 onto
                // column 1, and keeps the indexing in clearForRoad() from throwing.
                clearForRoad(clamped(cell + offset));
            }
        }
    }

    // The coast lies on an edge where the river begins or ends. Without a river it is the top
    // edge, and no draw is spent on the side.
    void layCoast() {
        std::string_view side = COAST_SIDES[0];
        if (riverStart_) {
            const bool startsAtASide = riverStart_->x == 1 || riverStart_->x == w();
            side = COAST_SIDES[(startsAtASide ? random_.rand(3, 4) : random_.rand(1, 2)) - 1];
        }
        const std::optional<double> size = layout::number(bfd_.layout, "coast_size");
        const int strips = size ? toInt(*size) : random_.rand(1, 2);
        for (int strip = 1; strip <= strips; ++strip) {
            const bool isRow = side == "up" || side == "down";
            // Strips count inward from the chosen edge: for "down" with h = 10, strips 1 and 2 are
            // rows 10 and 9.
            const int line = side == "up" || side == "left" ? strip : (isRow ? h() : w()) - strip + 1;
            for (int along = 1; along <= (isRow ? w() : h()); ++along) {
                write(isRow ? Cell{along, line} : Cell{line, along}, BLOCKED, waterTile(), {});
            }
        }
    }

    void layCrossroad() {
        if (!layout::isSet(bfd_.layout, "crossroad") || !layout::isSet(bfd_.layout, "crossroad_tile")) return;
        const int tile = toInt(layout::number(bfd_.layout, "crossroad_tile").value_or(0));
        const int x = toInt(layout::number(bfd_.layout, "crossroad_x").value_or(std::floor(w() * 0.5)));
        const int y = toInt(layout::number(bfd_.layout, "crossroad_y").value_or(std::floor(h() * 0.5)));
        // The centre actually used goes back into the layout, defaults included and before the
        // clamping below, so later reads of these keys find it.
        bfd_.layout.set("crossroad_x", x);
        bfd_.layout.set("crossroad_y", y);
        // A centre beyond the reach of the arms puts none of them on the field; held there, it cannot overflow.
        const Cell centre{std::clamp(x, -CROSSROAD_REACH, w() + CROSSROAD_REACH),
                          std::clamp(y, -CROSSROAD_REACH, h() + CROSSROAD_REACH)};
        for (const Cell arm : CROSSROAD_ARMS) {
            const Cell cell = centre + arm;
            if (isInner(cell)) write(cell, WALKABLE, tile, CROSSROAD);
        }
    }

    void laySignpost() {
        if (!layout::isSet(bfd_.layout, "signpost") || !layout::isSet(bfd_.layout, "signpost_tile")) return;
        double x = layout::number(bfd_.layout, "signpost_x").value_or(0);
        double y = layout::number(bfd_.layout, "signpost_y").value_or(0);
        // With an anchor, signpost_x and signpost_y act as offsets from it; without one they are
        // the cell itself.
        if (const std::optional<std::string> anchor = layout::anchorOf(bfd_.layout, "signpost_anchor")) {
            x += layout::anchorValue(bfd_.layout, *anchor, 'x');
            y += layout::anchorValue(bfd_.layout, *anchor, 'y');
        }
        const Cell cell{toInt(x), toInt(y)};
        if (!isInner(cell)) return;
        bfd_.path[cell] = BLOCKED;
        if (layout::isSet(bfd_.layout, "crossroad_tile")) {
            terrain_[cell] = toInt(layout::number(bfd_.layout, "crossroad_tile").value_or(0));
        }
        objects_[cell] = toInt(layout::number(bfd_.layout, "signpost_tile").value_or(0));
    }

    void layDecorations() {
        if (!layout::isSet(bfd_.layout, "decorate")) return;
        // The numbering must have no gaps: if d1, d2 and d4 are on but d3 is not, the loop ends at
        // d3 and d4 is never laid.
        for (int i = 1; layout::isOn(bfd_.layout, "d" + std::to_string(i)); ++i) {
            const std::string key = "d" + std::to_string(i);
            const std::optional<double> givenX = layout::number(bfd_.layout, key + "_x");
            // Only a missing coordinate costs a draw, x before y. A decoration placed outside the
            // field is skipped without ending the list.
            const int x = givenX ? toInt(*givenX) : random_.rand(1, w());
            const std::optional<double> givenY = layout::number(bfd_.layout, key + "_y");
            const int y = givenY ? toInt(*givenY) : random_.rand(1, h());
            const Cell cell{x, y};
            if (!bfd_.path.contains(cell)) continue;
            bfd_.path[cell] = BLOCKED;
            objects_[cell] = toInt(layout::number(bfd_.layout, key).value_or(0));
        }
    }

    void flood(Cell cell) { write(cell, BLOCKED, waterTile(), BattlefieldData::CLEARED); }

    // Flooding blocks the cell and clears its object, so a crossroad, signpost or decoration under
    // the water disappears. Without lake or river the list is empty and nothing is drawn.
    void paintWater() {
        for (const Cell cell : waters_) {
            flood(cell);
            for (const Cell offset : brushShape(random_.rand(waterBrushMin_, waterBrushMax_))) {
                flood(clamped(cell + offset));
            }
        }
    }

    // The bridge crosses the river's direction from edge to edge and opens every cell of its path,
    // on land as well as on water.
    void layBridge() {
        Cell from, to;
        if (riverDir_ == "hori") {
            // For w = 20 this gives floor(1 + 5) = 6 and floor(20 - 5) = 15.
            const int low = toInt(std::floor(1 + w() * BRIDGE_MARGIN));
            const int high = toInt(std::floor(w() - w() * BRIDGE_MARGIN));
            from = {random_.rand(low, high), 1};
            to = {random_.rand(low, high), h()};
        } else {
            const int low = toInt(std::floor(1 + h() * BRIDGE_MARGIN));
            const int high = toInt(std::floor(h() - h() * BRIDGE_MARGIN));
            from = {1, random_.rand(low, high)};
            to = {w(), random_.rand(low, high)};
        }
        const int bridgeTile = point_.stage_terrain_bridge.value_or(0);
        for (const Cell cell : pathBetween(from, to)) {
            bfd_.path[cell] = WALKABLE;
            if (bfd_.isWater(cell)) {
                terrain_[cell] = bridgeTile;
                // The path starts and ends on the border, so some of these neighbours lie outside;
                // write() drops them where direct indexing would throw.
                for (const Cell side : BRIDGE_SIDES) write(cell + side, WALKABLE, bridgeTile, BattlefieldData::CLEARED);
            } else {
                terrain_[cell] = landTile();
            }
            objects_[cell] = BattlefieldData::CLEARED;
        }
    }

    BattlefieldData& bfd_;
    const MapPoint& point_;
    Random& random_;
    Grid<int>& terrain_;
    Grid<int>& objects_;

    CellPath roads_, waters_;
    int waterBrushMin_ = RIVER_BRUSH_MIN, waterBrushMax_ = RIVER_BRUSH_MAX;
    // Empty until the matching step has run; later steps read that as "no lake" or "no river".
    std::optional<Cell> lakeStart_, riverStart_;
    std::optional<std::string> riverDir_;
};

}  // namespace

Cell gridAnchor(int number, int w, int h) {
    if (number < 1 || number > 9) fail("there is no grid anchor {}", number);
    // The outer anchors stay one cell inside the border. For a field of 20 by 10, number 6 gives
    // column index 5 % 3 = 2 and row index 5 / 3 = 1, so the cell is 19,5.
    const std::array<int, 3> columns = {2, w / 2, w - 1}, rows = {2, h / 2, h - 1};
    return {columns[(number - 1) % 3], rows[(number - 1) / 3]};
}

const std::vector<Cell>& brushShape(int shape) {
    // Built once, on first use, and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::vector<Cell>> SHAPES = makeBrushShapes();
    if (shape < 1 || shape > static_cast<int>(SHAPES.size())) fail("there is no brush shape {}", shape);
    return SHAPES[shape - 1];
}

void layGround(BattlefieldData& bfd, const MapPoint& point, Random& random) {
    GroundLayer(bfd, point, random).lay();
}

}  // namespace gm
