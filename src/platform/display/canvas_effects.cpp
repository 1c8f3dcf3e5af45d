// The canvas's detours through main memory. The software renderer has no custom blending, so masks, flattened groups
// and the rarer blend modes are worked out on pixels that were read back, which gives one result on every renderer.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "base/number.h"
#include "platform/display/canvas.h"
#include "platform/display/render_device.h"

namespace gm {
namespace {

constexpr double LONGEST_OFFSCREEN_SIDE = 4096;

// Division rounds down, so a share of 255 leaves a channel as it was and 0 clears it: 200 with a
// share of 128 gives 25600 / 255 = 100.
std::uint8_t scaled(std::uint8_t channel, int share) {
    return static_cast<std::uint8_t>(channel * share / FULL_CHANNEL);
}

/// What multiplying by the drawing does to each channel below it.
PixelBuffer multiplyFactors(PixelBuffer drawing) {
    for (Bgra& pixel : drawing.pixels) {
        // The drawing's colours are already multiplied by its opacity, so adding what is missing
        // from that opacity gives the factor. A clear pixel gives 255 and leaves what lies below
        // alone; a channel of 64 at opacity 128 gives 64 + 127 = 191.
        const auto factor = [clear = FULL_CHANNEL - pixel.a](int channel) {
            return static_cast<std::uint8_t>(std::min(FULL_CHANNEL, channel + clear));
        };
        pixel = {factor(pixel.b), factor(pixel.g), factor(pixel.r), FULL_CHANNEL};
    }
    return drawing;
}

// The first half of a screen blend: what lies below is multiplied by one minus the drawing. It
// needs colours still multiplied by opacity, so that a clear pixel, being 0, turns into 255 and
// changes nothing.
PixelBuffer inverted(PixelBuffer drawing) {
    const auto invert = [](int channel) { return static_cast<std::uint8_t>(FULL_CHANNEL - channel); };
    for (Bgra& pixel : drawing.pixels) pixel = {invert(pixel.b), invert(pixel.g), invert(pixel.r), FULL_CHANNEL};
    return drawing;
}

}  // namespace

struct TintedPicture {
    TintedPicture(std::shared_ptr<RenderDevice> device, int width, int height)
        : texture(std::move(device), width, height, DeviceTexture::Use::ChangingPicture) {}

