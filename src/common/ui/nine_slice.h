// Frames that stretch without stretching their corners.
#pragma once

#include <array>

#include "common/ui/tui_object.h"

namespace gm {

/// A picture cut into nine pieces that tile a box.
class NineSlice : public Group {
public:
    /// An inset of 0 stands for a third of that side of the picture.
    NineSlice(const TexturePtr& texture, Size imageSize, Insets insets = {});

    void setBox(Box box);

private:
    Insets insets_;
    std::array<ImagePtr, 9> pieces_;
};

/// A layout's nine-slice box, placed by its anchor.
class TuiPanel : public TuiObject {
public:
    TuiPanel(const TexturePtr& texture, const TuiNode& record, Size size);

    double boxWidth = 0, boxHeight = 0;

    /// Each side is at least two thirds of the picture's.
    void setBoxSize(double width, double height);

private:
    Size imageSize_;
    std::shared_ptr<NineSlice> slices_;
};

}  // namespace gm
