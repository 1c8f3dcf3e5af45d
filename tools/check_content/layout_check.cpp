// Every layout and sprite file loads, and what the layouts name exists.
#include <algorithm>

#include "check_content/content.h"
#include "common/mgr_lang.h"
#include "common/text_utils.h"
#include "common/ui/aparticle.h"
#include "common/ui/asprite.h"
#include "common/ui/mgr_tui.h"

namespace gm {
namespace {

/// A single letter, such as the x of "x3" or a key of the keyboard, needs no translation.
bool holdsAWord(std::string_view text) {
    const auto isLetter = [](unsigned char byte) { return std::isalpha(byte) != 0; };
    return std::ranges::adjacent_find(text, [&](char a, char b) { return isLetter(a) && isLetter(b); }) != text.end();
}

void checkLayout(Content& content, const std::string& file) {
    App& app = content.app();
    const TuiPtr root = app.mgr_tui.load(file, {}, {.noCache = true});
    root->tui_begin_with("ap", [&](TuiObject& node) {
        if (!app.aparticle.findType(toLower(node.id.substr(2))))
            content.report({file, node.id, "id"}, "no such particle type");
    });
    root->tui_begin_with("as", [&](TuiObject& node) {
        if (!node.sprite || node.sprite->currentAniName().empty())
            content.report({file, node.id, "id"}, "no such animation");
    });
    root->tui_all_type(TuiKind::Label, [&](TuiObject& node) {
        if (holdsAWord(static_cast<TuiLabel&>(node).getText()) && !app.mgr_lang.stringExists(node.get_full_id())) {
            content.report({file, node.id, "text"}, "no language key " + node.get_full_id());
        }
    });
    root->tui_removeSelf();
}

/// Gives the loader the particle types and the animations that layouts name, as the game does at start.
void loadWhatLayoutsName(Content& content) {
    App& app = content.app();
    app.aparticle.init(content.read("dat/particle.jsn"));
    app.mgr_tui.setSpriteData(app.asprite.newSpriteData("dat/sprite_common.jsn"));
}

void checkLayouts(Content& content) {
    loadWhatLayoutsName(content);
    for (const std::string& file : content.files(".tui")) content.attempt({file}, [&] { checkLayout(content, file); });
    for (const std::string& file : content.files(".jsn")) {
        if (file.starts_with("dat/sprite_"))
            content.attempt({file}, [&] { content.app().asprite.newSpriteData(file); });
    }
}

const ContentCheck CHECK = checkLayouts;

}  // namespace
}  // namespace gm
