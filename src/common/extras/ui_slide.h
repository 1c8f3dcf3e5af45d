// A scroll view that settles on whole pages when the finger lets go, and tells which page it shows.
#pragma once

#include <optional>

#include "platform/controls/scroll_view.h"

namespace gm {

class SlideView;

struct PageEvent {
    std::string name = "page";
    std::string phase = "changed";
    SlideView* target = nullptr;
    int x = 1, y = 1;  ///< The pages shown, from 1.
};

struct SlideViewOptions {
    ScrollViewOptions view;  ///< It has no inertia: it glides only to a page.
    Size scrollSize;
    std::optional<double> paginationWidth, paginationHeight;  ///< The view's size when not given.
    std::function<void(ScrollPhase)> listener;                ///< Hears the scroll view's events.
    std::function<void(const PageEvent&)> onUIEvent;          ///< Hears of every page shown.
    bool debug = false;                                       ///< Draws a line at the start of every page.
};

class SlideView : public ScrollView {
public:
    static constexpr double SNAP_TIME = 400;

    SlideView(Tweens& tweens, SlideViewOptions options);

    int xPageNum = 1, yPageNum = 1;
    int xPageCount, yPageCount;
    double paginationWidth, paginationHeight;
    std::function<void(const PageEvent&)> onUIEvent;

    /// Takes the page numbers from where the content stands, and reports them.
    void updatePageContent();
    /// Each number is held to the pages there are. A time of 0 jumps.
    void scrollToPage(std::optional<int> x, std::optional<int> y, double time = 0);
    bool canScrollPageDelta(int dx, int dy) const;
    void scrollPageDelta(int dx, int dy, double time = 0);

private:
    void onRelease();
    void glideTo(Point position, double time);

    std::function<void(ScrollPhase)> listener_;
    bool isGliding_ = false;
};

}  // namespace gm
