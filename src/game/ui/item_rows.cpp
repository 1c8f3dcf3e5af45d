/*
 * Fills list rows with an item's icons, its marked name and its price. showItemRow joins
 * insertItemIcons and itemRowText, while placePriceBefore stands apart and only arranges the
 * price.
 */
#include "game/ui/item_rows.h"

#include <fmt/core.h>

#include "common/ui/ui_label.h"
#include "game/constants.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr std::string_view BOUND_ICON = "icon_bound";
constexpr double PRICE_GAP = 8;
constexpr double COIN_GAP = 2;

}  // namespace

void placePriceBefore(TuiObject& row, std::string_view button, const std::string& price) {
    TuiLabel& label = row.label("lblPrice");
    label.setText(price);
    TuiObject& group = row.node("layerPrice");
    const Box bounds = row.node(button).contentBounds();
    // The button's bounds are in content coordinates, but moveTo counts from the group's parent,
    // hence the conversion.
    const Point buttonLeft = group.parent()->contentToLocal({bounds.x, bounds.y});
    group.moveTo({buttonLeft.x - PRICE_GAP, group.y});
    label.moveTo({0, 0});
    // The width is read after setText, since it depends on the new price. With the button's left
    // edge at 200 and a label 30 wide, the group stands at 192 and the coin at -32 within it.
    row.node("sprCoin").moveTo({-label.width() - COIN_GAP, 0});
}

void insertItemIcons(GameManager& game, TuiObject& layer, std::string_view icon, bool isBound) {
    if (isBound) layer.insert(game.newItemSprite(BOUND_ICON));
    layer.insert(game.newItemSprite(icon));
}

// With both marks on, level 5, the name Cap and amount 3 give "[5]Cap x3". A required level of 0
// drops the bracket, and an amount of 1 drops the count.
std::string itemRowText(const ItemRecord& item, const std::string& name, int amount, ItemRowMarks marks) {
    std::string text = marks.level && item.level_require > 0 ? fmt::format("[{}]", item.level_require) : "";
    text += name;
    if (marks.amount && amount > 1) text += fmt::format(" x{}", amount);
    return text;
}

void showItemRow(GameManager& game, TuiObject& row, const ItemKey& key, const ItemRecord& item, int amount,
                 ItemRowMarks marks, std::string_view label) {
    insertItemIcons(game, row.node("layerIcon"), item.icon, marks.bound && item.isBound);
    TuiLabel& text = row.label(label);
    text.setText(itemRowText(item, game.getItemName(key), amount, marks));
    text.setColor(itemQualityColor(item.quality));
}

}  // namespace gm
