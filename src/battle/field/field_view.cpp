// What the player sees of a battlefield beyond its ground: camera, focus, touches, spotlight, labels and speech.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/clock.h"
#include "base/random.h"
#include "battle/field/battle_field.h"
#include "battle/field/field_parts.h"
#include "battle/unit/obj_role.h"
#include "common/mgr_lang.h"
#include "common/ui/mgr_tui.h"
#include "game/app.h"
#include "platform/display/display.h"
#include "platform/display/text.h"
#include "platform/platform.h"

namespace gm {
namespace {

/// The share of the way to its target that the camera goes each frame, and the gap that it then jumps.
constexpr double CAMERA_EASE = 0.15;
constexpr double CAMERA_SNAP = 1;

constexpr double SPOTLIGHT_ALPHA = 0.666;
constexpr double SPOTLIGHT_HOLD = 1000;
// Taken off once per fadeSpotlight call, not per millisecond: from 0.666, 133 calls leave about
// 0.001 and the 134th ends the fade.
constexpr double SPOTLIGHT_FADE = 0.005;

constexpr double LABEL_FONT_SIZE = 13;
constexpr Size LABEL_BOX = {100, 30};
constexpr Color LABEL_SHADOW{0, 0, 0, 0.85};
constexpr double LABEL_START_SCALE = 0.1, LABEL_END_SCALE = 1.25;
/// How long a label stays opaque once it has landed.
constexpr double LABEL_OPAQUE_TIME = 800;

constexpr double TALK_FONT_SIZE = 14;
constexpr double TALK_WIDTH = 200;
constexpr double TALK_DEFAULT_HEIGHT = 30;

/// The bars and panels of the battle scene, above and below the field, which hide what lies under them.
constexpr std::array<std::string_view, 4> TOP_PANELS = {"pnlTopBar", "pnlActionList", "pnlInner", "pnlPortrait"};
constexpr std::string_view BOTTOM_BAR = "pnlBottom";

/// The shift along one axis that shows each box inside the view together with the boxes before it. The first box
/// that cannot be shown so is centred as far as the ones before it allow; when all can, the last one is centred or
/// the camera moves the least, as asked.
double shiftShowing(const std::vector<Box>& boxes, const Box& view, double Box::*start, double Box::*length,
                    CameraMove move) {
    // The member pointers let one routine serve both axes. For a view from 0 to 100 and a box from
    // 90 to 120, least becomes -90 and most becomes -20; a wanted shift of 0 is clamped to -20,
    // which puts the box at 70 to 100.
    const double viewFrom = view.*start, viewTo = view.*start + view.*length;
    double least = -INFINITY, most = INFINITY, wanted = 0;
    if (move == CameraMove::Centre && !boxes.empty()) {
        const Box& last = boxes.back();
        wanted = (viewFrom + viewTo) / 2 - (last.*start + last.*start + last.*length) / 2;
    }
    for (const Box& box : boxes) {
        const double from = box.*start, to = box.*start + box.*length;
        // A box is inside the view for shifts from viewFrom - from up to viewTo - to. Intersecting
        // that range with the one so far keeps the earlier boxes visible as well.
        const double nextLeast = std::max(least, viewFrom - from), nextMost = std::min(most, viewTo - to);
        if (nextLeast > nextMost) {
            // least and most still hold the limits of the earlier boxes here, so the clamp below
            // bounds this centring. If the very first box is too long, they are still infinite and
            // it is centred exactly.
            wanted = (viewFrom + viewTo) / 2 - (from + to) / 2;
            break;
        }
        least = nextLeast, most = nextMost;
    }
    // The clamp needs least <= most. That holds because the loop stores a new pair only after
    // checking it.
    return std::clamp(wanted, least, most);
}

}  // namespace

// Camera, focus and touch

void BattleField::cameraTo(Cell cell) {
    // Sets only the targets; easeCamera does the moving. Cells count from 1, so cell.x - 0.5 is
    // the middle of a column: with cells 40 wide, column 3 gives a wanted x of -100. The outer max
    // and min then bound that value by the field's size and the layer's offset.
    const double cellW = bfd.itemWidth * xScale, cellH = bfd.itemHeight * yScale;
    const Point layer = parent() ? parent()->position() : Point{};
    const Size content = app_.display.contentSize();
    const double centreX = content.width / 2, quarterY = content.height / 4;
    Parts& parts = *parts_;
    parts.focusX = std::max(-cellW * bfd.w + layer.x - centreX, std::min(centreX - layer.x, -cellW * (cell.x - 0.5)));
    parts.focusY = std::max(-cellH * bfd.h - layer.y - quarterY, std::min(layer.y + quarterY, -cellH * (cell.y - 0.5)));
}

void BattleField::easeCamera() {
    Parts& parts = *parts_;
    // Each axis eases on its own and is left alone while it has no target. A gap of 100 shrinks to
    // 85, then 72.25, and so on; after 29 calls it is within CAMERA_SNAP, so the position lands
    // exactly on the target and the target is dropped. Without the snap the approach would go on
    // in ever smaller steps.
    const auto ease = [](double& position, std::optional<double>& target) {
        if (!target) return;
        position += (*target - position) * CAMERA_EASE;
        if (std::abs(*target - position) <= CAMERA_SNAP) position = *target, target.reset();
    };
    ease(x, parts.focusX);
    ease(y, parts.focusY);
}

bool BattleField::focusTo(Cell cell) {
    // Before init this reports false, and neither the camera nor the cursor is touched.
    if (!inited_) return false;
    cameraTo(cell);
    markFocus(cell);
    return true;
}

void BattleField::markFocus(Cell cell) {
    // The event's answer decides whether the unit on the cell takes the focus. On false, or on a
    // cell without a unit, the old focus and selection stay, but the cursor moves all the same.
    // The old focus is cleared before the new unit gets it, so that the clearing can't undo it.
    if (battleEvent(field_event::FocusTo{cell})) {
        if (const UnitPtr unit = getRoleByPos(cell)) {
            clearAllFocusedState();
            clearSelection();
            unit->focused();
            battleEvent(field_event::RoleFocused{unit});
        }
    }
    parts_->cursor->moveTo(cellCentre(cell));
    parts_->cursor->isVisible = true;
}

void BattleField::focusObj(const UnitPtr& unit) {
    // A null unit or one that stands off the field is ignored.
    if (unit && contains(unit->pos)) focusTo(unit->pos);
}

void BattleField::bringIntoView(const std::vector<std::vector<Cell>>& byPriority, CameraMove move) {
    if (!inited_ || !parent()) return;
    // Measured from where the camera will come to rest, not from where it is in mid-ease. A second
    // call during a move therefore corrects the goal instead of adding a shift computed from a
    // passing position.
    const Point goal = cameraGoal();
    const Box view = openView();
    std::vector<Box> boxes;  // Each list's cells with those of the lists before it.
    std::vector<Cell> shown;
    for (const std::vector<Cell>& cells : byPriority) {
        shown.insert(shown.end(), cells.begin(), cells.end());
        // The boxes grow: lists {A} and {B} give the box of A, then the box of A and B together.
        // Leading empty lists are skipped, since screenBoxOf would give them an empty box at the
        // origin, which would count as something to show.
        if (!shown.empty()) boxes.push_back(screenBoxOf(shown, goal));
    }
    const double shiftX = shiftShowing(boxes, view, &Box::x, &Box::width, move);
    const double shiftY = shiftShowing(boxes, view, &Box::y, &Box::height, move);
    if (shiftX == 0 && shiftY == 0) return;
    // The shift is measured on the screen; the field moves in the coordinates of the layer that holds it.
    const Point origin = parent()->localToContent(goal);
    const Point moved = parent()->contentToLocal({origin.x + shiftX, origin.y + shiftY});
    Parts& parts = *parts_;
    // An axis that needs no shift keeps the target it has, or stays without one, so a running ease
    // on it goes on undisturbed.
    if (shiftX != 0) parts.focusX = moved.x;
    if (shiftY != 0) parts.focusY = moved.y;
}

Point BattleField::cameraGoal() const {
    // An axis without a target is at rest, so its present position is its goal.
    return {parts_->focusX.value_or(x), parts_->focusY.value_or(y)};
}

Box BattleField::screenBoxOf(const std::vector<Cell>& cells, Point fieldAt) const {
    // Converts a point of the field as if the field stood at fieldAt. The scale is applied by hand
    // and the conversion starts from the parent, because the field itself may still be on its way
    // there.
    const auto onScreen = [&](Point local) {
        return parent()->localToContent({fieldAt.x + local.x * xScale, fieldAt.y + local.y * yScale});
    };
    std::optional<Box> around;
    for (const Cell cell : cells) {
        const Point centre = cellCentre(cell);
        const Point from = onScreen({centre.x - bfd.itemWidth / 2, centre.y - bfd.itemHeight / 2});
        const Point to = onScreen({centre.x + bfd.itemWidth / 2, centre.y + bfd.itemHeight / 2});
        // The minimum and the absolute difference give a box with a positive size even if the
        // conversion swaps the two corners.
        const Box box{std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x), std::abs(to.y - from.y)};
        around = around ? boxAround(*around, box) : box;
    }
    return around.value_or(Box{});
}

