/*
 * Draws nodes, pictures and shapes through an SDL renderer, under a state of transformation, clip,
 * tint and blending. drawNode folds a node's properties into that state and lets the node paint,
 * and the drawing methods read the state back. A picture becomes a patch of texels that is drawn
 * upright, turned or sheared, as the transformation demands. Shapes become rectangles of whole
 * pixels, which are filled directly or covered with tiles of their colour. Upright pictures and
 * shapes share one rounding rule, so edges that meet in units also meet in pixels.
 */
#include "platform/display/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/number.h"
#include "platform/display/render_device.h"

namespace gm {
namespace {

constexpr int TILE_SIDE = 128;

/// The pixel boundary nearest to a coordinate. The bias keeps rounding errors from sending two edges that meet in the
/// middle of a pixel different ways.
int snap(double coordinate) {
    // The limit keeps the result within an int. With the bias, 2.5 and 2.49995 both become 3.
    constexpr double BIAS = 1e-4, FARTHEST = 1e8;
    return toInt(std::clamp(coordinate, -FARTHEST, FARTHEST) + 0.5 + BIAS);
}

PixelRect snap(const Box& box) {
    const int left = snap(box.x), top = snap(box.y);
    return {left, top, snap(box.right()) - left, snap(box.bottom()) - top};
}

// Rectangles that do not meet give a width or height of zero or less, so callers test the result
// for emptiness before using it.
PixelRect overlapOf(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    return {left, top, std::min(a.right(), b.right()) - left, std::min(a.bottom(), b.bottom()) - top};
}

SDL_Rect toSdl(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

SDL_Color toSdl(Color color) {
    const auto byte = [](double channel) {
        return static_cast<Uint8>(toInt(std::clamp(channel, 0.0, 1.0) * FULL_CHANNEL + 0.5));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// The corners go round the box from the top left. drawSheared pairs texels with targets by this
// order, and fillConvex needs neighbours to be joined by an edge.
std::array<Point, 4> cornersOf(const Box& box) {
    return {{{box.x, box.y}, {box.right(), box.y}, {box.right(), box.bottom()}, {box.x, box.bottom()}}};
}

/// A run of a texture's rows or columns, and the run of the screen's that it is stretched over.
struct Run {
    int source = 0, sourceLength = 0, target = 0, targetLength = 0;
};

// Three runs are the most that clipping yields: a cut texel, the whole ones between, and another
// cut texel.
struct Runs {
    std::array<Run, 3> runs;
    std::size_t count = 0;

    const Run* begin() const { return runs.data(); }
    const Run* end() const { return runs.data() + count; }
};

/// Cuts a run to a range of the screen. The software renderer clips by whole texels, which bends a magnified picture
/// or loses it, so the texel that a clip edge passes through is drawn as a run of its own.
Runs clipRun(const Run& whole, bool isMirrored, int clipStart, int clipEnd) {
    // Take 4 texels stretched over pixels 0 to 40 and a clip from 15 to 33. Texel 1 is drawn over
    // 15 to 20, texel 2 over 20 to 30 and texel 3 over 30 to 33.
    const int start = std::max(whole.target, clipStart), end = std::min(whole.target + whole.targetLength, clipEnd);
    if (start >= end) return {};
    if (end - start == whole.targetLength) return {{whole}, 1};

    Runs result;
    const auto add = [&](int texel, int texels, int from, int to) {
        // Texels are counted along the screen, so a mirrored picture reads them from the far end:
        // of 4 texels, the first on screen is number 3 of the source.
        const int offset = isMirrored ? whole.sourceLength - texel - texels : texel;
        // A clip edge that falls on a texel boundary leaves an empty run, which is dropped.
        if (from < to) result.runs[result.count++] = {whole.source + offset, texels, from, to - from};
    };
    const double magnification = static_cast<double>(whole.targetLength) / whole.sourceLength;
    const auto edge = [&](int texel) { return whole.target + snap(texel * magnification); };
    // The first whole texel after the start and the end of the last whole one. If they are out of
    // order, the clip lies within a single texel: a clip from 12 to 17 above gives 2 and 1, and
    // only texel 1 is drawn.
    const int first = toInt(std::ceil((start - whole.target) / magnification));
    const int last = toInt((end - whole.target) / magnification);
    if (first > last) {
        add(last, 1, start, end);
    } else {
        add(first - 1, 1, start, edge(first));
        add(first, last - first, edge(first), edge(last));
        add(last, 1, edge(last), end);
    }
    return result;
}

/// Where an outline begins and ends on one row of pixels.
struct Crossing {
    // The ends start out reversed, so the first crossing sets both, and a row that no edge meets
    // keeps left greater than right.
    double left = std::numeric_limits<double>::infinity(), right = -std::numeric_limits<double>::infinity();
};

// Keeps only the outermost crossings of each row, which describes the shape fully only if it is
// convex. An empty outline leaves all rows uncrossed, which is how a shape without a hole is
// handled.
std::vector<Crossing> crossingsOf(std::span<const Point> outline, const Affine& toPixels, const PixelRect& area) {
    std::vector<Crossing> rows(area.height);
    for (std::size_t index = 0; index < outline.size(); ++index) {
        Point upper = toPixels.apply(outline[index]), lower = toPixels.apply(outline[(index + 1) % outline.size()]);
        if (upper.y > lower.y) std::swap(upper, lower);
        // An edge counts for the rows whose middle it passes. A level edge has no such rows, so
        // the division below is not reached with a height of zero.
        const int end = std::min(snap(lower.y), area.bottom());
        for (int y = std::max(snap(upper.y), area.y); y < end; ++y) {
            const double x =
                std::lerp(upper.x, lower.x, std::clamp((y + 0.5 - upper.y) / (lower.y - upper.y), 0.0, 1.0));
            // The clamp above keeps x on the edge when the bias in snap lets in a row whose middle
            // lies just past its end.
            Crossing& row = rows[y - area.y];
            row = {std::min(row.left, x), std::max(row.right, x)};
        }
    }
    return rows;
}

/// Lets the renderer do the clipping for as long as it lives.
class RendererClip {
public:
    RendererClip(SDL_Renderer* renderer, const PixelRect& clip) : renderer_(renderer) {
        const SDL_Rect rect = toSdl(clip);
        SDL_RenderSetClipRect(renderer, &rect);
    }
    // This removes the clip altogether and does not bring back an earlier one, so two of these
    // must not be nested.
    ~RendererClip() { SDL_RenderSetClipRect(renderer_, nullptr); }
    // A copy would lift the clip when it died, while the first was still in use.
    RendererClip(const RendererClip&) = delete;
    RendererClip& operator=(const RendererClip&) = delete;

private:
    SDL_Renderer* renderer_;
};

}  // namespace

// density() reads the transformation in state_, so state_ has to be initialised before
// windowDensity_, which is decided by the order of their declarations.
Canvas::Canvas(std::shared_ptr<RenderDevice> device, const Affine& toPixels, const Box& area, bool isOverOpaque)
    : device_(std::move(device)),
      state_{.toPixels = toPixels, .clip = snap(toPixels.apply(area)), .isOverOpaque = isOverOpaque},
      windowDensity_(density()) {}

Canvas::~Canvas() = default;

void Canvas::clip(const Box& box) {
    // The new clip is cut to the old one, so nested clips can only narrow the area.
    state_.clip = overlapOf(state_.clip, snap(state_.toPixels.apply(box)));
}

// Pixels per unit along the axis that is stretched more: scales of 2 and 3 give 3. Turning does
// not change it.
double Canvas::density() const {
    const Affine& map = state_.toPixels;
    return std::sqrt(std::max(map.a * map.a + map.b * map.b, map.c * map.c + map.d * map.d));
}

// A box that merely touches the edge of the clip does not count as shown.
bool Canvas::shows(const Box& box) const {
    const Box onScreen = state_.toPixels.apply(box);
    const PixelRect& clip = state_.clip;
    return !clip.isEmpty() && onScreen.right() > clip.x && onScreen.x < clip.right() && onScreen.bottom() > clip.y &&
           onScreen.y < clip.bottom();
}

// Greying comes after tinting, so the tint loses its colour too. The texels of a picture are
// greyed separately, through the variant that drawTexture asks for.
Color Canvas::finalColor(Color color) const {
    color = color * state_.tint;
    if (state_.isGrey) color.r = color.g = color.b = color.luminance();
    return color;
}

void Canvas::drawNode(Node& node) {
    // A scale of zero would flatten the transformation so that it has no area and its determinant
    // is zero.
    if (!node.isVisible || node.alpha <= 0 || node.xScale == 0 || node.yScale == 0) return;
    const Scope scope(*this);
    transform(node.placement());
    state_.tint.a *= std::min(node.alpha, 1.0);
    // Taken after the alpha and before the fill, so it carries the node's opacity but not its own
    // colour.
    state_.inheritedTint = state_.tint;
    tint(node.fill);
    // Only ever switched on here, so a node inside a grey one stays grey whatever its own setting.
    if (node.isGrey) state_.isGrey = true;
    if (node.blendMode == BlendMode::Add) blendAdditively();

    // Additive blending is a mode that patches and fills can use directly; masks and these two
    // modes take a separate path.
    if (node.mask || node.blendMode == BlendMode::Multiply || node.blendMode == BlendMode::Screen) {
        drawThroughEffects(node);
    } else {
        node.paint(*this);
    }
}

void Canvas::drawTexture(Texture& texture, const Box& region, const Box& target, Color color) {
    color = finalColor(color);
    if (color.a < FAINTEST_ALPHA || !shows(target)) return;
    const PixelRect whole = snap(texture.bounds());
    PixelRect texels = overlapOf(snap(region), whole);
    if (texels.isEmpty()) return;
    // Copying is the same as blending only if neither the colour nor any texel in use lets
    // something through. A turned picture is excluded, as it does not fill its upright bounds.
    const bool isCopy = color.a >= 1 && !state_.isAdditive && isUpright() && texture.isOpaque(texels);

    // Only photographs are smoothed when they shrink; the frames of a sheet would bleed into each other.
    const double magnification = density() * std::max(target.width / texels.width, target.height / texels.height);
    const bool isSmooth = magnification > 0 && magnification < 1 && texels == whole && texture.isWhollyOpaque();
    // The second argument grows by one each time the size halves: a picture drawn at a quarter of
    // its size asks for 2. Anything not smoothed asks for 0.
    DeviceTexture& source = texture.variant(state_.isGrey, isSmooth ? toInt(-std::log2(magnification)) : 0);
    source.setSmooth(isSmooth);
    // The variant may have fewer texels than the texture, so the region is converted to its scale.
    // If 1024 texels became 256, a region starting at 512 starts at 128.
    if (source.bounds() != whole) {
        const Affine shrink{.a = source.bounds().width / texture.size().width,
                            .d = source.bounds().height / texture.size().height};
        texels = overlapOf(snap(shrink.apply(region)), source.bounds());
    }
    const Mix mix = isCopy ? Mix::Copy : translucentMix();
    // Splitting needs an exact match between texels and pixels. It is ruled out for a reduced
    // variant, for a region that the texture's edge has cut, and for texels that cover fractions
    // of pixels; a plain copy gains nothing from it.
    if (isCopy || source.bounds() != whole || texels != snap(region) || !coversWholePixels(texels, target)) {
        return draw({source, texels, color, mix}, target);
    }
    drawVisibleParts(texture, source, texels, target, color);
}

// 16 texels over 32 pixels starting on a boundary pass, while 16 over 40 do not, as each would
// cover 2.5. The tolerance absorbs the rounding errors of the transformation.
bool Canvas::coversWholePixels(const PixelRect& texels, const Box& target) const {
    if (!isUpright()) return false;
    const Box onScreen = state_.toPixels.apply(target);
    const double across = onScreen.width / texels.width, down = onScreen.height / texels.height;
    const auto isWhole = [](double value) {
        constexpr double UNSEEN_FRACTION = 1e-6;
        return std::abs(value - std::round(value)) < UNSEEN_FRACTION;
    };
    return across >= 1 && down >= 1 && isWhole(across) && isWhole(down) && isWhole(onScreen.x) && isWhole(onScreen.y);
}

// Blending a wholly transparent texel changes nothing, and blending an opaque one gives what copying it does, which
// the software renderer does many times faster. Where every texel covers whole pixels, it samples a part of a picture
// as it samples the whole, so the parts give the very pixels that the whole would: the tiles of a field are half
// empty, and blending them whole took most of the time of laying the ground.
void Canvas::drawVisibleParts(Texture& texture, DeviceTexture& source, const PixelRect& texels, const Box& target,
                              Color color) {
    const double unitsAcross = target.width / texels.width, unitsDown = target.height / texels.height;
    const auto drawPart = [&](const PixelRect& part, Mix mix) {
        if (part.isEmpty()) return;
        const Box box{target.x + (part.x - texels.x) * unitsAcross, target.y + (part.y - texels.y) * unitsDown,
                      part.width * unitsAcross, part.height * unitsDown};
        drawUncounted({source, part, color, mix}, box);
    };
    // The pieces are drawn uncounted, so a picture counts once however it is split, and even if
    // nothing of it is visible.
    ++device_->drawCount;
    const PixelRect visible = texture.visiblePart(texels);
    if (visible.isEmpty()) return;
    const bool canCopy = color.a >= 1 && !state_.isAdditive;
    // When copying is not possible the core stays empty, and the test below sends the whole
    // visible part to blending. For a visible part of 16 by 16, a core of 8 by 16 is just enough
    // to split, and one of 11 by 11 is not.
    const PixelRect core = canCopy ? texture.opaqueCore(visible) : PixelRect{};
    // A small core is not worth the extra pieces.
    if (core.width * core.height * 2 < visible.width * visible.height) return drawPart(visible, translucentMix());
    drawPart(core, Mix::Copy);
    // The upper and lower margins take the full width and the side ones only the height of the
    // core, so no texel is blended twice.
    const std::array<PixelRect, 4> margins{{
        {visible.x, visible.y, visible.width, core.y - visible.y},
        {visible.x, core.bottom(), visible.width, visible.bottom() - core.bottom()},
        {visible.x, core.y, core.x - visible.x, core.height},
        {core.right(), core.y, visible.right() - core.right(), core.height},
    }};
    for (const PixelRect& margin : margins) {
        if (!margin.isEmpty()) drawPart(texture.visiblePart(margin), translucentMix());
    }
}

// Nothing is known here about which texels are opaque, so the patch is blended and not copied.
void Canvas::drawPixels(DeviceTexture& texture, const PixelRect& region, const Box& target, Color color) {
    color = finalColor(color);
    if (color.a >= FAINTEST_ALPHA && shows(target)) draw({texture, region, color, translucentMix()}, target);
}

void Canvas::draw(const Patch& patch, const Box& target) {
    if (!patch.texture.handle() || patch.region.isEmpty() || target.isEmpty()) return;
    ++device_->drawCount;
    drawUncounted(patch, target);
}

void Canvas::drawUncounted(const Patch& patch, const Box& target) {
    SDL_Texture* texture = patch.texture.handle();
    if (!texture || patch.region.isEmpty() || target.isEmpty()) return;
    // Indexed by the value of Mix, so the order here must match the order of that enumeration.
    constexpr std::array MODES{SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_MOD};
    const SDL_Color color = toSdl(patch.color);
    // SDL keeps these settings on the texture itself, so they are set for every patch; otherwise
    // those of the previous one would carry over.
    SDL_SetTextureBlendMode(texture, MODES[static_cast<std::size_t>(patch.mix)]);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);

    if (isUpright()) return drawUpright(patch, target);
    const RendererClip clip(device_->renderer(), state_.clip);
    constexpr double UNSEEN_SHEAR = 1e-3;
    const Affine& map = state_.toPixels;
    // The product of the two axes is zero when they are at right angles, as after turning and
    // scaling. Comparing it with the determinant makes the test independent of scale.
    if (std::abs(map.a * map.c + map.b * map.d) > UNSEEN_SHEAR * std::abs(map.determinant())) {
        drawSheared(patch, target);
    } else {
        drawTurned(patch, target);
    }
}

void Canvas::drawUpright(const Patch& patch, const Box& target) {
    const PixelRect onScreen = snap(state_.toPixels.apply(target));
    const PixelRect &region = patch.region, &clip = state_.clip;
    const bool mirrorsX = state_.toPixels.a < 0, mirrorsY = state_.toPixels.d < 0;
    const auto flip = static_cast<SDL_RendererFlip>((mirrorsX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) |
                                                    (mirrorsY ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE));
    // Each axis is cut to the clip by itself, so the renderer needs no clip here and a patch takes
    // nine copies at most. Outside the clip a run list is empty and nothing is drawn.
    const Runs across = clipRun({region.x, region.width, onScreen.x, onScreen.width}, mirrorsX, clip.x, clip.right());
    const Runs down = clipRun({region.y, region.height, onScreen.y, onScreen.height}, mirrorsY, clip.y, clip.bottom());
    for (const Run& rows : down) {
        for (const Run& columns : across) {
            const SDL_Rect from{columns.source, rows.source, columns.sourceLength, rows.sourceLength};
            const SDL_Rect to{columns.target, rows.target, columns.targetLength, rows.targetLength};
            // The flip mirrors the texels within each piece, while clipRun has already chosen the
            // mirrored piece of the source.
            SDL_RenderCopyEx(device_->renderer(), patch.texture.handle(), &from, &to, 0, nullptr, flip);
        }
    }
}

void Canvas::drawTurned(const Patch& patch, const Box& target) {
    const Affine& map = state_.toPixels;
    const Point centre = map.apply(target.centre());
    const int width = snap(target.width * std::hypot(map.a, map.b));
    const int height = snap(target.height * std::hypot(map.c, map.d));
    const SDL_Rect from = toSdl(patch.region);
    // SDL turns a picture about the middle of its rectangle when no pivot is given, so the
    // unturned rectangle is laid around the mapped centre.
    const SDL_Rect to{snap(centre.x - width / 2.0), snap(centre.y - height / 2.0), width, height};
    if (width <= 0 || height <= 0) return;
    const double degrees = std::atan2(map.b, map.a) * 180 / std::numbers::pi;
    // The angle is that of the x axis, so any mirroring is left to the y axis. A picture mirrored
    // from left to right comes out as a half turn with a vertical flip.
    SDL_RenderCopyEx(device_->renderer(), patch.texture.handle(), &from, &to, degrees, nullptr,
                     map.determinant() < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// The software renderer leaves the last row and column of texels out of a triangle, so only shear is drawn this way.
void Canvas::drawSheared(const Patch& patch, const Box& target) {
    const double width = patch.texture.bounds().width, height = patch.texture.bounds().height;
    const PixelRect& region = patch.region;
    // SDL_RenderGeometry expects texture coordinates as fractions of the whole texture, not as
    // texels.
    const auto texels = cornersOf({region.x / width, region.y / height, region.width / width, region.height / height});
    const auto corners = cornersOf(target);
    const auto toFloats = [](Point point) {
        return SDL_FPoint{static_cast<float>(point.x), static_cast<float>(point.y)};
    };
    std::array<SDL_Vertex, 4> vertices{};
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        // Geometry takes its colour and opacity from the vertices and ignores the modulation set
        // on the texture.
        vertices[index] = {toFloats(state_.toPixels.apply(corners[index])), toSdl(patch.color),
                           toFloats(texels[index])};
    }
    // Both triangles share the diagonal from the top left to the bottom right corner.
    constexpr std::array TRIANGLES{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(device_->renderer(), patch.texture.handle(), vertices.data(), vertices.size(), TRIANGLES.data(),
                       TRIANGLES.size());
}

void Canvas::fillBox(const Box& box, Color color) {
    if (box.isEmpty() || !shows(box)) return;
    if (!isUpright()) return fillConvex(cornersOf(box), {}, color);
    PixelRect rect = snap(state_.toPixels.apply(box));
    rect.width = std::max(rect.width, 1);  // A hairline stays visible in a small window.
    rect.height = std::max(rect.height, 1);
    // Clipping comes after the widening, so a hairline outside the clip is not brought back.
    rect = overlapOf(rect, state_.clip);
    if (!rect.isEmpty()) fillRects({&rect, 1}, color);
}

void Canvas::fillConvex(std::span<const Point> outline, std::span<const Point> hole, Color color) {
    if (outline.empty() || finalColor(color).a < FAINTEST_ALPHA) return;
    Box around{outline.front().x, outline.front().y};
    for (const Point& corner : outline) around = boxAround(around, {corner.x, corner.y});
    // Only the rows and columns within the clip are worked out, so the cost follows the visible
    // part of the shape.
    const PixelRect area = overlapOf(snap(state_.toPixels.apply(around)), state_.clip);
    if (area.isEmpty()) return;

    const std::vector<Crossing> outer = crossingsOf(outline, state_.toPixels, area);
    const std::vector<Crossing> inner = crossingsOf(hole, state_.toPixels, area);
    // Parts left and right of a hole are gathered apart, because add only compares with the last
    // rectangle. In one list the two sides would alternate and never merge.
    std::vector<PixelRect> lefts, rights;
    const auto add = [&](std::vector<PixelRect>& rects, int y, double from, double to) {
        const int left = std::max(snap(from), area.x), width = std::min(snap(to), area.right()) - left;
        if (width <= 0) return;
        // A row that matches the one above extends it, so 50 equal rows become one rectangle 50
        // high.
        if (!rects.empty() && rects.back().x == left && rects.back().width == width && rects.back().bottom() == y) {
            ++rects.back().height;
        } else {
            rects.push_back({left, y, width, 1});
        }
    };
    for (int row = 0; row < area.height; ++row) {
        // Without a crossing the inner ends are still reversed, and the row is filled in one
        // piece.
        const bool crossesHole = inner[row].left < inner[row].right;
        add(lefts, area.y + row, outer[row].left, crossesHole ? inner[row].left : outer[row].right);
        if (crossesHole) add(rights, area.y + row, inner[row].right, outer[row].right);
    }
    lefts.insert(lefts.end(), rights.begin(), rights.end());
    fillRects(lefts, color);
}

void Canvas::fillRects(std::span<const PixelRect> rects, Color color) {
    const SDL_Color bytes = toSdl(finalColor(color));
    // Tested on the rounded value, since a faint opacity can come to zero only when it is turned
    // into a byte.
    if (bytes.a == 0 || rects.empty()) return;
    // A tile leaves the pixels below it opaque, whatever they were.
    if (bytes.a < FULL_CHANNEL && !state_.isAdditive && state_.isOverOpaque) return tileRects(rects, bytes);
    SDL_Renderer* renderer = device_->renderer();
    const SDL_BlendMode covering = bytes.a == FULL_CHANNEL ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Additive blending takes precedence even for an opaque colour, which would otherwise replace
    // what lies below.
    SDL_SetRenderDrawBlendMode(renderer, state_.isAdditive ? SDL_BLENDMODE_ADD : covering);
    SDL_SetRenderDrawColor(renderer, bytes.r, bytes.g, bytes.b, bytes.a);
    for (const PixelRect& rect : rects) {
        const SDL_Rect area = toSdl(rect);
        SDL_RenderFillRect(renderer, &area);
    }
    ++device_->drawCount;
}

void Canvas::tileRects(std::span<const PixelRect> rects, SDL_Color color) {
    // The opacity is left out of the key because it is set at drawing time, so one tile serves
    // every opacity of a colour.
    const std::uint32_t key =
        static_cast<std::uint32_t>(color.r) << 16U | static_cast<std::uint32_t>(color.g) << 8U | color.b;
    std::unique_ptr<DeviceTexture>& tile = tiles_[key];
    if (!tile) {
        PixelBuffer pixels(TILE_SIDE, TILE_SIDE);
        // The pixels are stored with blue first, the reverse of the order in SDL_Color.
        std::ranges::fill(pixels.pixels, Bgra{color.b, color.g, color.r, FULL_CHANNEL});
        tile = std::make_unique<DeviceTexture>(device_, TILE_SIDE, TILE_SIDE, DeviceTexture::Use::OpaquePicture);
        tile->write(0, 0, pixels);
    }
    SDL_Texture* texture = tile->handle();
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The tile already holds the colour, so only its opacity is modulated.
    SDL_SetTextureColorMod(texture, FULL_CHANNEL, FULL_CHANNEL, FULL_CHANNEL);
    SDL_SetTextureAlphaMod(texture, color.a);
    for (const PixelRect& rect : rects) {
        for (int top = rect.y; top < rect.bottom(); top += TILE_SIDE) {
            for (int left = rect.x; left < rect.right(); left += TILE_SIDE) {
                // The last tile of a row or column is cut to what is left: a width of 300 takes
                // 128, 128 and 44. The source is cut alike, so nothing is stretched.
                const int width = std::min(TILE_SIDE, rect.right() - left),
                          height = std::min(TILE_SIDE, rect.bottom() - top);
                const SDL_Rect from{0, 0, width, height}, to{left, top, width, height};
                SDL_RenderCopy(device_->renderer(), texture, &from, &to);
            }
        }
    }
    // All the tiles of a call count as one draw, as a batch of filled rectangles does.
    ++device_->drawCount;
}

}  // namespace gm
