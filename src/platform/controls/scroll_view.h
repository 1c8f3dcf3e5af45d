// A window onto content that is dragged, flung or wheeled.
#pragma once

#include <optional>

#include "platform/display/node.h"
#include "platform/tweens.h"

namespace gm {

enum class ScrollPhase { Began, Moved, Ended, LimitReached, Stopped };

struct ScrollViewOptions {
    Size size;
    bool scrollsHorizontally = true;
    bool scrollsVertically = true;
    bool isBounceEnabled = true;
    bool hasInertia = true;  ///< Whether the content glides on after a fling.
    bool hideScrollBar = true;
    std::optional<Color> background;
};

/// Centred on its origin. The content's origin is the view's top-left corner while it stands at the start; its
/// position turns negative as it scrolls.
class ScrollView : public Container {
public:
    /// How far in from the view's edge the scroll bar reaches.
    static constexpr double BAR_INSET = 4;

    ScrollView(Tweens& tweens, const ScrollViewOptions& options);

    std::function<void(ScrollPhase)> onScroll;

    Group& content();
    void setScrollSize(Size size);
    Size scrollSize() const;
    Point contentPosition() const;
    /// Goes no further than the content reaches. A time of 0 jumps.
    void scrollToPosition(Point position, double time = 0);
    void setLocked(bool isLocked);
    /// Takes over a touch that began on something inside.
    void takeFocus(const TouchEvent& event);

    void paint(Canvas& canvas) override;

protected:
    void onRemoved() override;

private:
    struct Sample {
        Point finger;
        double time = 0;
    };

    bool onWheel(double notches) override;
    bool handleTouch(const TouchEvent& event);
    void drag(Point onScreen);
    void release(bool mayFling);
    Point flingVelocity() const;
    void coast(Point velocity);
    void glideTo(Point target, double time, std::function<void()> onArrival);
    /// The position at which the content's far edges meet the view's.
    Point endPosition() const;
    Point withinLimits(Point position) const;
    /// Returns whether the view is still there afterwards.
    bool report(ScrollPhase phase);

    Tweens& tweens_;
    ScrollViewOptions options_;
    GroupPtr content_;
    Size scrollSize_;
    bool isLocked_ = false;
    bool isDragging_ = false;
    bool isAtLimit_ = false;
    Point grip_;                 ///< The point of the content that the finger holds.
    std::vector<Sample> trail_;  ///< Where the finger has lately been.
    TweenHandle motion_;
    std::optional<Point> glideTarget_;
};

}  // namespace gm
