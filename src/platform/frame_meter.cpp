/*
 * Counts its own paints against the platform's clock. Once at least a second has passed, the text
 * takes the rate and the texture memory, and a new count begins. Until then the last text stays,
 * at first an empty one.
 */
#include "platform/frame_meter.h"

#include <fmt/core.h>

#include "platform/display/display.h"
#include "platform/palette.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr double SECOND = 1000;
constexpr double MEGABYTE = 1024 * 1024;
constexpr double TEXT_SIZE = 12;
constexpr Point CORNER = {4, 2};

}  // namespace

FrameMeter::FrameMeter(Platform& platform)
    : Text("", {.font = platform.systemFont(), .size = TEXT_SIZE, .outline = palette::INK}),
      platform_(platform),
      countedSince_(platform.clock().now()) {
    id = "frameMeter";
    anchorX = anchorY = 0;
    moveTo(CORNER);
}

void FrameMeter::paint(Canvas& canvas) {
    ++frames_;
    const double elapsed = platform_.clock().now() - countedSince_;
    if (elapsed >= SECOND) {
        // 61 frames in 1017 ms give 61 * 1000 / 1017, shown as 60 fps.
        setText(fmt::format("{:.0f} fps  {:.1f} MB", frames_ * SECOND / elapsed,
                            platform_.display().textureBytes() / MEGABYTE));
        countedSince_ += elapsed;
        frames_ = 0;
    }
    Text::paint(canvas);
}

}  // namespace gm
