/*
 * Builds items, item effects and recipes from their fields, with the shared field readers doing
 * the conversion and the refusing. Fields read without a fallback are mandatory; the others take
 * the default given beside them.
 */
#include "game/data/item_record.h"

namespace gm {

ItemRecord ItemRecord::parse(std::string id, const Fields& fields) {
    ItemRecord item{.id = std::move(id)};
    // The check uses item.id because the parameter has already been moved from.
    requireOwnId(fields, item.id);
    item.category = fields.text("category");
    item.style = fields.text("style", "");
    item.genre = fields.text("genre", "");
    item.level_require = fields.whole("level_require", 0);
    item.quality = fields.whole("quality", 1);
    // An item that states no limit may be held only once. isBound is not read from the data at all
    // and stays false here.
    item.max = fields.whole("max", 1);
    item.price = fields.number("price", 0);
    item.can_folder = readFlag(fields, "can_folder");
    item.can_drop = readFlag(fields, "can_drop");
    item.twohand = readFlag(fields, "twohand");
    item.removeable = readFlag(fields, "removeable");
    item.battle_use = readFlag(fields, "battle_use");
    item.bag_use = readFlag(fields, "bag_use");
    item.properties = readAmounts(fields, "properties");
    item.bag_use_effect = readAmounts(fields, "bag_use_effect");
    item.skill = readNames(fields, "skill");
    item.quest_id = readNames(fields, "quest_id");
    item.images = readNames(fields, "images");
    item.model = readNameMap(fields, "model");
    item.ani = readAnimationSets(fields);
    item.icon = fields.text("icon", "");
    item.decompose = fields.text("decompose", "");
    return item;
}

ItemEffectRecord ItemEffectRecord::parse(std::string id, const Fields& fields) {
    // The level has no fallback, so the default of 1 in the struct does not apply to parsed
    // effects.
    return {.id = std::move(id), .level = fields.whole("level"), .property = readAmounts(fields, "property")};
}

CraftRecipe CraftRecipe::parse(const Fields& fields) {
    // An absent npc becomes empty text, while item_id must be present to form the key.
    return {.npc = fields.text("npc", ""),
            .item_id = ItemKey(fields.text("item_id")),
            .material = readAmounts(fields, "material")};
}

}  // namespace gm
