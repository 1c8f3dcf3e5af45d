/*
 * Turns a free scroll view into one that rests on pages. A release picks the nearest page and
 * glides there; when the glide stops, the page numbers are read back from the content's position
 * and reported. Jumps skip the glide and report at once. The content moves towards negative
 * coordinates as the page numbers rise, hence the changes of sign.
 */
#include "common/extras/ui_slide.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "platform/display/shapes.h"
#include "platform/palette.h"

namespace gm {
namespace {

constexpr double GUIDE_SHORTENING = 5;

ScrollViewOptions withoutInertia(ScrollViewOptions options) {
    options.hasInertia = false;
    return options;
}

}  // namespace

SlideView::SlideView(Tweens& tweens, SlideViewOptions options)
    : ScrollView(tweens, withoutInertia(options.view)),
      paginationWidth(options.paginationWidth.value_or(options.view.size.width)),
      paginationHeight(options.paginationHeight.value_or(options.view.size.height)),
      onUIEvent(std::move(options.onUIEvent)),
      listener_(std::move(options.listener)) {
    setScrollSize(options.scrollSize);
    // Only whole pages count: a scroll width of 1000 in a view of 320 gives 3.
    xPageCount = static_cast<int>(std::floor(options.scrollSize.width / options.view.size.width));
    yPageCount = static_cast<int>(std::floor(options.scrollSize.height / options.view.size.height));
    onScroll = [this](ScrollPhase phase) {
        if (phase == ScrollPhase::Ended) onRelease();
        // Only a stop that ends a glide reports a page. The flag is cleared before the report, so
        // a glide that onUIEvent starts keeps its own flag. The listener comes last and finds the
        // new page numbers.
        if (phase == ScrollPhase::Stopped && std::exchange(isGliding_, false)) updatePageContent();
        if (listener_) listener_(phase);
    };
    if (!options.debug) return;
    for (double x = 1; x < options.scrollSize.width; x += paginationWidth) {
        content().add<Line>(std::vector<Point>{{x, 0}, {x, options.scrollSize.height - GUIDE_SHORTENING}},
                            palette::DARK_RED);
    }
}

void SlideView::onRelease() {
    const Point at = contentPosition();
    // With pages of 320, content let go at -400 is at -1.25 pages and goes to -320, the second
    // page.
    const auto nearestPage = [](double position, double page) { return roundHalfUp(position / page) * page; };
    const Point target = {nearestPage(at.x, paginationWidth), nearestPage(at.y, paginationHeight)};
    if (target != at) glideTo(target, SNAP_TIME);
}

void SlideView::glideTo(Point position, double time) {
    if (time <= 0) {
        scrollToPosition(position);
        return updatePageContent();
    }
    // Raised before the scroll begins, so that a stop sent from within that call still counts.
    isGliding_ = true;
    scrollToPosition(position, time);
}

void SlideView::updatePageContent() {
    const Point at = contentPosition();
    // Meant for content at rest on a page: with pages of 320, -640 gives page 3. Between pages the
    // further one is taken, so -400 gives 3 too.
    xPageNum = 1 - static_cast<int>(std::floor(at.x / paginationWidth));
    yPageNum = 1 - static_cast<int>(std::floor(at.y / paginationHeight));
    if (onUIEvent) onUIEvent({.target = this, .x = xPageNum, .y = yPageNum});
}

void SlideView::scrollToPage(std::optional<int> x, std::optional<int> y, double time) {
    // An absent number keeps the current page. The upper bound is at least 1 because std::clamp
    // needs its bounds in order, and content smaller than the view has a count of 0.
    const int column = std::clamp(x.value_or(xPageNum), 1, std::max(xPageCount, 1));
    const int row = std::clamp(y.value_or(yPageNum), 1, std::max(yPageCount, 1));
    glideTo({-(column - 1) * paginationWidth, -(row - 1) * paginationHeight}, time);
}

// Tells whether the move stays within the pages, where scrollPageDelta() would silently hold it to
// the last one.
bool SlideView::canScrollPageDelta(int dx, int dy) const {
    const int column = xPageNum + dx, row = yPageNum + dy;
    return column >= 1 && column <= xPageCount && row >= 1 && row <= yPageCount;
}

void SlideView::scrollPageDelta(int dx, int dy, double time) {
    // Counts from the page last reported, so a second call during a glide starts from the same
    // page as the first.
    scrollToPage(xPageNum + dx, yPageNum + dy, time);
}

}  // namespace gm
