// The still ground of a battlefield, drawn once into a picture.
#pragma once

#include "platform/display/canvas.h"

namespace gm {

/// Hundreds of overlapping tiles cost the software renderer more than a frame, while one picture of them costs a
/// few milliseconds. It holds nothing that moves: call invalidate after changing what it holds.
class GroundPicture : public Group {
public:
    void invalidate() { picture_.reset(); }
    void paint(Canvas& canvas) override;

protected:
    void onRemoved() override { invalidate(); }

private:
    std::shared_ptr<FlatPicture> picture_;
};

}  // namespace gm
