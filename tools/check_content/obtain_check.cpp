// Every item can be obtained: some shop, recipe, loot table, chest, quest award, event or hero's outfit gives it.
// An item that nothing gives is a record that no player will ever see.
#include <regex>
#include <set>

#include "check_content/content.h"
#include "common/pair_list.h"
#include "game/constants.h"
#include "game/data/item_record.h"
#include "online/events/usd_items.h"

namespace gm {
namespace {

const std::string ITEMS = "dat/items.jsn";
/// What the code itself gives: coins, the token of an advert watched and the badge of an arena fight won.
const std::vector<std::string> GIVEN_BY_CODE = {std::string(COIN_ITEM), std::string(TOKEN_ITEM), "arena_badge"};
/// The item that stands for any item the tables lack; nothing gives it.
const std::string STAND_IN = std::string(UNKNOWN_ITEM);

/// The ids of the items that something gives.
class Sources {
public:
    void add(const std::string& item) { given_.insert(item); }
    bool gives(const std::string& item) const { return given_.contains(item); }

    /// "potion_1:30|hide" gives its keys; "hand:sword_1;keen_1" gives the base items of its values.
    void addKeys(const std::string& table) {
        for (const Value& key : parseTable(table).keys) {
            if (key.isText()) add(key.asText());
        }
    }
    void addValues(const std::string& table) {
        for (const auto& entry : parseTable(table).entries) {
            const std::string key = entry.second.toText();
            add(key.substr(0, key.find(';')));
        }
    }

    /// The script commands that put items into the bag: "getItem:id,n", "addAward:id" and "award:id#n|id#n".
    void addScripts(const Value& value) {
        static const std::regex SINGLE(R"((?:getItem|addAward):([A-Za-z0-9_]+))");
        static const std::regex AWARD(R"((?:^|[^A-Za-z])award:([^<]+))");
        if (value.isRecord()) {
            for (const auto& entry : value.asRecord()) addScripts(entry.second);
        } else if (value.isList()) {
            for (const Value& item : value.asList()) addScripts(item);
        } else if (value.isText()) {
            const std::string& text = value.asText();
            for (auto match = std::sregex_iterator(text.begin(), text.end(), SINGLE); match != std::sregex_iterator();
                 ++match) {
                add((*match)[1].str());
            }
            for (auto match = std::sregex_iterator(text.begin(), text.end(), AWARD); match != std::sregex_iterator();
                 ++match) {
                for (const std::string& entry : parseTexts((*match)[1].str())) add(entry.substr(0, entry.find('#')));
            }
        }
    }

private:
    std::set<std::string> given_;
};

std::string textOf(const Value& record, std::string_view field) {
    const Value& value = record[field];
    return value.isAbsent() ? "" : value.toText();
}

/// Shops and recipes, the resources that items break down into, and the equipment that a kill may drop at random.
void addFromItemTables(Content& content, const Record& items, Sources& sources) {
    const Value recipes = content.read("dat/craft.jsn");
    for (const Value& row : recipes.asList()) sources.add(textOf(row, "item_id"));
    for (const auto& [id, item] : items) {
        if (!textOf(item, "decompose").empty()) sources.add(textOf(item, "decompose"));
        const int level = item["level_require"].toNumber().value_or(0);
        const bool isDropped = textOf(item, "category") == "equipment" && testValue(fixType(item["can_drop"])) &&
                               item["price"].toNumber().value_or(0) > 0 && level >= 1 && level <= MAX_LEVEL;
        if (isDropped) sources.add(id);
    }
}

/// What monsters drop, what points award, what hired heroes wear and what scripts give.
void addFromGameTables(Content& content, const Record& careers, Sources& sources) {
    for (const auto& [id, career] : careers) {
        sources.addKeys(textOf(career, "item_award"));
        // A hired hero comes in the outfit of the career, which the bag takes when it is changed.
        if (id.starts_with("c_")) sources.addValues(textOf(career, "equipment"));
    }
    const Value points = content.read("dat/map.jsn");
    for (const auto& entry : points.asRecord()) sources.addKeys(textOf(entry.second, "item_award"));
    for (const std::string& file : content.files(".jsn")) {
        if (file.starts_with("dat/") && !file.starts_with("dat/sprite_")) sources.addScripts(content.read(file));
    }
    const Value goods = content.read("dat/usditems.jsn");
    for (const auto& entry : goods.asRecord()) sources.add(textOf(entry.second, "type"));
}

/// The server's events and its arena shop.
void addFromServer(const Value& events, const Value& recipes, Sources& sources) {
    for (const Value& event : events.asList()) sources.addKeys(textOf(event, "awards"));
    for (const auto& entry : recipes.asRecord()) {
        for (const Value& row : entry.second.asList()) sources.add(textOf(row, "item_id"));
    }
}

Record merged(Record first, const Value& second) {
    for (const auto& [id, record] : second.asRecord()) first.set(id, record);
    return first;
}

void checkObtainable(Content& content) {
    const Value serverItems = Content::readServer("items.json");
    const Record items = merged(content.read(ITEMS).asRecord(), serverItems);
    const Record careers = merged(content.read("dat/career.jsn").asRecord(), Content::readServer("careers.json"));
    Sources sources;
    for (const std::string& item : GIVEN_BY_CODE) sources.add(item);
    addFromItemTables(content, items, sources);
    addFromGameTables(content, careers, sources);
    addFromServer(Content::readServer("events.json"), Content::readServer("recipes.json"), sources);
    for (const auto& entry : items) {
        if (entry.first == STAND_IN || sources.gives(entry.first)) continue;
        const std::string file = serverItems.asRecord().contains(entry.first) ? "server/data/items.json" : ITEMS;
        content.report({file, entry.first},
                       "is given by no shop, recipe, loot table, chest, quest award, event or hero, so no player "
                       "can obtain it");
    }
}

const ContentCheck CHECK = checkObtainable;

}  // namespace
}  // namespace gm
