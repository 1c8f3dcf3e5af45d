/*
 * Lays screenshots out in captioned grids and saves each grid as a picture. The list is cut into
 * runs of at most eight. For each run, the first picture is measured to get the size of a cell, a
 * stage just large enough for the grid is made, and the pictures are shrunk, loaded and pinned to
 * it before the stage is captured. Since one picture sets the cell for its whole sheet, the
 * pictures of a run should share one shape. A picture that cannot be read, or a sheet that cannot
 * be written, ends in fail().
 */
#include "gallery/contact_sheet.h"

#include <algorithm>
#include <span>

#include "base/error.h"
#include "drive/scratch_folder.h"
#include "launch_options.h"
#include "platform/device.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/folders.h"
#include "platform/palette.h"
#include "platform/picture_file.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr std::size_t COLUMNS = 4;
constexpr std::size_t PER_SHEET = 2 * COLUMNS;
constexpr int LONGEST_SIDE = 640;
constexpr double GAP = 8;
constexpr double CAPTION_HEIGHT = 24;

/// A screen of its own, on which a sheet is laid out.
class Easel {
public:
    // Pixel size and content size are the same, so one unit of the layout is one pixel of the
    // sheet.
    explicit Easel(Size size)
        : platform_(clock_, Folders::inHome(builtInResources(), scratch_.path()), Device(),
                    {.pixelSize = size, .contentSize = size}) {
        display().stage().add<Rect>(size, palette::DARK_STONE)->moveTo(display().centre());
    }

    Display& display() { return platform_.display(); }

    // The shrunk copy keeps the file's name in the scratch folder, so pictures on one easel need
    // different names, even if they come from different folders.
    TexturePtr loadSmall(const Path& picture) {
        const Path small = scratch_.path() / picture.filename();
        if (!copyPictureAsPng(picture, small, LONGEST_SIDE)) fail("{}: cannot be read", picture.string());
        return display().loadTexture(small);
    }

    // The corner is the top left of the cell. The caption is centred in the first 24 units and the
    // image starts below them: for a corner at y 0, the caption sits at 12 and the image's top at
    // 24.
    void pin(const Path& picture, Point corner) {
        const auto caption =
            display().stage().add<Text>(picture.stem().string(), TextStyle{.font = platform_.systemFont()});
        const auto image = display().stage().add<Image>(loadSmall(picture));
        caption->anchorX = image->anchorX = image->anchorY = 0;
        caption->moveTo({corner.x, corner.y + CAPTION_HEIGHT / 2});
        image->moveTo({corner.x, corner.y + CAPTION_HEIGHT});
    }

private:
    // The order of the members matters: the platform is built from the folder and the clock, so
    // they must be made before it and outlive it.
    ScratchFolder scratch_;
    VirtualClock clock_;
    Platform platform_;
};

void writeSheet(std::span<const Path> pictures, const Path& file) {
    // A throwaway easel serves to measure the first picture, because the real one needs its size
    // up front. The run must not be empty, which the loop in writeContactSheets ensures.
    const Size small = Easel({1, 1}).loadSmall(pictures.front())->size();
    const Size cell = {small.width + GAP, small.height + CAPTION_HEIGHT + GAP};
    // Rounds up: five pictures give (5 + 3) / 4 = 2 rows.
    const std::size_t rows = (pictures.size() + COLUMNS - 1) / COLUMNS;
    // A cell holds the gap to its right, and one more gap goes on the left. With pictures 360
    // wide, a cell is 368, so three of them need 8 + 3 * 368 = 1112. A short run gets a narrower
    // sheet.
    Easel easel({GAP + cell.width * std::min(COLUMNS, pictures.size()), cell.height * rows});
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::size_t row = i / COLUMNS;
        easel.pin(pictures[i], {GAP + cell.width * (i % COLUMNS), cell.height * row});
    }
    if (!easel.display().capture(file)) fail("{}: cannot be written", file.string());
}

}  // namespace

// Eighteen pictures make sheets of 8, 8 and 2, the last one numbered 16 / 8 + 1 = 3. An empty list
// writes nothing.
void writeContactSheets(const std::vector<Path>& pictures, const Path& folder) {
    for (std::size_t first = 0; first < pictures.size(); first += PER_SHEET) {
        writeSheet(std::span(pictures).subspan(first, std::min(PER_SHEET, pictures.size() - first)),
                   folder / fmt::format("sheet_{}.png", first / PER_SHEET + 1));
    }
}

}  // namespace gm
