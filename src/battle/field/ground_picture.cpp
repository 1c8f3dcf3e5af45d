#include "battle/field/ground_picture.h"

#include <algorithm>

namespace gm {

namespace {

/// The longest side of a picture that keeps every pixel of the ground.
constexpr double LONGEST_PICTURE_SIDE = 4096;

}  // namespace

void GroundPicture::paint(Canvas& canvas) {
    // A turned field would need a picture at every angle, and a huge one a picture too large: those are drawn piece
    // by piece.
    const Box bounds = localBounds();
    const double longest = std::max(bounds.width, bounds.height) * canvas.density();
    if (!canvas.isUpright() || longest > LONGEST_PICTURE_SIDE) return Group::paint(canvas);
    if (!picture_ || !canvas.suits(*picture_)) {
        picture_ = std::make_shared<FlatPicture>(canvas.flatten(bounds, [&] { Group::paint(canvas); }));
    }
    canvas.drawFlat(*picture_);
}

}  // namespace gm