Box BattleField::openView() const {
    const Size screen = app_.display.contentSize();
    double top = 0, bottom = screen.height;
    if (tuiScene_) {
        const auto isShown = [&](const Node& node) {
            // A panel counts as shown only if it and its ancestors below the scene are visible;
            // the scene's own flag is not looked at.
            for (const Node* above = &node; above && above != tuiScene_.get(); above = above->parent()) {
                if (!above->isVisible) return false;
            }
            return true;
        };
        for (const std::string_view name : TOP_PANELS) {
            if (const TuiPtr panel = tuiScene_->tui_all(name); panel && isShown(*panel))
                top = std::max(top, panel->contentBounds().bottom());
        }
        if (const TuiPtr bar = tuiScene_->tui_all(BOTTOM_BAR); bar && isShown(*bar)) bottom = bar->contentBounds().y;
    }
    // With shown panels ending at 60 and 90 and the bottom bar starting at 500, the view runs from
    // 90 for a height of 410. The height stops at 0 if the bars meet or overlap.
    return {0, top, screen.width, std::max(0.0, bottom - top)};
}

void BattleField::aim(Cell cell) {
    // While the focused unit jumps, the call does nothing, and an earlier aim stays as it was.
    if (isFocusedUnitJumping()) return;
    cancelAim();
    aimPos_ = cell;
    // The aimed cell comes first and so has priority; the acting unit is kept in view with it only
    // as far as both fit.
    std::vector<std::vector<Cell>> shown{{cell}};
    if (const UnitPtr actor = actingRole(); actor && contains(actor->pos)) shown.push_back({actor->pos});
    bringIntoView(shown);
    // The Aim event can stop the rest by returning false, but aimPos_ and the camera target are
    // set by then. An NPC is reported with a null unit, so handlers of RoleAimed must expect one;
    // a cell with neither raises no RoleAimed.
    if (!battleEvent(field_event::Aim{cell})) return;
    if (const UnitPtr unit = getRoleByPos(cell)) {
        battleEvent(field_event::RoleAimed{unit, cell});
    } else if (hasNpc(cell)) {
        battleEvent(field_event::RoleAimed{nullptr, cell});
    }
}

