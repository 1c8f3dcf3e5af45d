/*
 * Cuts textures into frames and draws one region of a texture at a chosen size. setFrame and
 * setSource pick the texture and region together, setSize changes only the drawn size, and paint
 * stretches the region over localBounds.
 */
#include "platform/display/image.h"

#include <algorithm>

#include "base/error.h"
#include "base/number.h"
#include "platform/display/canvas.h"

namespace gm {

ImageSheet ImageSheet::uniform(TexturePtr texture, Size frame, int count) {
    if (!texture || frame.width <= 0 || frame.height <= 0) fail("a sheet needs a picture and a frame size");
    // At least one column, as the loop divides by this number. A texture 96 wide with frames 32
    // wide has 3 columns, so index 4 falls in column 1, row 1.
    const int columns = std::max(1, toInt(texture->size().width / frame.width));
    ImageSheet sheet{std::move(texture)};
    for (int index = 0; index < count; ++index) {
        const int column = index % columns, row = index / columns;
        sheet.frames.push_back({column * frame.width, row * frame.height, frame.width, frame.height});
    }
    return sheet;
}

// The texture is copied, not moved, because the second argument reads it too and the order of
// evaluation is not fixed.
Image::Image(TexturePtr texture) : Image(texture, texture ? texture->bounds() : Box{}) {}

Image::Image(TexturePtr texture, Box region) {
    setSource(std::move(texture), region);
}

Image::Image(ImageSheetPtr sheet, int frame) : sheet_(std::move(sheet)) {
    setFrame(frame);
}

void Image::setFrame(int frame) {
    // Checked before anything changes, so a refused frame leaves the picture as it was. An image
    // made from a bare texture has no sheet and ends here too.
    if (!sheet_ || frame < 1 || frame > std::ssize(sheet_->frames)) fail("the picture '{}' has no frame {}", id, frame);
    const Box& region = sheet_->frames[frame - 1];
    // Frames of one size keep the stretch that the picture was given.
    if (region.width != region_.width || region.height != region_.height) size_ = {region.width, region.height};
    texture_ = sheet_->texture;
    region_ = region;
}

void Image::setSource(TexturePtr texture, Box region) {
    // The sheet is kept, so a later setFrame can return to its frames.
    texture_ = std::move(texture);
    region_ = region;
    size_ = {region.width, region.height};
}

void Image::setSize(Size size) {
    size_ = size;
}

Box Image::localBounds() const {
    return anchoredBox(size_);
}

void Image::paint(Canvas& canvas) {
    if (texture_) canvas.drawTexture(*texture_, region_, localBounds());
}

}  // namespace gm
