// The ground of a battlefield: its tiles, its borders and the planes in which everything on it is drawn.
#pragma once

#include "battle/field/ground_picture.h"
#include "battle/rules/battlefield_data.h"
#include "common/ui/asprite.h"

namespace gm {

struct App;

/// A one-shot animation of the common sprite data.
struct Effect {
    std::string animation;
    Point offset;
    bool toBack = false;
    double rotation = 0;
    std::function<void()> onDone;  ///< Called at once when the animation does not exist.
};

/// Plays the effect in the group and then removes it.
void playEffect(App& app, Group& parent, const Effect& effect, Size box);

/// One cell of one layer, centred on the cell. On the ground layer it lies in the still picture of the ground, and
/// what moves there is drawn just above it, in `sprites`.
class CellGroup : public Group {
public:
    ImagePtr img;           ///< A still tile.
    AnimatedSpritePtr spr;  ///< An animated tile or a gear.
    GroupPtr sprites;       ///< On the ground, what holds `spr`; elsewhere the group itself does.
};

/// Its origin is the top-left corner of the cell 1,1.
class FieldGrid : public Group {
public:
    FieldGrid(App& app, BattlefieldData data);

    /// Looping particles over a field: so many a second for each unit of the layout's power.
    static constexpr double WEATHER_RATE = 6;

    BattlefieldData bfd;  ///< Kept up to date as tiles change, chests are found and enemies join.
    GroupPtr markPlane;   ///< Over the ground and under everything that stands on it: selections and arrows.
    GroupPtr topLayer;    ///< Above everything: particles and projectiles.

    bool contains(Cell cell) const { return bfd.path.contains(cell); }
    /// The display position of a cell, also of one outside the grid.
    Point cellCentre(Cell cell) const;
    /// The cell under a point of the screen, or the nearest.
    Cell cellAt(Point onScreen) const;
    /// Throws for a cell outside the grid, and for a layer that does not exist.
    CellGroup& cellGroup(int layer, Cell cell);
    /// Null where there is none, also before the grid is built.
    CellGroup* findCellGroup(int layer, Cell cell) const;
    /// The cell's animated sprite, made if need be and shown.
    AnimatedSprite& showCellSprite(int layer, Cell cell);

    bool isWater(Cell cell) const { return bfd.isWater(cell); }
    /// Whether a decoration was put on that cell by hand.
    bool isObstcal(Cell cell) const;
    /// Throws, changing nothing, for a cell outside the grid.
    void setMapTile(int layer, Cell cell, int tileId, bool blocked);

    /// Nothing for a cell outside the grid.
    void addEffect(Cell cell, const Effect& effect);
    void startParticle(const std::string& type, Cell cell, std::function<void()> onDone = {});
    /// A one-shot emitter in the top layer; without a count, of the usual size.
    void burst(const std::string& type, Point at, std::optional<double> count = {}, std::function<void()> onDone = {});

protected:
    /// Draws the ground, its borders and the objects on it, and starts the weather.
    void buildGrid();
    /// Takes all of that off the screen.
    void clearGrid();
    /// Where whoever stands in that row is drawn: in front of the row's objects, behind the next row's.
    Group& rowGroup(int row);

    App& app_;
    GroupPtr cursorPlane_;  ///< On the ground, under the rows.
    GroupPtr rowPlane_;
    GroupPtr weatherPlane_;  ///< Above the rows and below what is read: drifting leaves and the like.
    GroupPtr textPlane_;     ///< Above the rows: labels and speech.

private:
    /// The column of an edge and the way out of the field from it.
    struct BorderSide {
        int column = 1, direction = 1;
    };

    std::vector<BorderSide> borderSides() const;
    /// The frame that stands on a border cell beside that edge; one that the sheet lacks draws nothing.
    std::string borderObject(Cell edge);
    void buildBorder(BorderSide side, int row, const std::vector<std::string>& objects);
    void buildCell(int layer, Cell cell);
    /// Shows what the data holds for the cell; a tile that the set or the sheet lacks draws nothing.
    void showTile(int layer, Cell cell);
    /// The checkerboard, on every other walkable cell.
    void showPattern(Cell cell);
    void startWeather();

    std::shared_ptr<GroundPicture> groundPlane_;
    GroupPtr patternPlane_;  ///< Within the ground's picture, above its tiles.
    GroupPtr terrainPlane_;  ///< What moves on the ground.
    std::vector<GroupPtr> rows_;
    std::array<Grid<std::shared_ptr<CellGroup>>, 2> cells_;  ///< Every cell of the grid, once it is built.
    Grid<NodePtr> patterns_;
    std::vector<NodePtr> borders_;
    NodePtr weather_;
};

}  // namespace gm
