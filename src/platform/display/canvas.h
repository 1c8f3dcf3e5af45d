// What nodes paint on.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>

#include "platform/display/node.h"
#include "platform/display/pixel_buffer.h"
#include "platform/display/texture.h"

struct SDL_Color;

namespace gm {

struct TintedPicture;

/// Several pieces drawn into one texture.
struct FlatPicture {
    std::shared_ptr<DeviceTexture> texture;
    Box box;
    double density = 0;
    bool isGrey = false;
    /// What the texture holds, and the last copy of it with a tint multiplied in: the software renderer blends a
    /// picture several times faster than it tints one as it draws.
    std::shared_ptr<const PixelBuffer> pixels;
    mutable std::shared_ptr<TintedPicture> tinted;
};

/// Carries the transform, clip, tint and blending of the node being painted, in whose coordinates everything is given.
/// Upright edges land on whole pixels, so pieces that touch leave no seam at any scale. What lies outside the clip
/// costs no drawing.
class Canvas {
    struct State {
        Affine toPixels;
        PixelRect clip;
        Color tint;
        Color inheritedTint;  ///< The tint without the fill of the node being painted.
        bool isGrey = false;
        bool isAdditive = false;
        bool isOverOpaque = false;  ///< Whether all that is drawn on is opaque, as a window is.
    };

public:
    /// Undoes, when it ends, every change made to the canvas since it began.
    class Scope {
    public:
        explicit Scope(Canvas& canvas) : canvas_(canvas), saved_(canvas.state_) {}
        ~Scope() { canvas_.state_ = saved_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Canvas& canvas_;
        State saved_;
    };

    /// Paints `area` and nothing around it. A canvas over opaque pixels may leave their opacity unknown.
    Canvas(std::shared_ptr<RenderDevice> device, const Affine& toPixels, const Box& area, bool isOverOpaque = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void transform(const Affine& inner) { state_.toPixels = state_.toPixels * inner; }
    /// Under a turn, the upright box around the given one is what clips.
    void clip(const Box& box);
    void tint(Color color) { state_.tint = state_.tint * color; }
    /// For the parts of a node that have a colour of their own, such as a stroke.
    void ignoreNodeFill() { state_.tint = state_.inheritedTint; }
    /// What is drawn from now on adds its light to what lies below.
    void blendAdditively() { state_.isAdditive = true; }

    /// Draws a child of the node being painted.
    void drawNode(Node& node);
    /// Stretches a region of a texture over a box.
    void drawTexture(Texture& texture, const Box& region, const Box& target, Color color = {});
    void drawPixels(DeviceTexture& texture, const PixelRect& region, const Box& target, Color color = {});
    void fillBox(const Box& box, Color color = {});
    /// Fills a convex outline, except for a convex hole inside it.
    void fillConvex(std::span<const Point> outline, std::span<const Point> hole = {}, Color color = {});

    /// Gathers what `paint` draws within a box into one picture, untinted.
    FlatPicture flatten(const Box& box, const std::function<void()>& paint);
    /// Whether the picture is still what flatten would make here.
    bool suits(const FlatPicture& picture) const;
    void drawFlat(const FlatPicture& picture);

    /// Pixels to the unit.
    double density() const;
    bool isUpright() const { return state_.toPixels.isUpright(); }
    /// Whether overlapping pieces would show through each other.
    bool isSeeThrough() const { return state_.tint.a < 1 || state_.isAdditive; }
    /// Whether any of the box lies inside the clip.
    bool shows(const Box& box) const;

private:
    /// Draws nothing fainter than what rounds to a clear pixel.
    static constexpr double FAINTEST_ALPHA = 0.5 / FULL_CHANNEL;

    enum class Mix { Copy, Blend, Add, Modulate };
    struct Patch {
        DeviceTexture& texture;
        PixelRect region;
        Color color;
        Mix mix;
    };
    /// The pixels of an off-screen drawing, with colours multiplied by their opacity.
    struct Offscreen;

    Color finalColor(Color color) const;
    /// Whether each texel of the region, stretched over the box, covers a block of whole pixels.
    bool coversWholePixels(const PixelRect& texels, const Box& target) const;
    /// Draws a region of a picture as pieces that give the same pixels: its opaque core copied, what lies around it
    /// blended, and its wholly transparent margins not at all.
    void drawVisibleParts(Texture& texture, DeviceTexture& source, const PixelRect& texels, const Box& target,
                          Color color);
    Mix translucentMix() const { return state_.isAdditive ? Mix::Add : Mix::Blend; }
    void draw(const Patch& patch, const Box& target);
    /// Draws as part of something already counted.
    void drawUncounted(const Patch& patch, const Box& target);
    void drawUpright(const Patch& patch, const Box& target);
    void drawTurned(const Patch& patch, const Box& target);
    void drawSheared(const Patch& patch, const Box& target);
    void fillRects(std::span<const PixelRect> rects, Color color);
    /// Covers the rectangles with a translucent colour by tiles of it, which blend faster than a filled rectangle.
    void tileRects(std::span<const PixelRect> rects, SDL_Color color);

    void drawThroughEffects(Node& node);
    Offscreen paintOffscreen(const Box& box, double density, const std::function<void()>& paint);
    void applyMask(Offscreen& drawing, Texture& mask);
    void composite(const PixelBuffer& pixels, const Box& box, Mix mix);
    DeviceTexture& tintedTexture(const FlatPicture& picture, Color color);

    std::shared_ptr<RenderDevice> device_;
    State state_;
    double windowDensity_;
    std::map<std::uint32_t, std::unique_ptr<DeviceTexture>> tiles_;  ///< By colour, for as long as the canvas lives.
};

}  // namespace gm
