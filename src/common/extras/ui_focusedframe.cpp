/*
 * Places a mask image, four dark rectangles and a looping arrow around one clear rectangle, all in
 * the constructor. The rectangles lie around the clear one instead of over it, so nothing has to
 * be cut out of the dim. The arrow stays as a member because clear() must stop it before the frame
 * is taken away.
 */
#include "common/extras/ui_focusedframe.h"

#include "base/error.h"
#include "common/mgr_res.h"
#include "common/services.h"
#include "platform/display/shapes.h"

namespace gm {
namespace {

/// The dim reaches this far beyond the area's top and bottom, to cover a screen taller than the content.
constexpr double OVERHANG = 100;
constexpr double DEFAULT_DIM_ALPHA = 128.0 / 255;
constexpr double ARROW_ALPHA = 0.75;

}  // namespace

FocusFrame::FocusFrame(Services& services, SpriteDataPtr commonSprites, const FocusFrameOptions& options) {
    const Box& area = options.rect;
    // The focus counts from the area's corner, but the shapes use the coordinates of the area's
    // parent: an area at x 20 with a focus at x 30 is clear from 50.
    const Box clear = {area.x + options.focusedRect.x, area.y + options.focusedRect.y, options.focusedRect.width,
                       options.focusedRect.height};

    mask_ = services.mgr_res.newImage("images/focus_mask.png");
    if (!mask_) fail("there is no picture \"images/focus_mask.png\"");
    insert(mask_);
    mask_->moveTo(clear.centre());
    mask_->setSize({clear.width, clear.height});
    mask_->alpha = options.alpha.value_or(1);

    Color dim = options.color.value_or(Color{0, 0, 0});
    // Replaces the colour's own alpha as well. Without a given alpha the dim takes 128/255 while
    // the mask stays at 1.
    dim.a = options.alpha.value_or(DEFAULT_DIM_ALPHA);
    // Strips above, left, right and below. For an area of 320 by 480 at 0, 0 and a clear box of 50
    // by 40 at 100, 200, the top one is 300 high, the sides 100 and 170 wide, and the bottom one
    // 340 high.
    const Box dimmed[] = {
        {area.x, area.y - OVERHANG, area.width, clear.y - area.y + OVERHANG},
        {area.x, clear.y, clear.x - area.x, clear.height},
        {clear.right(), clear.y, area.right() - clear.right(), clear.height},
        {area.x, clear.bottom(), area.width, area.bottom() + OVERHANG - clear.bottom()},
    };
    for (const Box& part : dimmed) {
        const auto shade = add<Rect>(Size{part.width, part.height}, dim);
        shade->moveTo(part.centre());
        if (options.blockTouch) shade->onTouch = [](const TouchEvent&) { return true; };
    }

    arrow_ = services.asprite.newSprite(std::move(commonSprites));
    if (!arrow_) fail("the focus frame needs the common sprite data");
    insert(arrow_);
    arrow_->moveTo(clear.centre());
    arrow_->alpha = ARROW_ALPHA;
    arrow_->setAnimation("arrow");
    arrow_->play(AnimatedSprite::FOREVER);
}

void FocusFrame::clear() {
    arrow_->stop();
    arrow_->removeSelf();
    removeSelf();
}

}  // namespace gm
