// The arena's layouts hold every node that its screens name, and the texts that they show by key exist.
#include <fmt/format.h>

#include "check_content/content.h"
#include "common/ui/mgr_tui.h"

namespace gm {
namespace {

/// The slots of a hero panel, each with what a hero's slot shows.
std::vector<std::string> heroPanel() {
    // Yields 114 ids: these two and eight parts for each of 14 slots, such as
    // layerHero1/layerPortrait.
    std::vector<std::string> ids = {"layerHero", "btnConfirm"};
    for (int slot = 1; slot <= 14; ++slot) {
        for (const char* part : {"layerPortrait", "lblName", "lblCareer", "lblLevel", "layerAttribute", "sprLocked",
                                 "btnSelect", "sprCheck"}) {
            ids.push_back(fmt::format("layerHero{}/{}", slot, part));
        }
    }
    return ids;
}

// Takes the list by value, so the layout's own ids come first and the panel's are appended to the
// copy.
std::vector<std::string> withPanel(std::vector<std::string> ids) {
    const std::vector<std::string> panel = heroPanel();
    ids.insert(ids.end(), panel.begin(), panel.end());
    return ids;
}

// Each layout file with the ids or paths that it must hold. Two of the layouts contain the whole
// hero panel.
const std::vector<std::pair<std::string, std::vector<std::string>>> LAYOUTS = {
    {"scn_arena.tui",
     withPanel({"layerLoopBG", "bgDetail", "layerLoading", "layerBG", "btnClose", "btnShop", "btnSetDef",
                "btnLeaderboard", "btnFindBattle", "lblGCName", "lblScore", "layerRecords", "layerRecord",
                "layerTitle/lblTitle", "layerP1", "layerP2", "layerP3", "layerP4", "layerP5"})},
    {"item_arena_hero.tui", {"layerHero", "lblLevel", "lblCareer"}},
    {"item_arena_record.tui", {"lblPlayers", "lblCreatetime", "sprAtt", "sprDef", "sprWin", "sprDefeat"}},
    {"pop_arena_list.tui", withPanel({"pnlInner", "layerList", "lblPage", "btnPrev", "btnNext", "btnClose",
                                      "layerLoading", "layerBG", "bgDetail"})},
    {"item_arena_item.tui", {"lblScore", "lblName", "btnChallenge", "layerFlag"}},
};

const std::vector<std::string> TEXTS = {"text.connect_failed", "tip.server_failed"};

/// An id, or a path of ids in which each lies below the one before.
bool holds(TuiObject& root, const std::string& path) {
    TuiObject* node = &root;
    // For layerTitle/lblTitle, 19 characters long, the steps start at 0 and 11; the next start is
    // 20, past the end, and the loop stops.
    for (std::size_t start = 0; start <= path.size();) {
        // find gives npos when no slash is left, and min turns that into the end of the path.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const TuiPtr found = node->tui_all(path.substr(start, end - start));
        if (!found) return false;
        // The next id is sought below this node, not from the root, so the same id elsewhere in
        // the layout does not satisfy the path.
        node = found.get();
        start = end + 1;
    }
    return true;
}

void checkArena(Content& content) {
    for (const auto& [file, ids] : LAYOUTS) {
        content.attempt({file}, [&] {
            const TuiPtr root = content.app().mgr_tui.load(file, {}, {.noCache = true});
            for (const std::string& id : ids) {
                // A missing id does not end the loop, so one run reports all that this layout
                // lacks.
                if (!holds(*root, id)) content.report({file, id}, "is missing");
            }
            root->tui_removeSelf();
        });
    }
    content.attempt({"lang/lang_default.jsn"}, [&] {
        const Value texts = content.read("lang/lang_default.jsn");
        for (const std::string& key : TEXTS) {
            // The key is looked up whole at the top of the record; its dot does not lead into a
            // nested one.
            if (!texts.asRecord().contains(key)) content.report({"lang/lang_default.jsn", key}, "is missing");
        }
    });
}

// Nothing else here refers to checkArena, which is local to this file, so this object is what
// makes it reachable.
const ContentCheck CHECK = checkArena;

}  // namespace
}  // namespace gm
