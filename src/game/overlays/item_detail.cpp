// The rows that describe an item, and the texts of its property rows.
#include "game/overlays/item_detail.h"

#include <algorithm>

#include "base/number.h"
#include "common/mgr_lang.h"
#include "common/text_utils.h"
#include "game/app.h"
#include "game/constants.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr std::string_view MAX_SUFFIX = "_max";

std::string caption(const Language& language, std::string_view name) {
    return language.getString("caption." + std::string(name));
}

detail_rows::Text kindRow(const Language& language, const ItemRecord& item, const ItemDetailOptions& options) {
    detail_rows::Text row;
    if (options.boundCaption && item.isBound) row.t1 = caption(language, "bound") + " ";
    row.t1 += caption(language, item.category);
    row.t2 = caption(language, item.style);
    if (!item.genre.empty()) row.t3 = caption(language, item.genre);
    row.level = item.level_require;
    return row;
}

/// Heavier properties first; those of equal weight in the order the item names them.
std::vector<std::string> propertyOrder(const Amounts& properties) {
    std::vector<std::string> names;
    for (const Amounts::Entry& entry : properties) names.push_back(entry.name);
    // The sort must be stable to keep the item's own order among equals: weights 5, 9, 5 come out
    // as 9, the first 5, the second 5.
    std::ranges::stable_sort(names, std::greater{}, [](const std::string& name) { return propertyStyle(name).sort; });
    return names;
}

// Folds a property and its "_max" partner into one row. An item with x 8 and x_max 12 over a base
// with 5 and 9 gives a single row: value 8, max 12, org 5, org_max 9.
void addPropertyRows(std::vector<ItemDetailRow>& rows, const Amounts& item, const Amounts& base) {
    for (const std::string& name : propertyOrder(item)) {
        if (!name.ends_with(MAX_SUFFIX)) {
            const std::string upper = name + std::string(MAX_SUFFIX);
            // find leaves an optional empty when the name is absent, which is how
            // propertyValueText tells a range from a single number.
            rows.push_back(
                detail_rows::Property{name, item[name], item.find(upper), base.find(name), base.find(upper)});
        } else if (!item.contains(getPrefix(name, MAX_SUFFIX))) {
            // Reached when the item has the upper end alone; with the lower one present, the
            // branch above has already shown both.
            rows.push_back(detail_rows::Property{.name = name, .value = item[name], .org = base.find(name)});
        }
    }
}

std::string signedNumber(double number) {
    return (number > 0 ? "+" : "") + numberText(number);
}

}  // namespace

std::string_view rowStyle(const ItemDetailRow& row) {
    // Indexed by the variant's alternative, so the order must match ItemDetailRow. A missing entry
    // would still compile and give an empty style.
    static constexpr std::array<std::string_view, std::variant_size_v<ItemDetailRow>> STYLES = {
        "name", "text", "text2", "property", "desc", "image", "item"};
    return STYLES.at(row.index());
}

std::vector<ItemDetailRow> describeItem(App& app, const ItemKey& key, const ItemDetailOptions& options) {
    GameManager& game = app.mgr_game;
    const ItemPtr item = game.getItemData(key);
    // The bare id gives the plain item, whose properties are the reference that the rows compare
    // against.
    const ItemPtr base = game.getItemData(ItemKey(item->id));
    std::vector<ItemDetailRow> rows;
    rows.push_back(
        detail_rows::Name{item->quality, item->icon, game.getItemName(key), options.boundIcon && item->isBound});
    rows.push_back(kindRow(app.mgr_lang, *item, options));
    addPropertyRows(rows, item->properties, base->properties);
    rows.push_back(detail_rows::Desc{app.mgr_lang.getString("item." + key.baseId() + ".desc")});
    if (options.images) {
        for (const std::string& picture : item->images) rows.push_back(detail_rows::Image{picture});
    }
    return rows;
}

std::string propertyValueText(const detail_rows::Property& row) {
    // A range takes neither sign nor percent. The base range follows when either end differs: 8-12
    // over 5-9 reads "8-12(5-9)", while an unchanged range reads "5-9".
    if (row.max) {
        std::string text = numberText(row.value) + "-" + numberText(*row.max);
        if (row.org && row.org_max && (*row.org != row.value || *row.org_max != *row.max)) {
            text += "(" + numberText(*row.org) + "-" + numberText(*row.org_max) + ")";
        }
        return text;
    }
    // The percent sign comes last, after any base value: 7 over 5 reads "+7(5)", and a new 3 in a
    // percent property reads "+3%".
    std::string text = signedNumber(row.value);
    if (row.org && *row.org != row.value) text += "(" + numberText(*row.org) + ")";
    if (propertyStyle(row.name).percent) text += "%";
    return text;
}

PropertyChange propertyChange(const detail_rows::Property& row) {
    // Equality is settled first, so -2 over a base of -2 is Same. Without a base the sign decides:
    // -2 is a Loss, 3 a Gain.
    if (row.org && *row.org == row.value) return PropertyChange::Same;
    if ((row.org && *row.org > row.value) || row.value < 0) return PropertyChange::Loss;
    return PropertyChange::Gain;
}

}  // namespace gm