    // Empty until the texture is first written, so that no key can match a texture without
    // content.
    std::optional<std::uint32_t> tint;
    DeviceTexture texture;
};

// The box is where the whole pixels of the picture lie in the node's units, which may be slightly
// more than was asked for.
struct Canvas::Offscreen {
    PixelBuffer picture;
    Box box;
};

Canvas::Offscreen Canvas::paintOffscreen(const Box& box, double density, const std::function<void()>& paint) {
    // Caps the longer side at about 4096 pixels by giving up detail: a box 5000 wide at density 2
    // is painted at 4096 / 5000 = 0.8192.
    density = std::min(density, LONGEST_OFFSCREEN_SIDE / std::max(box.width, box.height));
    // Rounding outward keeps the box whole. With x 10.3, width 5 and density 2, the pixels run
    // from 20 to 31, and the box returned starts at 10 and is 5.5 wide.
    const double left = std::floor(box.x * density), top = std::floor(box.y * density);
    const int width = std::max(1, toInt(std::ceil(box.right() * density) - left));
    const int height = std::max(1, toInt(std::ceil(box.bottom() * density) - top));

    const Scope scope(*this);
    // The tint is left as it is, so it goes into the off-screen pixels and must not be applied
    // again when they are composited.
    state_.toPixels = Affine::placement({-left, -top}, density, density);
    state_.clip = {0, 0, width, height};
    // Additive blending waits until the finished picture is drawn, and opacity must come out right
    // here because the pixels are read back.
    state_.isAdditive = false;
    state_.isOverOpaque = false;
    return {renderOffscreen(device_, width, height, paint),
            {left / density, top / density, width / density, height / density}};
}

FlatPicture Canvas::flatten(const Box& box, const std::function<void()>& paint) {
    FlatPicture flat{.density = density(), .isGrey = state_.isGrey};
    // Without a texture, drawFlat draws nothing.
    if (box.isEmpty()) return flat;
    const Scope scope(*this);
    // With both tints cleared, one picture serves under whatever tint drawFlat finds later.
    state_.tint = state_.inheritedTint = {};
    // The density recorded is the one asked for, even if paintOffscreen lowers it; otherwise a
    // capped picture would never pass suits.
    Offscreen drawing = paintOffscreen(box, flat.density, paint);
    drawing.picture.unpremultiply();
    // The texture is made before the pixels are moved out of the drawing below.
    flat.texture = std::make_shared<DeviceTexture>(device_, drawing.picture);
    flat.box = drawing.box;
    flat.pixels = std::make_shared<const PixelBuffer>(std::move(drawing.picture));
    return flat;
}

bool Canvas::suits(const FlatPicture& picture) const {
    constexpr double UNSEEN_CHANGE = 0.01;
    // Tint is not compared, since the picture holds none, but grey is fixed in its pixels. A
    // picture made at density 1.5 still suits 1.505, but not 1.52.
    return picture.isGrey == state_.isGrey && std::abs(picture.density - density()) < UNSEEN_CHANGE;
}

void Canvas::drawFlat(const FlatPicture& picture) {
    if (!picture.texture) return;
    const Color color = finalColor({});
    if (color == Color{} || !picture.pixels)
        return drawPixels(*picture.texture, picture.texture->bounds(), picture.box);
    // Checked before tintedTexture, which may have to rewrite the whole picture.
    if (color.a < FAINTEST_ALPHA || !shows(picture.box)) return;
    DeviceTexture& tinted = tintedTexture(picture, color);
    // The patch has the default colour because the tint is already in the texels.
    draw({tinted, tinted.bounds(), {}, translucentMix()}, picture.box);
}

DeviceTexture& Canvas::tintedTexture(const FlatPicture& picture, Color color) {
    const auto byte = [](double channel) { return toInt(std::clamp(channel, 0.0, 1.0) * FULL_CHANNEL + 0.5); };
    const std::array<int, 4> shares{byte(color.b), byte(color.g), byte(color.r), byte(color.a)};
    // One byte per channel, blue highest and opacity lowest: white at half opacity gives
    // 0xFFFFFF80. Tints that round to the same bytes share a key and cause no rewrite.
    std::uint32_t key = 0;
    for (const int share : shares) key = key << 8U | static_cast<std::uint32_t>(share);
    // Kept on the picture, so it outlasts this canvas. It holds a single tint: drawing one picture
    // in two colours by turns rewrites the texture each time.
    std::shared_ptr<TintedPicture>& tinted = picture.tinted;
    const PixelBuffer& original = *picture.pixels;
    if (!tinted) tinted = std::make_shared<TintedPicture>(device_, original.width, original.height);
    if (tinted->tint != key) {
        // A fade tints a picture of the whole field anew every frame: a table per channel keeps that cheap.
        std::array<std::array<std::uint8_t, FULL_CHANNEL + 1>, 4> tables{};
        for (std::size_t channel = 0; channel < shares.size(); ++channel) {
            for (int value = 0; value <= FULL_CHANNEL; ++value) {
                tables[channel][value] = scaled(static_cast<std::uint8_t>(value), shares[channel]);
            }
        }
        tinted->texture.rewrite([&](int row, std::span<Bgra> pixels) {
            std::ranges::transform(std::span(&original.at(0, row), pixels.size()), pixels.begin(), [&](Bgra pixel) {
                return Bgra{tables[0][pixel.b], tables[1][pixel.g], tables[2][pixel.r], tables[3][pixel.a]};
            });
        });
        tinted->tint = key;
    }
    return tinted->texture;
}

void Canvas::drawThroughEffects(Node& node) {
    Box box = node.localBounds();
    if (node.mask) {
        const Size size = node.mask->size();
        // The mask is centred on the node's origin, and nothing beyond it would remain, so that
        // part is not painted.
        box = overlapOf(box, {-size.width / 2, -size.height / 2, size.width, size.height});
    }
    if (box.isEmpty() || !shows(box)) return;

    // A magnified node gains no detail, and a small vignette stretched over the screen stays cheap.
    Offscreen drawing = paintOffscreen(box, std::min(density(), windowDensity_), [&] { node.paint(*this); });
    // Must come before the blend modes: the mask scales colour and opacity alike, which makes the
    // factors below fade towards 255, or no change.
    if (node.mask) applyMask(drawing, *node.mask);
    if (node.blendMode == BlendMode::Multiply) {
        return composite(multiplyFactors(std::move(drawing.picture)), drawing.box, Mix::Modulate);
    }
    const bool isScreen = node.blendMode == BlendMode::Screen;
    // Screen is below * (1 - drawing) + drawing, so the darkening pass comes first. An opaque 128
    // over 100 gives about 50, then 178; adding first would give about 114. The picture is copied
    // here because the second pass needs it.
    if (isScreen) composite(inverted(drawing.picture), drawing.box, Mix::Modulate);
    drawing.picture.unpremultiply();
    composite(drawing.picture, drawing.box, isScreen ? Mix::Add : translucentMix());
}

void Canvas::applyMask(Offscreen& drawing, Texture& mask) {
    const std::vector<std::uint8_t>& coverage = mask.coverage();
    const PixelRect texels = mask.variant(false, 0).bounds();
    PixelBuffer& picture = drawing.picture;
    // Places count from the mask's centre. On a mask 100 long with 50 texels, place 0 falls on
    // texel 25, and place 50 gives 50, clamped to 49. The clamp also catches pixels that the
    // outward rounding put past the edge.
    const auto texelAt = [](double place, double maskLength, int texelCount) {
        return std::clamp(toInt((place / maskLength + 0.5) * texelCount), 0, texelCount - 1);
    };

    // Columns are the same for each row, so they are worked out once.
    std::vector<int> columns(picture.width);
    for (int x = 0; x < picture.width; ++x) {
        // Half a pixel is added to sample at the pixel's centre.
        const double place = drawing.box.x + (x + 0.5) * drawing.box.width / picture.width;
        columns[x] = texelAt(place, mask.size().width, texels.width);
    }
    for (int y = 0; y < picture.height; ++y) {
        const double place = drawing.box.y + (y + 0.5) * drawing.box.height / picture.height;
        const std::size_t row = texelAt(place, mask.size().height, texels.height);
        const std::uint8_t* shares = &coverage[row * texels.width];
        Bgra* pixel = &picture.at(0, y);
        for (const int column : columns) {
            const int share = shares[column];
            *pixel = {scaled(pixel->b, share), scaled(pixel->g, share), scaled(pixel->r, share),
                      scaled(pixel->a, share)};
            ++pixel;
        }
    }
}

void Canvas::composite(const PixelBuffer& pixels, const Box& box, Mix mix) {
    // The texture lives for this one draw, so an effect uploads its pixels anew each time it is
    // painted.
    DeviceTexture texture(device_, pixels);
    draw({texture, texture.bounds(), {}, mix}, box);
}

}  // namespace gm
