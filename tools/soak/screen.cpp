/*
 * Reads the screen in one depth-first walk over the visible nodes, first the stage, then the
 * system layer. The walk gathers enabled buttons, the first error text and a running hash that
 * starts from the scene and overlay names. The hash depends on order, so the same ids in another
 * sequence give another look.
 */
#include "soak/screen.h"

#include "drive/driver.h"
#include "platform/controls/push_button.h"
#include "platform/display/bitmap_text.h"
#include "platform/display/display.h"
#include "platform/scenes.h"

namespace gm {
namespace {

/// FNV-1a, which is stable from run to run, unlike std::hash.
void fold(std::uint64_t& hash, std::string_view text) {
    // Without the cast, a byte from 0x80 up in a signed char would spread its sign into the upper
    // bits and change the hash between platforms.
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    // Ends each text with a byte that UTF-8 never uses, so "ab", "c" and "a", "bc" feed different
    // bytes.
    hash = (hash ^ 0xff) * 0x100000001b3ULL;
}

struct Walk {
    const std::string& errorPrefix;
    SoakScreen screen;

    void visit(const NodePtr& node) {
        // Returning here also skips the children, so a button inside a hidden group is not
        // gathered.
        if (!node->isVisible) return;
        if (!node->id.empty()) fold(screen.look, node->id);
        if (!errorPrefix.empty() && screen.errorText.empty()) {
            const std::string* text = nullptr;
            if (const auto* plain = dynamic_cast<const Text*>(node.get())) text = &plain->text();
            if (const auto* bitmap = dynamic_cast<const BitmapText*>(node.get())) text = &bitmap->text();
            if (text && text->starts_with(errorPrefix)) screen.errorText = *text;
        }
        if (const auto* button = dynamic_cast<const PushButton*>(node.get())) {
            const Box box = node->contentBounds();
            if (button->isEnabled() && box.width > 0 && box.height > 0) screen.buttons.push_back(node);
        }
        if (const Group* group = node->asGroup()) {
            for (const NodePtr& child : group->children()) visit(child);
        }
    }
};

}  // namespace

SoakScreen readScreen(Driver& driver, const std::string& errorPrefix) {
    Walk walk{errorPrefix, {}};
    // Must come before the first fold: look starts at 0, but FNV-1a starts from this basis.
    walk.screen.look = 0xcbf29ce484222325ULL;
    const SceneManager& scenes = driver.app().scenes;
    fold(walk.screen.look, scenes.sceneName());
    fold(walk.screen.look, scenes.overlayName());
    Display& display = driver.app().display;
    walk.visit(display.stage().shared_from_this());
    walk.visit(display.systemLayer().shared_from_this());
    return walk.screen;
}

}  // namespace gm
