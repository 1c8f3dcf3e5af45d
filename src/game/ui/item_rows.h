// The rows that show a bag item in a list: the bag, the battle bag, the pickers of the market and the benches, and the
// hero's equipment. They all draw the item the same way; only the marks beside its name differ.
#pragma once

#include <string>
#include <string_view>

namespace gm {

class GameManager;
class ItemKey;
class TuiObject;
struct ItemRecord;

/// Which marks stand beside an item's name.
struct ItemRowMarks {
    bool bound = true;   ///< The bound mark beneath the icon of a bound item.
    bool level = false;  ///< "[level]" before the name of an item that requires one.
    bool amount = true;  ///< " xN" after the name of more than one unit.
};

/// The item's icon in the layer, over the bound mark when it is bound.
void insertItemIcons(GameManager& game, TuiObject& layer, std::string_view icon, bool isBound);

/// "[level]name xN", with the marks that are asked for and say something.
std::string itemRowText(const ItemRecord& item, const std::string& name, int amount, ItemRowMarks marks);

/// Sets a row's price, its coin first, to end a little short of the button, however long the number is: the row's
/// "layerPrice" holds "sprCoin" and "lblPrice".
void placePriceBefore(TuiObject& row, std::string_view button, const std::string& price);

/// Fills the row's "layerIcon" with the item's icons, and the label with its name in the colour of its quality.
void showItemRow(GameManager& game, TuiObject& row, const ItemKey& key, const ItemRecord& item, int amount,
                 ItemRowMarks marks, std::string_view label = "lblText");

}  // namespace gm
