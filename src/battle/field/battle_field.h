// The field of one battle or stage visit: the ground, everybody on it, the camera and the player's touches.
#pragma once

#include "battle/field/cell_marks.h"
#include "battle/field/events.h"
#include "battle/field/field_gears.h"
#include "battle/field/field_grid.h"
#include "battle/field/field_units.h"
#include "battle/rules/board.h"
#include "battle/rules/formation.h"

namespace gm {

class TuiObject;
using TuiPtr = std::shared_ptr<TuiObject>;

/// What a touch on a selectable cell does.
enum class TouchStyle { Focus, Aim };
/// How far the camera goes to bring cells into view: the least way, or until they stand in the middle.
enum class CameraMove { Least, Centre };

/// The sum of its parts, each of which documents its own operations. Its host drives rounds and turns; removing the
/// field from the display clears it.
class BattleField : public FieldGrid, public FieldUnits, public CellMarks, public FieldGears {
public:
    BattleField(App& app, BattlefieldData data, BattleFieldSink sink, TuiObject* tuiScene);
    ~BattleField() override;

    /// Set by a host in which units act. While either holds, no unit starts or ends a response.
    std::function<bool()> isScriptRunning = [] { return false; };
    std::function<bool()> isAdjusting = [] { return false; };

    BattleScripts<Names> script;  ///< As command lines, from init on.
    double enemy_weaken = 1;      ///< The strength factor of enemies made from now on.
    AwardTable awardItems;        ///< Drops and script awards so far.

    App& app() const { return app_; }
    /// Draws the ground, then places the enemies, the squad and the NPCs.
    void init();
    void enterFrame();
    void clear();
    /// Ends the fight for good: from now on no unit acts, is hurt or dies. Camera and labels go on.
    void endBattle();
    bool isOver() const { return isOver_; }
    /// Hands the event to the host and returns its reply; false without a host.
    bool battleEvent(const BattleFieldEvent& event);

    // Joining. A unit that finds no free cell stays away, and null is returned. An unknown career throws.

    UnitPtr placePlayer(RoleData hero);
    UnitPtr createAlly(std::string_view careerId, Side side, int level, Cell cell, bool manual = false);
    /// A coordinate that is left out is drawn. An exact cell is taken whatever it holds, and throws outside the grid.
    UnitPtr createEnemy(std::string_view careerId, std::optional<int> cellX, std::optional<int> cellY,
                        bool exact = false);
    UnitPtr createEnemy(RoleData enemy, std::optional<int> cellX, std::optional<int> cellY, bool exact = false);
    /// Applies the auto-battle switch to the player's units; with `restart` the acting one starts on it at once.
    void resetAuto(bool restart = false);

    // Cells

    Board board() const;
    bool hasNpc(Cell cell) const;
    bool isBlock(Cell cell, bool ignoreUnits = false) const;
    std::optional<CellPath> createPath(Cell start, Cell goal) const { return board().createPath(start, goal); }
    /// Replaces the arrows by those of the path, which a unit in PS_S_MOVE then walks.
    void createMovePath(Cell start, Cell goal);
    bool isAvailabledPos(Cell cell) const;
    /// A free cell without a gear, at or near the one wanted, from which the first unit can be reached.
    std::optional<Cell> getAvailabledPos(Cell wanted) const;
    std::optional<BattleArray> getBattleArray() const;

    // Camera, focus and touch

    void cameraTo(Cell cell);
    /// Moves camera and cursor, and with the host's leave focuses the unit there. False before init.
    bool focusTo(Cell cell);
    void focusObj(const UnitPtr& unit);
    /// Aims at the cell, and brings it into view with the unit whose turn it is.
    void aim(Cell cell);
    /// Moves the camera the least way that shows the cells of each list together with those of the lists before it,
    /// as far as they fit between the bars. The first list that does not fit is centred as well as the ones before
    /// it allow. Judged by where the camera is going, so that it may follow a move that has only begun.
    void bringIntoView(const std::vector<std::vector<Cell>>& byPriority, CameraMove move = CameraMove::Least);
    void cancelAim() { aimPos_.reset(); }
    std::optional<Cell> aimPos() const { return aimPos_; }
    /// Cells to aim at are marked apart from cells to walk to.
    void setTouchStyle(TouchStyle style);
    void lock() { isLock = true; }
    void unlock() { isLock = isLockUnselected = false; }
    void lockUnselected() { isLockUnselected = true; }
    bool isLock = false;  ///< Touches are ignored.
    bool isLockUnselected = false;

    // Presentation

    /// Dims the field for a moment, except whoever stands on those cells.
    void spotlight(std::vector<Cell> cells);
    /// Restores the drawing order, row by row.
    void sortLayer();
    /// A text that pops up at a display position and drifts right (1) or left (-1).
    void throwLabel(const std::string& text, Point at, Color color, int direction);
    void showTalk(const UnitPtr& unit, std::string_view langKey);
    void showTalkByStr(const UnitPtr& unit, const std::string& text);
    void hideTalk();

    // Awards

    bool allowItemUse() const { return bfd.allow_item_use; }
    /// Grants the fixed awards and the drops, silently. Returns what the purse and the bag really took.
    AwardTable gainAward();

private:
    struct Parts;

    /// Nothing when no cell is free for it.
    UnitPtr addStageEnemy(int number, bool exact);
    /// Counts the unit, which sets its speed tie-break and its sid, and lets it enter the battle.
    UnitPtr newUnit(RoleData roleData, Side side, double weakenConst = 1);
    std::string sidFor(Side side) const;
    /// Puts it on the cell and into the lists and the threat chains.
    void place(const UnitPtr& unit, Cell cell);
    void placeNpcs();
    std::vector<Cell> npcCells() const;
    NodePtr npcNodeAt(Cell cell) const;
    /// Adds what entered the purse or the bag to the table.
    void grant(const ItemKey& key, int amount, AwardTable& granted);

    void easeCamera();
    /// Focuses the cell as focusTo does, but leaves the camera where it is.
    void markFocus(Cell cell);
    /// Where the camera is going: the field's position once it has eased there.
    Point cameraGoal() const;
    /// What the cells cover on the screen with the field at that position.
    Box screenBoxOf(const std::vector<Cell>& cells, Point fieldAt) const;
    /// The part of the screen that the scene's bars leave open, in content units.
    Box openView() const;
    bool isFocusedUnitJumping() const;
    void onFieldTouch(const TouchEvent& touch);
    void fadeSpotlight();
    void advanceLabels();
    std::size_t indexOf(const Node& child) const;
    void onRemoved() override { clear(); }

    BattleFieldSink sink_;
    TuiPtr tuiScene_;
    std::unique_ptr<Parts> parts_;
    std::optional<Cell> aimPos_;
    TouchStyle touchStyle_ = TouchStyle::Focus;
    int unitsMade_ = 0;
    int heroesPlaced_ = 0;
    bool inited_ = false, cleared_ = false, isOver_ = false;
};
using BattleFieldPtr = std::shared_ptr<BattleField>;

}  // namespace gm
