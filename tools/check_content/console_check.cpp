// The developer console and its bird game: the nodes, pictures and sounds that their code asks for by name.
#include <fmt/format.h>

#include "check_content/content.h"
#include "common/mgr_res.h"
#include "common/ui/mgr_tui.h"
#include "screens/console/console_input.h"

namespace gm {
namespace {

struct Layout {
    std::string file;
    std::vector<std::string> nodes;
};

// The list is built on each call, so consoleKeys() runs with the check and not while constants are
// initialised. Every key needs a button named after it: a key "x" asks for a node "btn_x".
std::vector<Layout> layouts() {
    std::vector<std::string> console = {"btnClose", "btnHistory", "layerOutput"};
    for (const std::string& key : consoleKeys()) console.push_back("btn_" + key);
    return {{"pop_console.tui", console},
            {"item_test_item.tui", {"lblItemId", "lblItemName", "layerIcon"}},
            {"pop_flitterbird.tui", {"btnTap", "layerGame", "layerReady", "layerHud", "lblScore"}}};
}

/// Sheets are cut into frames of a fixed size.
struct Picture {
    std::string file;
    // A width of 0, the default, means that the picture only has to load and may have any size.
    // Otherwise the frames lie side by side in a single row.
    int frameWidth = 0, frameHeight = 0, frames = 1;
};

const std::vector<Picture> PICTURES = {{"fw_images/bg.png"},
                                       {"fw_images/clouds.png"},
                                       {"fw_images/pillar.png"},
                                       {"fw_images/floor.png"},
                                       {"fw_images/sprBird1.png", 88, 72, 5},
                                       {"fw_images/sprBird2.png", 88, 72, 5},
                                       {"fw_images/sprBird3.png", 88, 72, 5},
                                       {"fw_images/sprFruits.png", 60, 60, 5},
                                       {"images/bag.png"}};

const std::vector<std::string> SOUNDS = {"fw_flap", "fw_hit", "fw_die", "fw_eat", "fw_score"};

void checkLayout(Content& content, const Layout& layout) {
    const TuiPtr root = content.app().mgr_tui.load(layout.file, {}, {.noCache = true});
    for (const std::string& id : layout.nodes) {
        if (!root->tui_all(id)) content.report({layout.file, id}, "is missing");
    }
    root->tui_removeSelf();
}

// The picture goes through the game's own resource manager, so a file that exists but yields no
// texture is reported too.
void checkPicture(Content& content, const Picture& picture) {
    const TexturePtr texture = content.app().mgr_res.texture(picture.file);
    if (!texture) return content.report({picture.file}, "is missing or no picture");
    if (picture.frameWidth == 0) return;
    // Five frames of 88 x 72 ask for a sheet of exactly 440 x 72. A larger sheet is reported just
    // like a smaller one.
    const Size expected{static_cast<double>(picture.frameWidth * picture.frames),
                        static_cast<double>(picture.frameHeight)};
    if (texture->size() != expected) {
        content.report({picture.file}, fmt::format("must hold {} frames of {} x {}", picture.frames, picture.frameWidth,
                                                   picture.frameHeight));
    }
}

// Each layout has its own attempt, so one that throws does not keep the next from being checked.
void checkConsole(Content& content) {
    for (const Layout& layout : layouts()) content.attempt({layout.file}, [&] { checkLayout(content, layout); });
    for (const Picture& picture : PICTURES) checkPicture(content, picture);
    for (const std::string& sound : SOUNDS) {
        // "fw_flap" stands for "audio/sfx_fw_flap.mp3". Only the presence of the file is tested;
        // the sound is not decoded.
        const std::string file = "audio/sfx_" + sound + ".mp3";
        if (!content.exists(file)) content.report({file}, "is missing");
    }
}

// Constructing this registers checkConsole; removing it would drop the check without any error.
const ContentCheck CHECK = checkConsole;

}  // namespace
}  // namespace gm
