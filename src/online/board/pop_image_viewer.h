// A message-board picture, full screen: fitted at first, then zoomed with two buttons and dragged by touch.
#pragma once

#include "game/ui/screen.h"

namespace gm {

/// pop_image_viewer
struct ImageViewerParams {
    std::string filename;  ///< In the temporary folder.
};

/// The scale at which a picture first shows on a screen of that size: a tall one fits by height, a wide one by
/// width, and a small one as it is. A wide picture may still be taller than the screen; it can be dragged.
double viewerFitScale(Size picture, Size screen);
/// One step of each zoom button. Zooming out never makes a picture larger, however small it was fitted.
double zoomedIn(double scale);
double zoomedOut(double scale);

/// A touch that ends this close to where it began, in both directions, closes the viewer instead of dragging.
class PopImageViewer : public Screen {
public:
    using Params = ImageViewerParams;
    static constexpr double TAP_SLOP = 2;

    PopImageViewer(App& app, Params params) : Screen(app), params_(std::move(params)) {}

    void create() override;
    void destroy() override;

    /// Null when the file is missing or is no picture: the viewer then shows nothing but its buttons.
    const ImagePtr& picture() const { return picture_; }

private:
    bool onLayoutEvent(const TuiEvent& event) override;
    void onPress(std::string_view id, TuiObject& node) override;

    void drag(const TuiEvent& event);
    void close();

    Params params_;
    ImagePtr picture_;
    Point dragStart_;
    bool isClosing_ = false;
};

}  // namespace gm
