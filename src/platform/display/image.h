// Pictures: whole files and frames of sheets. One pixel of a file is one content unit.
#pragma once

#include <memory>
#include <vector>

#include "platform/display/node.h"
#include "platform/display/texture.h"

namespace gm {

/// A texture cut into frames, which count from 1.
struct ImageSheet {
    TexturePtr texture;
    std::vector<Box> frames;

    /// Equal frames, row by row.
    static ImageSheet uniform(TexturePtr texture, Size frame, int count);
};
using ImageSheetPtr = std::shared_ptr<const ImageSheet>;

class Image : public Node {
public:
    explicit Image(TexturePtr texture);
    Image(TexturePtr texture, Box region);
    Image(ImageSheetPtr sheet, int frame);

    /// Shows another frame of the image's sheet; throws when there is no such frame.
    void setFrame(int frame);
    /// Shows a region of any texture, at its own size.
    void setSource(TexturePtr texture, Box region);
    /// Stretches the picture.
    void setSize(Size size);

    Box localBounds() const override;
    void paint(Canvas& canvas) override;

private:
    ImageSheetPtr sheet_;
    TexturePtr texture_;
    Box region_;
    Size size_;
};
using ImagePtr = std::shared_ptr<Image>;

}  // namespace gm