void BattleField::setTouchStyle(TouchStyle style) {
    touchStyle_ = style;
    // The same style steers onFieldTouch, so the look of the selected cells and what a touch on
    // them does change together.
    showSelectionsAsTargets(style == TouchStyle::Aim);
}

bool BattleField::isFocusedUnitJumping() const {
    const UnitPtr focused = getFocusedRole();
    return focused && focused->isJumping();
}

void BattleField::onFieldTouch(const TouchEvent& touch) {
    if (touch.phase != TouchPhase::Began || isLock || !inited_ || cleared_ || isFocusedUnitJumping()) return;
    const Cell cell = cellAt({touch.x, touch.y});
    // Selected cells are handled before the question of who owns the touch, so they respond even
    // when no unit is acting or focused.
    if (isSelect(cell)) {
        if (touchStyle_ == TouchStyle::Focus) {
            // A cell to walk to lies on the screen already; the camera stays where the walker's reach shows.
            markFocus(cell);
        } else {
            aim(cell);
        }
        return;
    }
    // The unit whose turn it is owns the touches, even when a script has shown somebody else.
    UnitPtr owner = actingRole();
    // The focused unit stands in when there is no acting unit or when that unit is not in its
    // acting state.
    if (!owner || !owner->isActing()) owner = getFocusedRole();
    if (!owner) return;
    // A touch on the owner's own cell drops the aim and brings the camera back to it; one
    // elsewhere is only reported.
    if (owner->pos == cell) {
        cancelAim();
        focusTo(cell);
    } else {
        battleEvent(field_event::Touched{cell});
    }
}

