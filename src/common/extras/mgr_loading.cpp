/*
 * Builds a group with a dimming rectangle and an endlessly turning sprite on show, and takes it
 * down on hide. The group pointer doubles as the shown mark.
 */
#include "common/extras/mgr_loading.h"

#include "common/extras/device_facts.h"
#include "common/log.h"
#include "common/services.h"
#include "platform/display/shapes.h"

namespace gm {
namespace {

constexpr double DIM_ALPHA = 0.8;
constexpr double SECONDS_A_TURN = 1;

}  // namespace

void LoadingOverlay::show() {
    if (group_) return;
    Display& display = services_.display;
    group_ = display.stage().add<Group>();
    const Box screen = realScreen(display);
    const auto dim = group_->add<Rect>(Size{screen.width, screen.height}, Color{0, 0, 0, DIM_ALPHA});
    dim->moveTo(display.centre());
    // Returning true claims the touch for the rectangle.
    dim->onTouch = [](const TouchEvent&) { return true; };
    sprite_ = services_.asprite.newSprite(commonSprites_);
    group_->insert(sprite_);
    sprite_->moveTo(display.centre());
    sprite_->setAnimation("senary");
    sprite_->setTimeScaleBySpendTime(SECONDS_A_TURN);
    sprite_->play(AnimatedSprite::FOREVER);
}

void LoadingOverlay::hide() {
    services_.log.debug("mgr_loading", "hide");
    // sprite_ is set and cleared together with group_, so this one test covers both and a repeated
    // hide does nothing.
    if (!group_) return;
    sprite_->stop();
    sprite_->clear();
    sprite_->removeSelf();
    group_->removeSelf();
    group_ = nullptr;
    sprite_ = nullptr;
}

}  // namespace gm
