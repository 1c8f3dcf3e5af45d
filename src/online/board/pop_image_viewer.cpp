/*
 * Shows a cached picture at a fitting scale and lets two buttons and a dragging finger change its
 * scale and position. Touches on the background layer go to `drag`, which also recognises the tap
 * that closes the viewer; other layout events take the usual way through `Screen`.
 */
#include "online/board/pop_image_viewer.h"

#include <algorithm>
#include <cmath>

#include "common/transfers.h"
#include "platform/display/display.h"

namespace gm {
namespace {

constexpr double ZOOM_STEP = 0.1;
constexpr double LARGEST_SCALE = 2;
constexpr double SMALLEST_SCALE = 0.2;

}  // namespace

double viewerFitScale(Size picture, Size screen) {
    // A 300 x 1600 picture on a 500 x 800 screen gets 800 / 1600 = 0.5.
    if (picture.width < screen.width && picture.height > screen.height) return screen.height / picture.height;
    if (picture.width > screen.width) return screen.width / picture.width;
    return 1;
}

double zoomedIn(double scale) {
    return std::min(LARGEST_SCALE, scale + ZOOM_STEP);
}

double zoomedOut(double scale) {
    // The outer minimum protects pictures fitted below 0.2: from 0.15 the inner part gives 0.2,
    // and the result stays 0.15. From 0.25 a step ends at 0.2.
    return std::min(scale, std::max(SMALLEST_SCALE, scale - ZOOM_STEP));
}

void PopImageViewer::create() {
    loadLayout("pop_image_viewer.tui");
    picture_ = app.tinyutils.cachedImage(params_.filename);
    if (!picture_) return;
    picture_->setScale(viewerFitScale({picture_->width(), picture_->height()}, app.display.contentSize()));
    tui().node("layerMain").insert(picture_);
}

void PopImageViewer::destroy() {
    tui().tui_removeSelf();
}

bool PopImageViewer::onLayoutEvent(const TuiEvent& event) {
    if (event.id == "layerBG") {
        drag(event);
        return true;
    }
    return Screen::onLayoutEvent(event);
}

void PopImageViewer::onPress(std::string_view id, TuiObject&) {
    if (id == "btnClose") return close();
    if (!picture_) return;
    if (id == "btnZoomIn") return picture_->setScale(zoomedIn(picture_->xScale));
    if (id == "btnZoomOut") return picture_->setScale(zoomedOut(picture_->xScale));
}

void PopImageViewer::drag(const TuiEvent& event) {
    const Point offset = {event.touch.x - event.touch.xStart, event.touch.y - event.touch.yStart};
    // Each move adds the whole offset since the touch began to this position, so no errors pile
    // up. A picture at (100, 50) dragged by (30, -5) stands at (130, 45).
    if (event.phase == TuiPhase::Began && picture_) dragStart_ = picture_->position();
    if ((event.phase == TuiPhase::Moved || event.phase == TuiPhase::Ended) && picture_) {
        picture_->moveTo({dragStart_.x + offset.x, dragStart_.y + offset.y});
    }
    // Only the end point counts, so a finger that wanders and returns closes the viewer too. This
    // works without a picture as well.
    if (event.phase == TuiPhase::Ended && std::abs(offset.x) <= TAP_SLOP && std::abs(offset.y) <= TAP_SLOP) close();
}

void PopImageViewer::close() {
    // A second tap or press while the overlay is closing must not close it again.
    if (isClosing_) return;
    isClosing_ = true;
    closeOverlay(app);
}

}  // namespace gm
