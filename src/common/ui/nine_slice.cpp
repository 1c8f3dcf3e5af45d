/*
 * Cuts a picture into a grid of nine and lays the pieces out over a box of another size. The same
 * cutting function serves both sides: once on the picture for the texture regions, then on each
 * new box for the places, so piece i of one matches piece i of the other.
 */
#include "common/ui/nine_slice.h"

#include <algorithm>
#include <cmath>

namespace gm {
namespace {

// Rounded down to a whole number: a side of 50 gives 16.
double third(double side) {
    return std::floor(side / 3);
}

/// The nine parts of a box, row by row.
std::array<Box, 9> cut(Box box, Insets insets) {
    const double xs[] = {box.x, box.x + insets.left, box.right() - insets.right, box.right()};
    const double ys[] = {box.y, box.y + insets.top, box.bottom() - insets.bottom, box.bottom()};
    std::array<Box, 9> parts;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // In a box narrower than its two insets the middle shrinks to 0 instead of going
            // negative: a width of 40 with insets of 30 gives columns of 30, 0 and 30, the outer
            // two overlapping.
            parts[row * 3 + column] = {xs[column], ys[row], std::max(0.0, xs[column + 1] - xs[column]),
                                       std::max(0.0, ys[row + 1] - ys[row])};
        }
    }
    return parts;
}

}  // namespace

NineSlice::NineSlice(const TexturePtr& texture, Size imageSize, Insets insets) {
    const auto orThird = [](double inset, double side) { return inset > 0 ? inset : third(side); };
    insets_ = {orThird(insets.left, imageSize.width), orThird(insets.top, imageSize.height),
               orThird(insets.right, imageSize.width), orThird(insets.bottom, imageSize.height)};
    const auto regions = cut({0, 0, imageSize.width, imageSize.height}, insets_);
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        pieces_[i] = add<Image>(texture, regions[i]);
        pieces_[i]->anchorX = pieces_[i]->anchorY = 0;
    }
}

void NineSlice::setBox(Box box) {
    const auto places = cut(box, insets_);
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        pieces_[i]->moveTo({places[i].x, places[i].y});
        pieces_[i]->setSize({places[i].width, places[i].height});
    }
}

TuiPanel::TuiPanel(const TexturePtr& texture, const TuiNode& record, Size size)
    : imageSize_(record.imagesize), slices_(add<NineSlice>(texture, record.imagesize, record.insets)) {
    // setBoxSize places the box by this anchor, so it is set first.
    tui_anchor = record.anchor;
    setBoxSize(size.width, size.height);
}

void TuiPanel::setBoxSize(double width, double height) {
    // For a picture 50 wide the box is at least 32 wide.
    boxWidth = std::max(width, 2 * third(imageSize_.width));
    boxHeight = std::max(height, 2 * third(imageSize_.height));
    slices_->setBox({-tui_anchor.x * boxWidth, -(1 - tui_anchor.y) * boxHeight, boxWidth, boxHeight});
}

}  // namespace gm