// The drawing order

void BattleField::sortLayer() {
    if (!inited_ || cleared_) return;
    const Parts& parts = *parts_;
    // Units are gathered by row once, so the cell loop below need not search all roles for every
    // cell. The index is pos.y - 1, which contains() must have vouched for first.
    std::vector<std::vector<BattleUnit*>> standing(bfd.h);
    for (const UnitPtr& unit : roles) {
        const bool isSpotlit = std::ranges::find(parts.spotlit, unit->pos) != parts.spotlit.end();
        if (contains(unit->pos) && !isSpotlit && !unit->isRemoved()) standing[unit->pos.y - 1].push_back(unit.get());
    }
    for (int y = 1; y <= bfd.h; ++y) {
        Group& row = rowGroup(y);
        for (int x = 1; x <= bfd.w; ++x) {
            // Within a row the order is left to right, and in each cell the object, then the
            // units, then the NPC. Those on spotlit cells are left out so that they stay in the
            // plane where spotlight put them.
            row.insert(cellGroup(OBJECT_LAYER, {x, y}).handle<Node>());
            for (BattleUnit* unit : standing[y - 1]) {
                if (unit->pos.x == x) row.insert(unit->handle<Node>());
            }
            const bool isSpotlit = std::ranges::find(parts.spotlit, Cell{x, y}) != parts.spotlit.end();
            if (const NodePtr npc = npcNodeAt({x, y}); npc && !isSpotlit) row.insert(npc);
        }
    }
}

void BattleField::spotlight(std::vector<Cell> cells) {
    if (cleared_) return;
    Parts& parts = *parts_;
    parts.dimmer->alpha = SPOTLIGHT_ALPHA;
    insert(indexOf(*parts.spotPlane), parts.dimmer);
    parts.spotlightBegin = app_.clock.now();
    // The key orders cells row by row, then by column. With a width of 10, cell (10, 2) gives 30
    // and (1, 3) gives 31, so a row ends before the next begins.
    std::ranges::stable_sort(cells, {}, [&](Cell cell) { return cell.y * bfd.w + cell.x; });
    parts.spotlit = cells;
    for (const Cell cell : cells) {
        // A unit takes precedence: an NPC is lifted only from a cell where no unit is found.
        if (const UnitPtr unit = getRoleByPos(cell)) {
            parts.spotPlane->insert(unit);
        } else if (const NodePtr npc = npcNodeAt(cell)) {
            parts.spotPlane->insert(npc);
        }
    }
}

void BattleField::fadeSpotlight() {
    Parts& parts = *parts_;
    // An alpha of 0 marks the spotlight as over, so the cleanup below runs once per spotlight and
    // later calls return here.
    if (parts.dimmer->alpha <= 0 || app_.clock.now() - parts.spotlightBegin <= SPOTLIGHT_HOLD) return;
    parts.dimmer->alpha = std::max(0.0, parts.dimmer->alpha - SPOTLIGHT_FADE);
    if (parts.dimmer->alpha > 0) return;
    insert(0, parts.dimmer);
    // Must come before sortLayer, which passes over the cells listed here and would otherwise not
    // take their units and NPCs back into the rows.
    parts.spotlit.clear();
    sortLayer();
}

// Labels and speech

