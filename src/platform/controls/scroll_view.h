// A window onto content that is dragged, flung or wheeled.
#pragma once

#include <optional>

#include "platform/display/node.h"

namespace gm {

class Tweens;

enum class ScrollPhase { Began, Moved, Ended, LimitReached, Stopped };

struct ScrollViewOptions {
    Size size;
    bool scrollsHorizontally = true;
    bool scrollsVertically = true;
    bool isBounceEnabled = true;
    bool hideScrollBar = true;
    std::optional<Color> background;
};

/// Centred on its origin. The content's origin is the view's top-left corner while it stands at the start; its
/// position turns negative as it scrolls.
class ScrollView : public Container {
public:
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
};

}  // namespace gm
