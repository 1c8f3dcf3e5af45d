// The screen: the root of the display tree, its textures and fonts, and the way touches reach it.
#pragma once

#include <map>

#include "base/file.h"
#include "platform/display/image.h"
#include "platform/display/node.h"
#include "platform/display/text.h"

struct SDL_Renderer;

namespace gm {

class TouchRouter;

enum class CaptureArea {
    Content,  ///< The content alone, opaque.
    Window,   ///< All that the window shows, what lies beyond the content included, on a transparent background.
};

class Display {
public:
    /// Draws with the renderer, which must outlive it, letterboxed into whatever size its output has.
    Display(SDL_Renderer* renderer, Size contentSize);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Size contentSize() const;
    Point centre() const { return {contentSize().width / 2, contentSize().height / 2}; }

    /// The game's tree: the scenes at the back, then whatever is put above them (message boxes, toasts).
    Group& stage();
    /// Above the stage, for the platform's own dialogs and the frame meter.
    Group& systemLayer();

    /// Null when the file is missing or is no picture. Those who ask for one file share its texture while any holds it.
    TexturePtr loadTexture(const Path& file);
    /// Opens each file once; throws when it is no font.
    FontPtr font(const Path& file);

    /// Feeds the one finger: Began, Moved, Ended or Cancelled, at a place in content units.
    void touch(TouchPhase phase, Point at);
    /// Turns the mouse wheel over whichever scroll view lies uncovered at that place. Positive is away from the user.
    void wheel(Point at, double notches);
    /// The nodes with a touch listener that a touch at that place would be offered to, in order.
    std::vector<NodePtr> touchTargets(Point at);
    Point pixelToContent(Point pixel) const;

    /// Draws the tree; presenting it is the window's business.
    void draw();
    /// Draws the tree and writes it as a PNG file.
    bool capture(const Path& file, CaptureArea area = CaptureArea::Content);

    int textureCount() const;
    std::size_t textureBytes() const;
    /// The widest and tallest texture that the renderer takes, in pixels.
    int maxTextureSize() const;
    /// How many pictures, shapes and glyphs the last draw sent to the renderer.
    int lastDrawCount() const;

private:
    /// From content units to the pixels of the renderer's output.
    Affine letterbox() const;
    bool captureWindow(const Path& file);

    Size contentSize_;
    std::shared_ptr<RenderDevice> device_;
    std::shared_ptr<TouchRouter> root_;
    GroupPtr stage_, systemLayer_;
    std::map<Path, std::weak_ptr<Texture>> textures_;
    std::map<Path, FontPtr> fonts_;
};

}  // namespace gm
