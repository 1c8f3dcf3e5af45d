// What the events mode, the token shop and the arena's shop ask for by name: nodes, texts, icons and goods.
#include "check_content/content.h"
#include "check_content/data_tables.h"
#include "common/mgr_lang.h"
#include "common/ui/mgr_tui.h"
#include "game/mgr_game.h"
#include "online/events/pop_usditems.h"

namespace gm {
namespace {

// Node ids wanted in each layout file. checkNodes looks each one up in the loaded tree, so their
// order here affects nothing but the order of the reports.
const std::vector<std::pair<std::string, std::vector<std::string>>> LAYOUT_NODES = {
    {"scn_events.tui",
     {"layerLoopBG", "layerList", "layerLoading", "lblStateText", "btnClose", "layerHud", "btnPrev", "btnNext",
      "lblPage", "lblStar", "layerStarIcon", "layerDetail", "bgDetail", "pnlDetail", "listDetail", "btnCloseDetail"}},
    {"item_event_stage.tui",
     {"sprCheck", "btnBattle", "btnDetail", "sprBG_Elite", "sprElite", "lblCompleted", "lblLevel", "lblPrice",
      "sprCoin", "asLabel_new", "layerImg", "layerCareer", "layerItems", "lblTitle"}},
    {"item_item_item2.tui", {"layerBound", "layerIcon", "lblName", "lblAmount"}},
    {"pop_usditems.tui", {"btnClose", "layerHud", "lblToken", "layerTokenIcon", "pnlInner", "layerList"}},
    {"item_usditem_item.tui", {"layerImg", "lblDesc", "lblPrice", "btnBuy", "lblCaption"}},
    {"pop_craft.tui", {"btnClose", "layerLoading", "layerBG", "lblLoading"}},
};

const std::vector<std::string> TEXTS = {
    "caption.free",     "caption.purchased",   "caption.watch_advert", "caption.arena_shop", "tip.event_not_ready",
    "tip.need_recruit", "tip.no_enough_token", "tip.no_enough_member", "tip.no_enough_coin", "tip.server_failed",
    "text.downloading", "text.connect",        "text.connect_failed"};

const std::vector<std::string> ICONS = {"icon_watchad", "icon_ad_coin", "icon_s_star", "icon_bound"};

void checkNodes(Content& content, const std::string& file, const std::vector<std::string>& ids) {
    // A load that throws ends the check of this layout alone, since checkEvents wraps each call in
    // its own attempt.
    const TuiPtr root = content.app().mgr_tui.load(file, {}, {.noCache = true});
    for (const std::string& id : ids) {
        if (!root->tui_all(id)) content.report({file, id}, "is missing");
    }
    root->tui_removeSelf();
}

/// Every good names an item that exists and a description; every picture is there.
void checkCatalogue(Content& content, const GameData& data) {
    const std::string file = PopUsdItems::CATALOGUE;
    const Language& language = content.app().mgr_lang;
    // The catalogue is parsed as a whole: if that throws, none of its entries are checked, and
    // neither is the token item at the end.
    for (const UsdItem& entry : parseUsdItems(content.read(file))) {
        // An empty type is allowed. itemsData holds just the items that parsed, so an entry whose
        // item is malformed is reported here as well as at the item's own record.
        if (!entry.type.empty() && !data.itemsData.contains(entry.type))
            content.report({file, entry.id, "type"}, "names no item");
        // The field carries the file name with its extension: "gem.png" is sought as
        // "images/gem.png". An empty one is allowed.
        if (!entry.image.empty() && !content.exists("images/" + entry.image))
            content.report({file, entry.id, "image"}, "names no picture");
        // The key is built from the entry's id, so renaming an entry means renaming its text: id
        // "pack1" needs "usditem.pack1.desc".
        if (!language.stringExists("usditem." + entry.id + ".desc"))
            content.report({file, entry.id}, "has no text usditem." + entry.id + ".desc");
    }
    if (!data.itemsData.contains(TOKEN_ITEM)) content.report({"dat/items.jsn", std::string(TOKEN_ITEM)}, "is missing");
}

void checkEvents(Content& content) {
    for (const auto& [file, ids] : LAYOUT_NODES) content.attempt({file}, [&] { checkNodes(content, file, ids); });
    const GameData data = loadEachRecord(content);
    content.attempt({PopUsdItems::CATALOGUE}, [&] { checkCatalogue(content, data); });
    const Language& language = content.app().mgr_lang;
    for (const std::string& key : TEXTS) {
        if (!language.stringExists(key)) content.report({"lang/lang_default.jsn", key}, "is missing");
    }
    for (const std::string& icon : ICONS) {
        // The sprite is made just to see whether the name is known, and is dropped at once.
        if (!content.app().mgr_game.newSheetSprite(icon))
            content.report({"images/texture_items.jsn", icon}, "is missing");
    }
    if (!content.exists("images/bg_loop2.png")) content.report({"images/bg_loop2.png"}, "is missing");
}

// Nothing calls this by name: constructing the object at program start enters checkEvents in the
// list that main runs through.
const ContentCheck CHECK = checkEvents;

}  // namespace
}  // namespace gm
