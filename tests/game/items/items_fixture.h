// A bag, an item catalog and the loot rules over a small item table, on a fresh save.
#pragma once

#include "base/random.h"
#include "common/core_fixture.h"
#include "game/constants.h"
#include "game/data/game_data.h"
#include "game/items/bag.h"
#include "game/items/item_catalog.h"
#include "game/items/loot.h"
#include "game/save_game.h"

namespace gm {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ItemKey. Without it a failed comparison would not print the key as text such as "*sword;keen".
inline void PrintTo(const ItemKey& key, std::ostream* out) {
    *out << '"' << key.text() << '"';
}
inline void PrintTo(const ItemAmount& entry, std::ostream* out) {
    *out << entry.id.text() << " x" << entry.amount;
}

// The constructor body runs after the members below are built, so save, items, bag and loot
// already exist when the tables are filled. Nothing that one of them read from data while being
// constructed would include these records.
class ItemsFixture : public CoreFixture {
protected:
    ItemsFixture() {
        declare("bag", SavePropertyDecl::Type::Table, List());
        // Declared as a number but started from text, so a reader of the raw value gets the string
        // "1000" until something writes a number.
        declare("coin", SavePropertyDecl::Type::Number, "1000");
        declare("quest", SavePropertyDecl::Type::Table, Record());
        item({.id = "coin", .category = "item", .max = 999999999});
        item({.id = "unknow", .category = "item", .max = 9999, .can_folder = true});
        item({.id = "herb", .category = "item", .style = "res", .max = 99, .price = 5, .can_folder = true});
        item({.id = "iron", .category = "item", .style = "res", .max = 99, .price = 8, .can_folder = true});
        item({.id = "tinted_iron", .category = "item", .style = "res", .genre = "dye", .max = 99, .can_folder = true});
        for (const char* material : {"magic_essence_1", "magic_essence_2", "magic_dust_1", "magic_dust_2"}) {
            item({.id = material, .category = "item", .style = "magic", .max = 99, .can_folder = true});
        }
        item({.id = "letter", .category = "item", .style = "quest", .max = 1, .quest_id = {"q_post", "q_mail"}});
        item({.id = "card_knight", .category = "item", .style = "card", .max = 1});
        // The required levels are spread out on purpose for the loot bands: cap 2, buckler 3, maul
        // 4, hood 5, sword 7 and relic 21. Changing one changes the sets that LootTest expects for
        // levels 2, 5 and 10.
        equipment({.id = "cap",
                   .style = "hat",
                   .level_require = 2,
                   .quality = 2,
                   .max = 1,
                   .price = 20,
                   .properties = {{"phy_def", 2}}});
        equipment({.id = "hood", .style = "hat", .level_require = 5, .quality = 1, .max = 3, .price = 30});
        equipment({.id = "sword",
                   .style = "hand",
                   .level_require = 7,
                   .quality = 3,
                   .max = 5,
                   .price = 90,
                   .properties = {{"phy_dmg", 4}, {"phy_dmg_max", 6}}});
        equipment({.id = "maul", .style = "hand", .level_require = 4, .max = 2, .price = 60, .twohand = true});
        equipment({.id = "buckler", .style = "offhand", .level_require = 3, .max = 2, .price = 25});
        // LootTest counts on level 21 having no effect tier: this is its example of equipment that
        // cannot be enchanted.
        equipment({.id = "relic", .style = "accessory", .level_require = 21, .max = 2, .price = 500});
        effect("keen", {{"phy_dmg", 2}});
        effect("tough", {{"phy_def", 1}});
        effect("quick", {{"speed", 1}});
        effect("lucky", {{"critical_rate", 1}});
        effect("sharp", {{"phy_dmg", 3}});
        effect("heavy", {{"phy_dmg", 1}, {"speed", -1}});
        // Every tier gets four effects of its own, as the data rules ask.
        for (int level = 1; level <= MAX_LEVEL; ++level) {
            // value() throws when a level has no tier, so each level from 1 to MAX_LEVEL must map
            // to one.
            const int tier = itemEffLevel(level).value();
            // Several levels can share a tier. The first of them fills it, and the rest must skip
            // it or the tier would get its four effects again.
            if (data.itemEffDistribution.contains(tier)) continue;
            for (const char* suffix : {"_a", "_b", "_c", "_d"}) {
                // Tier 2, for example, gets tier2_a, tier2_b, tier2_c and tier2_d.
                const std::string id = "tier" + std::to_string(tier) + suffix;
                effect(id, {{"hp", 1}});
                data.itemEffDistribution[tier].push_back(id);
            }
        }
    }

    // The setting is written first because the next statement moves the initial value away. The
    // same id serves as the record's id and key.
    void declare(std::string id, SavePropertyDecl::Type type, Value initial) {
        settings.set(id, initial, SaveMode::NoSave);
        data.basePropertiesData.add({.id = id, .key = id, .type = type, .initial = std::move(initial)});
    }
    void item(ItemRecord record) { data.itemsData.add(std::move(record)); }
    /// Droppable unless told otherwise.
    void equipment(ItemRecord record) {
        // These three fields overwrite whatever the record brought along. Equipment that must not
        // drop is added through item() with its category spelled out, as LootTest does for
        // "prize".
        record.category = "equipment";
        record.can_drop = true;
        record.genre = "blade";
        item(std::move(record));
    }
    /// Not in any tier: only looked up.
    void effect(std::string id, Amounts property) {
        data.itemEffData.add({.id = std::move(id), .property = std::move(property)});
    }
    /// The effects that an item of that level can be given.
    const Names& tierOf(int levelRequire) const {
        // Throws for a level without a tier, through value() or at(), so ask only for levels that
        // have one. The reference points into data and stays tied to that table.
        return data.itemEffDistribution.at(itemEffLevel(levelRequire).value());
    }

    /// The saved bag, entry by entry, as key and amount.
    std::vector<BagEntry> held() const { return bag.bagEntries(); }
    // Reads the whole book, replaces one entry and writes the book back, so the other quests stay
    // as they were. The entry itself is replaced, not merged: afterwards it holds nothing but its
    // state.
    void setQuestState(const std::string& questId, QuestState state) {
        Value book = save.get("quest");
        book.editRecord().set(questId, Record{{"state", static_cast<int>(state)}});
        save.set("quest", std::move(book));
    }

    // Members are built in the order they are declared, and the later ones take the earlier ones
    // as arguments. Keep data before save and items, those two before bag, and random before loot.
    GameData data;
    SaveGame save{settings, data};
    ItemCatalog items{data};
    std::vector<ItemAmount> toasts;
    // The callback collects the gains that the bag announces, so that a test can look at them in
    // toasts.
    Bag bag{save, items, [this](const ItemAmount& gain) { toasts.push_back(gain); }};
    // A fixed seed makes the draws repeat from run to run, until a call reseeds the generator.
    Random random{7};
    Loot loot{data, items, random, clock};
};

}  // namespace gm
