// Items, the effects that can be rolled onto them, and recipes.
#pragma once

#include <memory>

#include "game/data/field_forms.h"
#include "game/items/item_key.h"

namespace gm {

inline constexpr std::string_view COIN_ITEM = "coin";
/// Stands in for an item whose record has not arrived from the server. Also the name of its icon.
inline constexpr std::string_view UNKNOWN_ITEM = "unknow";

struct ItemRecord {
    std::string id;
    std::string category;  ///< "equipment" or "item".
    std::string style;     ///< The slot of equipment; for other items the kind: "res", "quest", "card" and so on.
    std::string genre;     ///< What a career must allow to wear it.
    int level_require = 0;
    int quality = 1;
    int max = 1;  ///< The most units that the bag holds.
    double price = 0;
    bool can_folder = false;  ///< Stackable.
    bool can_drop = false;
    bool twohand = false;
    bool removeable = false;  ///< May be sold or discarded.
    bool battle_use = false;
    bool bag_use = false;
    bool isBound = false;  ///< On the record of a bound key.
    Amounts properties;
    Amounts bag_use_effect;
    Names skill;
    Names quest_id;  ///< The quests during which a quest item can be had.
    Names images;
    NameMap model;
    AnimationSets ani;
    std::string icon;  ///< A frame of the icon sheet, or the address of a picture.
    std::string decompose;

    bool isEquipment() const { return category == "equipment"; }
    static ItemRecord parse(std::string id, const Fields& fields);
};
using ItemPtr = std::shared_ptr<const ItemRecord>;

struct ItemEffectRecord {
    std::string id;
    int level = 1;  ///< The tier.
    Amounts property;

    static ItemEffectRecord parse(std::string id, const Fields& fields);
};

struct CraftRecipe {
    std::string npc;  ///< Empty in a recipe from the server.
    ItemKey item_id;
    Amounts material;

    static CraftRecipe parse(const Fields& fields);
};

}  // namespace gm
