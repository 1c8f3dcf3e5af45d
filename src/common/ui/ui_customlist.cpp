/*
 * Keeps a scrolling list, or a grid of two columns, of rows made by createRow. Positions count
 * from 1 and change as rows come and go, so each row also has a lasting sid by which its events
 * find it. Adding or taking out a row moves the rows behind it, then updates the scroll size. An
 * optional arrow shows that more follows.
 */
#include "common/ui/ui_customlist.h"

#include <algorithm>
#include <cmath>

#include "common/mgr_res.h"
#include "common/services.h"
#include "common/transition_sp.h"

namespace gm {
namespace {

constexpr double SCROLL_TIME = 300;
constexpr double DRAG_DISTANCE = 15;
constexpr double ARROW_BOB = 5;
constexpr double HORIZONTAL_ARROW_MARGIN = 80;
constexpr double GRID_END_MARGIN = 50;
constexpr int GRID_COLUMNS = 2;

}  // namespace

double ListView::rowWidth() const {
    // The bar's own inset and one art pixel between the bar and the rows' edge.
    constexpr double GAP = 2;
    // The strip is taken off both sides, which keeps the rows centred beside the bar.
    const double barStrip = isVertical() && !options_.hideScrollBar ? ScrollView::BAR_INSET + GAP : 0;
    return options_.size.width - 2 * barStrip;
}

ListView::ListView(Services& services, const CustomListOptions& options) : options_(options) {
    scrollView_ = add<ScrollView>(
        services.tweens,
        ScrollViewOptions{.size = options.size,
                          .scrollsHorizontally = !isVertical(),
                          .scrollsVertically = isVertical(),
                          .isBounceEnabled = options.isBounceEnabled,
                          .hideScrollBar = options.hideScrollBar,
                          .background = options.hideBackground ? std::nullopt : std::optional(options.color)});
    scrollView_->onScroll = [this](ScrollPhase phase) {
        // The arrow is left alone while the content moves and brought up to date in the other
        // phases.
        if (phase != ScrollPhase::Moved) resetArrow();
    };
    if (!options.arrowfile.empty()) addArrow(services);
}

void ListView::addArrow(Services& services) {
    arrow_ = services.mgr_res.newImage(options_.arrowfile);
    if (!arrow_) return;
    insert(arrow_);
    const Point edge = alongAxis(viewLength() / 2);
    const Point raised = alongAxis(viewLength() / 2 - ARROW_BOB);
    arrow_->moveTo(edge);
    // It stays hidden until resetArrow finds rows beyond the view.
    arrow_->isVisible = false;
    services.transitionSP.loop(*arrow_,
                               {{.time = 300, .x = edge.x, .y = edge.y}, {.time = 100, .x = raised.x, .y = raised.y}});
}

int ListView::indexOf(int sid) const {
    const auto found = std::ranges::find(rows_, sid, &Row::sid);
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin()) + 1;
}

double ListView::lengthOf(const TuiObject& row) const {
    if (isVertical()) return row.tui_content_height > 0 ? row.tui_content_height : row.height();
    return row.tui_content_width > 0 ? row.tui_content_width : row.width();
}

// For a grid the index is a line, and the lines are measured by the first rows, one each; this
// needs cells of equal length.
double ListView::offsetOf(int index) const {
    double offset = 0;
    for (int before = 1; before < index && before <= count(); ++before) offset += lengthOf(row(before));
    return offset;
}

double ListView::totalLength() const {
    // An odd last cell takes a whole line: 5 cells make 3 lines.
    const int lines = options_.isGrid ? (count() + 1) / GRID_COLUMNS : count();
    return offsetOf(lines + 1);
}

bool ListView::insertRow(int index, std::shared_ptr<void> record) {
    const int sid = nextSid_++;
    const TuiPtr node = createRow(record.get(), Owner(lifetime()).guard([this, sid](const TuiEvent& event) {
        // The index is looked up at the time of the event, because rows inserted or removed since
        // may have shifted it.
        return onTUIEvent(indexOf(sid), event);
    }));
    if (!node) return false;

    index = std::clamp(index, 1, count() + 1);
    const Row added{sid, node, std::move(record)};
    rows_.insert(rows_.begin() + index - 1, added);
    scrollView_->content().insert(node);
    placeRow(index);
    shiftRows(index + 1, lengthOf(*node));
    updateExtent();
    rowAdded(added, index);
    resetArrow();
    return true;
}