void BattleField::throwLabel(const std::string& text, Point at, Color color, int direction) {
    if (cleared_) return;
    const auto label = std::make_shared<Text>(
        text,
        TextStyle{
            .font = app_.mgr_tui.font(), .size = LABEL_FONT_SIZE, .align = TextAlign::Center, .outline = LABEL_SHADOW});
    // The alpha of the given colour is dropped; fading is done on the node by advanceLabels.
    label->fill = {color.r, color.g, color.b, 1};
    // The picture is drawn whole, so that the outline fades with the text; it grows to hold a long text.
    const auto node = std::make_shared<Snapshot>(
        Size{std::max(LABEL_BOX.width, label->textWidth() + 4), std::max(LABEL_BOX.height, label->height() + 4)});
    node->insert(label);
    node->moveTo(at);
    node->setScale(LABEL_START_SCALE);
    textPlane_->insert(node);

    FloatingLabel floating{.node = node, .base = at, .targetScale = LABEL_END_SCALE};
    Random& random = app_.random;
    // Two countdowns run one after the other: a flight of about 180 to 200, then a stay of about
    // 1600 to 2100. The random parts keep labels thrown together from moving and vanishing in
    // step.
    floating.lifetimeDuration = 180 + random.rand(1, 20);
    floating.dyingtimeDuration = 1600 + random.rand(1, 500);
    // The sign of direction picks the side, and 0 makes the label go straight up or down.
    // Vertically it lands within 35 of its start.
    floating.target.x = at.x + random.rand(20, 40) * direction;
    floating.target.y = at.y + 35 - random.rand(0, 70);
    floating.lifetime = floating.lifetimeDuration;
    floating.dyingtime = floating.dyingtimeDuration;
    parts_->labels.insert(parts_->labels.begin(), std::move(floating));
}

void BattleField::advanceLabels() {
    std::vector<FloatingLabel>& labels = parts_->labels;
    // Walking from the back lets a label be erased without shifting those still to be visited.
    for (std::size_t i = labels.size(); i-- > 0;) {
        FloatingLabel& label = labels[i];
        if (label.dyingtime <= 0) {
            label.node->removeSelf();
            labels.erase(labels.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (label.lifetime <= 0) {
            label.dyingtime = std::max(0.0, label.dyingtime - FRAME_TIME);
            // With a duration of 1700 the divisor is 900: the label is opaque while dyingtime
            // falls from 1700 to 900, and half faded at 450. The duration exceeds 1600, so the
            // divisor stays positive.
            label.node->alpha = std::min(1.0, label.dyingtime / (label.dyingtimeDuration - LABEL_OPAQUE_TIME));
        } else {
            label.lifetime -= FRAME_TIME;
            // The last step can take lifetime below 0, which would push progress past 1; the cap
            // makes the label land exactly on its target.
            const double progress = std::min(1.0, 1 - label.lifetime / label.lifetimeDuration);
            label.node->moveTo({label.base.x + (label.target.x - label.base.x) * progress,
                                label.base.y + (label.target.y - label.base.y) * progress});
            // The scale is held at its start value until progress passes 0.08, where 1.25 times
            // progress reaches 0.1.
            label.node->setScale(std::max(LABEL_START_SCALE, label.targetScale * progress));
        }
    }
}

void BattleField::showTalk(const UnitPtr& unit, std::string_view langKey) {
    if (!unit || !contains(unit->pos)) return;
    showTalkByStr(unit, app_.mgr_lang.getString(langKey));
}

void BattleField::showTalkByStr(const UnitPtr& unit, const std::string& text) {
    if (!unit || !contains(unit->pos) || cleared_) return;
    // One bubble exists at a time; the old one leaves before its successor is made.
    hideTalk();
    auto talk = std::make_shared<TalkBubble>(app_, TalkOptions{.font = app_.mgr_tui.font(),
                                                               .fontSize = TALK_FONT_SIZE,
                                                               .fontColor = {0, 0, 0, 1},
                                                               .width = TALK_WIDTH,
                                                               .onTouch = [](TalkBubble& bubble) { bubble.finish(); },
                                                               .onTextFinished = [](TalkBubble&) {}});
    textPlane_->insert(talk);
    talk->setText(text);
    talk->start(TALK_INTERVAL);
    // A unit without a positive height gets the default, so the bubble still clears the middle of
    // the cell. Screen y grows downward, hence the subtraction below.
    const double height = unit->roleData.height > 0 ? unit->roleData.height : TALK_DEFAULT_HEIGHT;
    const Point stand = cellCentre(unit->pos);
    talk->moveTo({stand.x, stand.y - height});
    talk->toFront();
    parts_->talk = std::move(talk);
}

void BattleField::hideTalk() {
    if (parts_->talk) parts_->talk->removeSelf(), parts_->talk.reset();
}

}  // namespace gm
