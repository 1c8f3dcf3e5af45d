// The layouts of the message board hold the nodes that its code looks up, and the texts that it shows are there.
#include "check_content/content.h"
#include "common/ui/mgr_tui.h"

namespace gm {
namespace {

struct BoardLayout {
    std::string file;
    std::vector<std::string> nodes;
};

const std::vector<std::string> ROW = {"pnlRow", "pnlNotice", "lblName",   "layerFlag", "sprTag",  "lblDate",
                                      "lblVer", "layerGM",   "btnRemove", "btnUp",     "btnDown", "layerFooter"};
const std::vector<std::string> PICTURE = {"pnlPic", "btnShowPic", "lblLoading"};
const std::vector<std::string> REWARD = {"layerReward", "layerIcon", "lblItemName",
                                         "lblRemain",   "btnClaim",  "lblCaption"};

// Parts are appended in the order given and duplicates stay. A braced name such as {"lblText"} in
// a call counts as a part with one node.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// ROW, PICTURE and REWARD have to stand above this table: constants of one file are initialised
// from top to bottom, and joined copies the three while this one is being built.
const std::vector<BoardLayout> LAYOUTS = {
    {"scn_msgboard.tui",
     {"pnlList", "layerList", "lblTitle", "lblStateText", "btnClose", "btnNew", "btnPrev", "btnNext"}},
    {"ui_msgboard_item.tui", joined({ROW, {"lblText"}})},
    {"ui_msgboard_item_reward.tui", joined({ROW, {"lblText"}, REWARD})},
    {"ui_msgboard_pic.tui", joined({ROW, PICTURE, REWARD})},
    {"ui_msgboard_item_pic.tui", joined({ROW, PICTURE, {"lblText"}, REWARD})},
    {"pop_newmsg.tui",
     {"lblNickname", "layerText", "btnClose", "btnAttach", "btnPost", "lblPic", "layerItemReward", "layerRewardItemId",
      "layerRewardItemCount"}},
    {"pop_image_viewer.tui", {"layerMain", "layerBG", "btnClose", "btnZoomIn", "btnZoomOut"}},
};

/// The text fields of a new post are made in these frames.
const std::vector<std::string> FIELD_HOLDERS = {"layerText", "layerRewardItemId", "layerRewardItemCount"};

const std::vector<std::string> TEXTS = {
    "caption.claimed",     "msgbox.input_text", "msgbox.need_gamecenter",  "text.connect",
    "text.connect_failed", "tip.server_failed", "tip.cannot_get_this_item"};

// Each missing node is reported on its own, so one run shows the whole list for a layout. A layout
// that fails to load throws out of here, and the attempt in checkBoard reports it.
void checkLayout(Content& content, const BoardLayout& layout) {
    const TuiPtr root = content.app().mgr_tui.load(layout.file, {}, {.noCache = true});
    for (const std::string& id : layout.nodes) {
        if (!root->tui_all(id)) content.report({layout.file, id}, "is missing");
    }
    // The holders are also in the node list of this layout, so the loop above has already reported
    // a missing one and a null node is passed over here.
    if (layout.file == "pop_newmsg.tui") {
        for (const std::string& holder : FIELD_HOLDERS) {
            const TuiPtr node = root->tui_all(holder);
            if (node && !node->tui_all("pnlText")) content.report({layout.file, holder}, "holds no frame \"pnlText\"");
        }
    }
    root->tui_removeSelf();
}

void checkBoard(Content& content) {
    for (const BoardLayout& layout : LAYOUTS) {
        // Testing for the file first gives a plain "is missing" in place of a loader's error, and
        // the remaining layouts are still checked.
        if (!content.exists(layout.file)) {
            content.report({layout.file}, "is missing");
            continue;
        }
        content.attempt({layout.file}, [&] { checkLayout(content, layout); });
    }
    // Each language file has to hold all of TEXTS itself; a text that is present in one language
    // does not excuse its absence in another. Names are relative to res/, so
    // "lang/lang_default.jsn" is taken and "dat/items.jsn" is not.
    for (const std::string& file : content.files(".jsn")) {
        if (!file.starts_with("lang/")) continue;
        content.attempt({file}, [&] {
            const Value texts = content.read(file);
            for (const std::string& key : TEXTS) {
                if (!texts.asRecord().contains(key)) content.report({file, key}, "is missing");
            }
        });
    }
}

// Nothing reads this constant. Its constructor puts checkBoard into ContentCheck::all() when the
// program starts.
const ContentCheck CHECK = checkBoard;

}  // namespace
}  // namespace gm