void ListView::placeRow(int index) {
    TuiObject& node = row(index);
    const auto [width, height] = options_.size;
    const double middle = offsetOf(options_.isGrid ? (index + 1) / GRID_COLUMNS : index) + lengthOf(node) / 2;
    if (options_.isGrid) {
        node.moveTo({width / 2 * (GRID_COLUMNS - index % GRID_COLUMNS), middle});
    } else {
        node.moveTo(isVertical() ? Point{width / 2, middle} : Point{middle, height / 2});
    }
}

void ListView::shiftRows(int fromIndex, double distance) {
    for (int index = fromIndex; index <= count(); ++index) {
        if (options_.isGrid) {
            // In a grid a shifted cell changes its column as well, so adding a distance is not
            // enough.
            placeRow(index);
        } else {
            (isVertical() ? row(index).y : row(index).x) += distance;
        }
    }
}

void ListView::updateExtent() {
    // The length never drops below 1, even for an empty list.
    const double length = std::max(1.0, totalLength() + (options_.isGrid ? GRID_END_MARGIN : 0));
    scrollView_->setScrollSize(isVertical() ? Size{options_.size.width, length} : Size{length, options_.size.height});
}

void ListView::takeOut(int index, bool removesRow) {
    if (rows_.empty()) return;
    index = std::clamp(index, 1, count());
    // A copy, so the node outlives its entry in rows_.
    const Row leaving = entry(index);
    const double length = lengthOf(*leaving.node);
    const bool isDealtWith = rowLeaving(leaving, index);

    // rowLeaving may itself change the list, so the row is looked up again; if it has gone,
    // nothing is left to do.
    index = indexOf(leaving.sid);
    if (index < 0) return;
    rows_.erase(rows_.begin() + index - 1);
    shiftRows(index, -length);
    updateExtent();
    leaving.node->isVisible = false;
    // A hidden row stays in the scroll view only if rowLeaving returned true for it.
    if (removesRow || !isDealtWith) leaving.node->removeSelf();
}

void ListView::removeItem(int index) {
    takeOut(index, true);
}
void ListView::hideItem(int index) {
    takeOut(index, false);
}

// Working from the tail leaves no rows behind the leaving one to shift.
void ListView::clear() {
    while (!rows_.empty()) hideItem(count());
    scrollToHead();
    resetArrow();
}

void ListView::uninit() {
    while (!rows_.empty()) removeItem(count());
    removeChildren();
}

void ListView::scrollToHead() {
    scrollView_->scrollToPosition({});
}

void ListView::scrollToTail() {
    if (totalLength() > viewLength())
        scrollView_->scrollToPosition(alongAxis(viewLength() - totalLength()), SCROLL_TIME);
}

void ListView::scrollTo(int index) {
    // A vertical list brings the row's start to the top, a horizontal one to the middle: with a
    // view of 300 and rows of 100, row 4 gives 150 - 300 = -150.
    scrollView_->scrollToPosition(alongAxis((isVertical() ? 0 : viewLength() / 2) - offsetOf(index)), SCROLL_TIME);
}

bool ListView::resetArrow() {
    if (!arrow_) return false;
    const double overhang = totalLength() - viewLength();
    const Point at = scrollView_->contentPosition();
    // With 500 of rows in a view of 300, a vertical arrow shows until the position reaches -200; a
    // horizontal one goes 80 earlier, at -120.
    arrow_->isVisible = overhang >= 0 && (isVertical() ? at.y > -overhang : at.x > HORIZONTAL_ARROW_MARGIN - overhang);
    return true;
}

bool ListView::onTUIEvent(int index, const TuiEvent& event) {
    // Holds the list for the whole call, in case rowPressed lets go of it.
    const auto self = handle<ListView>();
    const TouchEvent& touch = event.touch;
    if (event.phase == TuiPhase::Moved) {
        const double distance = std::abs(isVertical() ? touch.y - touch.yStart : touch.x - touch.xStart);
        if (distance > DRAG_DISTANCE) scrollView_->takeFocus(touch);
    } else if (event.phase == TuiPhase::Ended && index >= 1 && index <= count()) {
        // The row is passed as a copy, so the handler may remove it from the list.
        rowPressed(Row(entry(index)), index, event);
    }
    return true;
}

}  // namespace gm
