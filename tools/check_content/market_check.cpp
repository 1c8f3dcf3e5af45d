// The market's and the rankings' layouts hold the nodes that their screens name, and the texts, pictures and quest
// counters that the code asks for are there.
#include "check_content/content.h"
#include "check_content/data_tables.h"
#include "common/ui/mgr_tui.h"

namespace gm {
namespace {

// Ids are looked up from the root of the layout, so one that occurs several times is satisfied by
// a single match. Tabs, below, covers the names that repeat from tab to tab.
struct Layout {
    const char* file;
    std::vector<const char*> nodes;
};

const std::vector<Layout> LAYOUTS = {
    {"scn_market.tui",
     {"pnlList",     "layerList",      "lblStateText",   "lblTitle2",      "btnList",       "btnMySell",
      "btnPrev",     "btnNext",        "btnRefresh",     "btnShowFilter",  "layerFilter",   "bgFilter",
      "btnFilterOK", "btnFilterClear", "btnCloseFilter", "layerType",      "layerLevel",    "layerDetail",
      "bgDetail",    "pnlDetail",      "listDetail",     "btnCloseDetail", "layerHud",      "btnClose",
      "btnLog",      "btnGetPro",      "btnBag",         "btnNew",         "btnLeaderboard"}},
    {"item_market_item.tui",
     {"layerIcon", "lblText", "lblTime", "lblPrice", "lblLevel", "pnl", "pnlEquipment", "lblPublisher", "layerPrice",
      "layerFlag", "btnObserver", "btnBuy", "btnCancel"}},
    {"item_market_myitem.tui",
     {"layerIcon", "lblText", "lblTime", "lblPrice", "lblLevel", "pnl", "pnlEquipment", "lblPublisher", "layerPrice",
      "layerFlag", "btnObserver", "btnCancel", "btnClaim"}},
    {"scn_market_newsale.tui",
     {"btnClose", "btnPick", "btnSell", "btnC", "btnP0", "btnP1", "btnP2", "btnP3", "btnP4", "btnP5", "btnP6", "btnP7",
      "btnP8", "btnP9", "lblPrice", "pnlDetail", "listDetail", "lblPick", "layerHud"}},
    {"pop_market_bag.tui", {"btnClose", "lblLoading", "lblCount", "pnlInner", "layerList"}},
    {"item_market_bag_item.tui", {"layerIcon", "lblText", "btnUse"}},
    {"pop_market_log.tui", {"btnClose", "layerLoading", "lblState", "pnlInner", "layerList"}},
    {"item_market_log.tui", {"lblLog"}},
    {"scn_market_leaderboard.tui",
     {"btnClose", "btnPrev", "btnNext", "lblStateText", "lblTitle", "pnlList", "layerList", "layerField", "lblRank",
      "lblName", "lblEarn"}},
    {"item_market_leaderboard_item.tui", {"pnlSelf", "lblRank", "lblGCName", "lblPrice", "layerPrice", "layerFlag"}},
    {"scn_arena_leaderboard.tui",
     {"btnClose", "btnPrev", "btnNext", "lblStateText", "lblTitle", "pnlList", "layerList", "layerField", "lblRank",
      "lblName", "lblEarn"}},
    {"item_arena_leaderboard_item.tui", {"pnlSelf", "lblRank", "lblGCName", "lblScore", "layerFlag"}},
};

/// Groups of tabs: the group node, its tabs, and what each tab holds.
struct Tabs {
    const char* file;
    // Sought from the root of the layout. The tabs are then sought from this node, which keeps a
    // node of the same name elsewhere from standing in for a tab.
    const char* group;
    std::vector<const char*> tabs;
    // Each tab must hold all of these itself. The names repeat from tab to tab, so a search from
    // the root would pass as soon as one tab had them.
    std::vector<const char*> faces;
};

// The first group alone asks for 19 tabs with 2 faces each, which makes 38 face lookups when no
// tab is missing.
const std::vector<Tabs> TABS = {
    {"scn_market.tui",
     "layerType",
     {"pcHead", "pcBody", "pcFoot", "pcAccessory", "pcOffhand", "pcSword", "pcAxe", "pcHammer", "pcClub", "pcSpear",
      "pcBow", "pcDagger", "pcStaff", "pcBomb", "pcFirelock", "pcRes", "pcElixir", "pcOthers", "pcWhip"},
     {"btnFilter", "sprOff"}},
    {"scn_market.tui", "layerLevel", {"pc0_5", "pc6_10", "pc11_15", "pc16_20"}, {"btnFilter", "sprOff"}},
    {"pop_market_bag.tui",
     "root",
     {"pcAll", "pcEquipment", "pcWeapon", "pcResource", "pcQuest", "pcOther"},
     {"btnFilter", "sprOff"}},
};

// These are sought in the English file alone; checkKeys covers the same keys in the other
// languages.
const std::vector<std::string> TEXTS = {"text.connect",         "text.connect_failed", "tip.server_failed",
                                        "tip.you_r_banned",     "tip.buy_failed",      "tip.cancel_failed",
                                        "tip.pick_a_item",      "tip.type_a_price",    "tip.sale_published",
                                        "tip.new_sale_limited", "tip.no_enough_coin",  "tip.cannot_get_this_item",
                                        "caption.others",       "caption.level_range", "msgbox.need_gamecenter"};

// Quest id, then the key in that quest's save_data that must hold a number.
const std::vector<std::pair<std::string, std::string>> QUEST_COUNTERS = {{"try_market_buy", "buy_count"},
                                                                         {"try_market_sell", "sell_count"}};

void checkNodes(Content& content, const Layout& layout) {
    const TuiPtr root = content.app().mgr_tui.load(layout.file, {}, {.noCache = true});
    for (const char* id : layout.nodes) {
        if (!root->tui_all(id)) content.report({layout.file, id}, "is missing");
    }
    root->tui_removeSelf();
}

void checkTabs(Content& content, const Tabs& tabs) {
    const TuiPtr root = content.app().mgr_tui.load(tabs.file, {}, {.noCache = true});
    const TuiPtr group = root->tui_all(tabs.group);
    if (!group) return content.report({tabs.file, tabs.group}, "is missing");
    for (const char* id : tabs.tabs) {
        const TuiPtr tab = group->tui_all(id);
        if (!tab) {
            content.report({tabs.file, id}, "is missing");
            // A missing tab gives one report; its faces are passed over, as there is no node to
            // search.
            continue;
        }
        for (const char* face : tabs.faces) {
            if (!tab->tui_all(face)) content.report({tabs.file, id, face}, "is missing");
        }
    }
    root->tui_removeSelf();
}

void checkMarket(Content& content) {
    for (const Layout& layout : LAYOUTS) {
        // Tested before loading, so that an absent file gives this plain report and not a load
        // failure, and the other layouts are still checked.
        if (!content.exists(layout.file)) {
            content.report({layout.file}, "is missing");
            continue;
        }
        content.attempt({layout.file}, [&] { checkNodes(content, layout); });
    }
    for (const Tabs& tabs : TABS) {
        // An absent file gets no report here: both files named in TABS are also in LAYOUTS, so the
        // loop above has reported it.
        if (content.exists(tabs.file)) content.attempt({tabs.file}, [&] { checkTabs(content, tabs); });
    }
    const std::string texts = "lang/lang_default.jsn";
    content.attempt({texts}, [&] {
        // The keys are sought in the file's own record, not through the language manager, so a key
        // passes whatever its value is. If the read throws, no key is reported.
        const Value file = content.read(texts);
        for (const std::string& key : TEXTS) {
            if (!file.asRecord().contains(key)) content.report({texts, key}, "is missing");
        }
    });
    for (const char* picture : {"images/arrow_down.png", "images/flag/aq.png"}) {
        if (!content.exists(picture)) content.report({picture}, "is missing");
    }
    const GameData data = loadEachRecord(content);
    for (const auto& [quest, counter] : QUEST_COUNTERS) {
        // Null for a quest that did not parse as well as for one that is absent, since
        // loadEachRecord keeps just the records that parse.
        const QuestRecord* record = data.questData.find(quest);
        if (!record) {
            content.report({"dat/quest.jsn", quest}, "is missing");
        } else if (!record->save_data[counter].isNumber()) {
            // The kind of value matters, not its size: for "try_market_buy" a "buy_count" of 0
            // passes, while the text "0" ends up here.
            content.report({"dat/quest.jsn", quest, counter}, "is no number counter");
        }
    }
}

// Constructed at program start, which is how main comes to run checkMarket; nothing refers to the
// name.
const ContentCheck CHECK = checkMarket;

}  // namespace
}  // namespace gm
