// A tutorial's focus frame: it dims an area but for one rectangle, marks that rectangle with a soft mask and an
// arrow, and may keep touches from the dimmed parts.
#pragma once

#include <optional>

#include "common/ui/asprite.h"
#include "platform/display/image.h"

namespace gm {

struct FocusFrameOptions {
    Box rect;         ///< The area to dim.
    Box focusedRect;  ///< What stays clear, from the area's top-left corner.
    std::optional<Color> color;
    std::optional<double> alpha;  ///< Of the dim and of the mask.
    bool blockTouch = false;      ///< Touches on the dimmed parts go nowhere.
};

/// Its coordinates are those of the area's parent.
class FocusFrame : public Group {
public:
    /// Plays "arrow" of the common sprite data.
    FocusFrame(Services& services, SpriteDataPtr commonSprites, const FocusFrameOptions& options);

    /// Stops the arrow and takes the frame away.
    void clear();

    Image& focus_mask() const { return *mask_; }
    AnimatedSprite& arrowSprite() const { return *arrow_; }

private:
    ImagePtr mask_;
    AnimatedSpritePtr arrow_;
};

}  // namespace gm
