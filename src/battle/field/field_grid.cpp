/*
 * Builds the ground of a battlefield from its data and draws later changes to it. buildGrid sizes
 * the tables of cells, lays borders and tiles row by row and starts the weather. cellGroup makes
 * the node of a cell when it is first asked for, and tiles, gears and effects are hung there. bfd
 * is the source for what is drawn: setMapTile writes the new tile into it and then lets showTile
 * read it back. clearGrid takes the nodes down and clears their entries.
 */
#include "battle/field/field_grid.h"

#include <cmath>

#include "base/error.h"
#include "common/text_utils.h"
#include "common/ui/aparticle.h"
#include "common/ui/mgr_tui.h"
#include "game/app.h"
#include "game/mgr_game.h"
#include "platform/display/shapes.h"
#include "platform/display/text.h"

namespace gm {
namespace {

constexpr int BORDER_CELLS = 5;
constexpr Size TILE_SPRITE_BOX = {120, 160};
constexpr Size EFFECT_BOX = {260, 260};
constexpr Color PATTERN_COLOR{0.75, 0.75, 0.75, 0.15};
constexpr double DEBUG_LABEL_SIZE = 10;
constexpr Color DEBUG_LABEL_COLOR{0.2, 0.2, 0.8};
/// What stands beside water, or beside every edge of a field without obstacles: a frame that shows nearly nothing.
constexpr std::string_view BARE_BORDER = "bf_t_x";
constexpr double BURST_PARTICLES = 16;

/// A layout switch that needs a value: a number above 0, true or a text.
bool isSet(const Value& value) {
    if (value.isBool()) return value.asBool();
    if (value.isNumber()) return value.asNumber() > 0;
    return value.isText() && !value.asText().empty();
}

// Rounds down, also below zero: 2.7 gives 2 and -0.5 gives -1, where a plain cast would give 0. A
// value without a number gives nothing, which callers replace or skip.
std::optional<int> wholeOf(const Value& value) {
    const std::optional<double> number = value.toNumber();
    if (!number) return std::nullopt;
    return static_cast<int>(std::floor(*number));
}

}  // namespace

void playEffect(App& app, Group& parent, const Effect& effect, Size box) {
    const AnimatedSpritePtr sprite = app.asprite.newSprite(app.mgr_game.commonSpriteData, box.width, box.height);
    if (!sprite || !sprite->setAnimation(effect.animation)) {
        // Callers may wait for onDone to go on, so a missing animation still has to report that it
        // is over.
        if (effect.onDone) effect.onDone();
        return;
    }
    sprite->moveTo(effect.offset);
    sprite->rotation = effect.rotation;
    if (effect.toBack) {
        parent.insert(0, sprite);
    } else {
        parent.insert(sprite);
    }
    // The callback is handed to the sprite itself; a strong pointer in it would let the sprite
    // keep itself alive. onDone is captured apart from it and runs even when the sprite is already
    // gone.
    std::weak_ptr<AnimatedSprite> weak = sprite;
    sprite->play(1, [weak, onDone = effect.onDone] {
        if (const AnimatedSpritePtr played = weak.lock()) {
            played->stop();
            played->removeSelf();
        }
        if (onDone) onDone();
    });
}

FieldGrid::FieldGrid(App& app, BattlefieldData data) : bfd(std::move(data)), app_(app) {
    // The order of these calls is the order of drawing, from the ground at the bottom to topLayer
    // above everything. Moving a line changes what covers what.
    groundPlane_ = add<GroundPicture>();
    terrainPlane_ = add<Group>();
    markPlane = add<Group>();
    cursorPlane_ = add<Group>();
    rowPlane_ = add<Group>();
    weatherPlane_ = add<Group>();
    textPlane_ = add<Group>();
    topLayer = add<Group>();
}

Point FieldGrid::cellCentre(Cell cell) const {
    // Cells count from 1, so half a cell is taken off: with an itemWidth of 80, column 3 spans 160
    // to 240 and its centre is 200. Column 0 gives -40, which is how border cells get their
    // places.
    return {bfd.itemWidth * (cell.x - 0.5), bfd.itemHeight * (cell.y - 0.5)};
}

Cell FieldGrid::cellAt(Point onScreen) const {
    const Point local = contentToLocal(onScreen);
    // The inverse of cellCentre: with a width of 80, x = 200 gives 2.5, rounded down to 2, plus 1
    // is column 3. A point left of the field, at -100, gives -1 and is clamped to 1.
    const int x = static_cast<int>(std::floor(local.x / bfd.itemWidth)) + 1;
    const int y = static_cast<int>(std::floor(local.y / bfd.itemHeight)) + 1;
    // The inner max keeps the upper bound from falling below the lower one on an empty field, for
    // which std::clamp is undefined.
    return {std::clamp(x, 1, std::max(1, bfd.w)), std::clamp(y, 1, std::max(1, bfd.h))};
}

CellGroup& FieldGrid::cellGroup(int layer, Cell cell) {
    if (layer != TERRAIN_LAYER && layer != OBJECT_LAYER) fail("there is no cell layer {}", layer);
    auto& cells = cells_[layer - 1];
    if (!cells.contains(cell)) fail("the cell {},{} lies outside the field", cell.x, cell.y);
    // A reference into the table, so that the group made below is stored there and found by the
    // next call.
    std::shared_ptr<CellGroup>& group = cells[cell];
    if (!group) {
        group = std::make_shared<CellGroup>();
        group->moveTo(cellCentre(cell));
        if (layer == TERRAIN_LAYER) {
            groundPlane_->insert(group);
            groundPlane_->invalidate();
            group->sprites = terrainPlane_->add<Group>();
            group->sprites->moveTo(cellCentre(cell));
        } else {
            // Objects go into their row's group, which is why rows_ must be filled before the
            // first object cell is asked for.
            rowGroup(cell.y).insert(group);
        }
    }
    return *group;
}

// The lookup that neither creates nor throws: a wrong layer, a cell outside and a cell without a
// group all give null.
CellGroup* FieldGrid::findCellGroup(int layer, Cell cell) const {
    if (layer != TERRAIN_LAYER && layer != OBJECT_LAYER) return nullptr;
    const auto& cells = cells_[layer - 1];
    return cells.contains(cell) ? cells[cell].get() : nullptr;
}

AnimatedSprite& FieldGrid::showCellSprite(int layer, Cell cell) {
    CellGroup& group = cellGroup(layer, cell);
    if (!group.spr) {
        group.spr =
            app_.asprite.newSprite(app_.mgr_game.commonSpriteData, TILE_SPRITE_BOX.width, TILE_SPRITE_BOX.height);
        group.insert(group.spr);
    }
    group.spr->isVisible = true;
    return *group.spr;
}

bool FieldGrid::isObstcal(Cell cell) const {
    if (!isSet(bfd.layout["decorate"])) return false;
    for (int i = 1;; ++i) {
        const std::string key = fmt::format("d{}", i);
        const Value& decoration = bfd.layout[key];
        // Decorations are numbered without gaps: the first number that is absent or false ends the
        // search, so with d1 and d3 but no d2, d3 is not looked at. One that lacks a coordinate is
        // merely passed over.
        if (decoration.isAbsent() || decoration == Value(false)) return false;
        const std::optional<int> x = wholeOf(bfd.layout[key + "_x"]), y = wholeOf(bfd.layout[key + "_y"]);
        if (x && y && Cell{*x, *y} == cell) return true;
    }
}

void FieldGrid::setMapTile(int layer, Cell cell, int tileId, bool blocked) {
    if (!contains(cell)) fail("the cell {},{} lies outside the field", cell.x, cell.y);
    Grid<int>& tiles = bfd.layer(layer);
    // The path holds 0 for a blocked cell and 1 for an open one. It is written before the redraw,
    // because showPattern asks whether the cell can be walked on.
    bfd.path[cell] = blocked ? 0 : 1;
    tiles[cell] = tileId;
    showTile(layer, cell);
    if (layer == TERRAIN_LAYER) showPattern(cell);
}

void FieldGrid::addEffect(Cell cell, const Effect& effect) {
    if (!contains(cell)) return;
    // The effect hangs in the object layer's group, so it is drawn with its row and later rows
    // cover it. With toBack it lies behind the cell's own object.
    playEffect(app_, cellGroup(OBJECT_LAYER, cell), effect, EFFECT_BOX);
}

void FieldGrid::startParticle(const std::string& type, Cell cell, std::function<void()> onDone) {
    burst(type, cellCentre(cell), BURST_PARTICLES, std::move(onDone));
}

void FieldGrid::burst(const std::string& type, Point at, std::optional<double> count, std::function<void()> onDone) {
    ParticleEmitters& emitters = app_.aparticle;
    const std::string name = emitters.newOneShotEmitter(lifetime(), type, at.x, at.y, count,
                                                        [onDone = std::move(onDone)](const std::string&) {
                                                            if (onDone) onDone();
                                                        });
    // The emitter is made by the manager and known by its name; it is drawn only once it hangs in
    // a plane of the field.
    if (const EmitterPtr emitter = emitters.getEmitter(name)) topLayer->insert(emitter);
}

void FieldGrid::buildGrid() {
    // The tables come first: cellGroup refuses a cell that its table does not contain, rowGroup a
    // row that is not there yet, and showPattern needs both patterns_ and patternPlane_.
    for (auto& cells : cells_) cells = Grid<std::shared_ptr<CellGroup>>(bfd.w, bfd.h);
    patterns_ = Grid<NodePtr>(bfd.w, bfd.h);
    rows_.clear();
    patternPlane_ = std::make_shared<Group>();
    for (int y = 1; y <= bfd.h; ++y) rows_.push_back(rowPlane_->add<Group>());

    // The border's objects are drawn first, column by column, so that a seed always picks the same ones.
    const std::vector<BorderSide> sides = borderSides();
    std::vector<std::vector<std::string>> objects(sides.size());
    for (std::size_t side = 0; side < sides.size(); ++side) {
        for (int y = 1; y <= bfd.h; ++y) {
            for (int k = 1; k <= BORDER_CELLS; ++k) objects[side].push_back(borderObject({sides[side].column, y}));
        }
    }

    // Tiles overlap their neighbours to the left and above, so the ground is laid row by row, left to right.
    for (int y = 1; y <= bfd.h; ++y) {
        if (bfd.w > 1) buildBorder(sides.front(), y, objects.front());
        for (int x = 1; x <= bfd.w; ++x) buildCell(TERRAIN_LAYER, {x, y});
        buildBorder(sides.back(), y, objects.back());
        for (int x = 1; x <= bfd.w; ++x) buildCell(OBJECT_LAYER, {x, y});
    }
    // Put in only after the last tile, so that the checkerboard lies over the whole ground,
    // although its rectangles were made cell by cell.
    groundPlane_->insert(patternPlane_);
    groundPlane_->invalidate();
    startWeather();
}

std::vector<FieldGrid::BorderSide> FieldGrid::borderSides() const {
    // A field one column wide has a single edge column, which gets only the border on its right;
    // buildGrid leaves out the left one by the same test.
    if (bfd.w <= 1) return {{bfd.w, 1}};
    return {{1, -1}, {bfd.w, 1}};
}

std::string FieldGrid::borderObject(Cell edge) {
    // No random number is used up here, so the number of draws depends on which edge cells are
    // water.
    if (bfd.terrain_obstacle.empty() || isWater(edge)) return std::string(BARE_BORDER);
    const int tileId = app_.random.pick(bfd.terrain_obstacle);
    return bfd.tile(tileId).img;
}

void FieldGrid::buildBorder(BorderSide side, int y, const std::vector<std::string>& objects) {
    const Cell edge{side.column, y};
    // The ground outside repeats the tile of the edge cell, so that the field seems to run on.
    const std::string& tile = bfd.tile(bfd.layer(TERRAIN_LAYER)[edge]).img;
    // The left border is laid from the outside in, the right one from the inside out.
    for (int step = 1; step <= BORDER_CELLS; ++step) {
        // With five border cells, the left side takes k = 5, 4, 3, 2, 1 and the right side 1 to 5;
        // both therefore go from left to right on the screen, as the overlap of the tiles demands.
        const int k = side.direction < 0 ? BORDER_CELLS + 1 - step : step;
        const Point at = cellCentre({edge.x + k * side.direction, y});
        if (ItemSpritePtr ground = app_.mgr_game.newSheetSprite(tile)) {
            ground->moveTo(at);
            groundPlane_->insert(ground);
            borders_.push_back(ground);
        }
        // The list holds five entries for each row, nearest to the field first: row 2 with k = 3
        // is entry 1 * 5 + 2 = 7.
        const std::string& object = objects[(y - 1) * BORDER_CELLS + (k - 1)];
        if (ItemSpritePtr standing = app_.mgr_game.newSheetSprite(object)) {
            standing->moveTo(at);
            // At the back of its row, so that whatever else stands in the row is drawn over it.
            rowGroup(y).insert(0, standing);
            borders_.push_back(standing);
        }
    }
}

void FieldGrid::buildCell(int layer, Cell cell) {
    cellGroup(layer, cell);
    showTile(layer, cell);
    if (layer != TERRAIN_LAYER) return;
    showPattern(cell);
    if (app_.cst.DEBUG_MODE) {
        auto label = textPlane_->add<Text>(fmt::format("{},{} {}", cell.x, cell.y, bfd.path[cell]),
                                           TextStyle{.font = app_.mgr_tui.font(), .size = DEBUG_LABEL_SIZE});
        label->fill = DEBUG_LABEL_COLOR;
        label->moveTo(cellCentre(cell));
    }
}

void FieldGrid::showTile(int layer, Cell cell) {
    CellGroup& group = cellGroup(layer, cell);
    // The tile is part of the ground's still picture, which has to be told that its content
    // changes.
    if (layer == TERRAIN_LAYER) groundPlane_->invalidate();
    const int tileId = bfd.layer(layer).valueOr(cell, BattlefieldData::NO_OBJECT);
    if (tileId <= BattlefieldData::NO_OBJECT) {
        // A cell whose object was cleared shows none; what an animated tile plays stays, as it does for a still one.
        if (group.img) group.img->removeSelf(), group.img.reset();
        return;
    }
    const Tile& tile = bfd.tile(tileId);
    if (!tile.spr.empty()) {
        AnimatedSprite& sprite = showCellSprite(layer, cell);
        if (sprite.setAnimation(tile.spr) || !sprite.isPlaying()) sprite.play(AnimatedSprite::FOREVER);
        return;
    }
    // The old image goes first, or it would stay on the screen beside the new one. When the sheet
    // lacks the new frame, the cell is left without a still image.
    if (group.img) group.img->removeSelf(), group.img.reset();
    if (ItemSpritePtr still = app_.mgr_game.newSheetSprite(tile.img)) {
        group.img = still;
        // At the bottom of the group, so that a gear's sprite or an effect already in the cell
        // stays visible over the tile.
        group.insert(0, still);
    }
}

void FieldGrid::showPattern(Cell cell) {
    groundPlane_->invalidate();
    NodePtr& pattern = patterns_[cell];
    // Marks cells whose column and row add up to an even number: 1,1 and 2,2 and 1,3, but not 1,2.
    // A blocked cell gets no mark, whatever its sum.
    const bool isShown = (cell.x + cell.y) % 2 == 0 && bfd.isWalkable(cell);
    if (!isShown) {
        if (pattern) pattern->removeSelf(), pattern.reset();
        return;
    }
    // A second translucent rectangle over the first would make the cell look stronger than its
    // neighbours.
    if (pattern) return;
    pattern = std::make_shared<Rect>(Size{bfd.itemWidth, bfd.itemHeight}, PATTERN_COLOR);
    pattern->moveTo(cellCentre(cell));
    patternPlane_->insert(pattern);
}

Group& FieldGrid::rowGroup(int row) {
    // Rows count from 1, their vector from 0. Before buildGrid there are no rows, so every number
    // is refused.
    if (row < 1 || row > std::ssize(rows_)) fail("the field has no row {}", row);
    return *rows_[row - 1];
}

void FieldGrid::startWeather() {
    const Record& layout = bfd.layout;
    if (!isSet(layout["particle"])) return;
    const std::string type = toLower(layout["particle"].toText());
    // Without coordinates the weather starts from the cell 1,1; the offsets below then shift it in
    // display units, not in cells.
    const Cell cell{wholeOf(layout["particle_x"]).value_or(1), wholeOf(layout["particle_y"]).value_or(1)};
    const Point at = cellCentre(cell);
    const double power = layout["particle_power"].toNumber().value_or(1);
    ParticleEmitters& emitters = app_.aparticle;
    // The layout's power scales the rate: 2 gives 12 particles a second, a missing one counts as 1
    // and gives 6.
    const std::string name =
        emitters.newEmitter(type, at.x + layout["particle_offx"].toNumber().value_or(0),
                            at.y + layout["particle_offy"].toNumber().value_or(0), power * WEATHER_RATE);
    weather_ = emitters.getEmitter(name);
    if (weather_) weatherPlane_->insert(weather_);
}

void FieldGrid::clearGrid() {
    for (auto border = borders_.rbegin(); border != borders_.rend(); ++border) (*border)->removeSelf();
    borders_.clear();
    for (int layer = OBJECT_LAYER; layer >= TERRAIN_LAYER; --layer) {
        auto& cells = cells_[layer - 1];
        for (int x = cells.w(); x >= 1; --x) {
            for (int y = cells.h(); y >= 1; --y) {
                std::shared_ptr<CellGroup>& group = cells[{x, y}];
                if (!group) continue;
                if (group->img) group->img->removeSelf();
                if (group->spr) group->spr->stop(), group->spr->removeSelf();
                if (group->sprites) group->sprites->removeSelf();
                group->removeSelf();
                // Clearing the entry as well makes findCellGroup answer null, and cellGroup make a
                // new group instead of returning one that is off the screen.
                group.reset();
            }
        }
    }
    for (int x = 1; x <= patterns_.w(); ++x) {
        for (int y = 1; y <= patterns_.h(); ++y) {
            if (NodePtr& pattern = patterns_[{x, y}]) pattern->removeSelf(), pattern.reset();
        }
    }
    if (weather_) weather_->removeSelf(), weather_.reset();
    groundPlane_->invalidate();
}

}  // namespace gm
