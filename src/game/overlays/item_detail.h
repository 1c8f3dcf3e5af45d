// The item detail list: one item, as a column of rows, that every screen which shows item details fills the same way.
#pragma once

#include <variant>

#include "common/ui/ui_customlist.h"
#include "game/items/item_key.h"

namespace gm {

struct App;

/// The rows of the list, each drawn from the layout "item_item_<style>.tui".
namespace detail_rows {

/// The item's name in the colour of its quality.
struct Name {
    int quality = 1;
    std::string icon, value;
    bool isBound = false;
};
/// Category, slot or kind, and genre; the level the item asks for.
struct Text {
    std::string t1, t2, t3;
    int level = 0;
};
/// A heading line.
struct Text2 {
    std::string t1;
};
/// One property, with the upper end of a range, and both for the base item where it has them.
struct Property {
    std::string name;
    double value = 0;
    std::optional<double> max, org, org_max;
};
struct Desc {
    std::string value;
};
/// A picture, by its path below res/.
struct Image {
    std::string value;
};
/// A cost: the amount needed and, when given, the amount held. "coin" stands for coins.
struct Item {
    ItemKey id;
    std::string icon;
    double amount = 0;
    std::optional<double> current;
    bool isAdequate = true;
};

}  // namespace detail_rows

using ItemDetailRow = std::variant<detail_rows::Name, detail_rows::Text, detail_rows::Text2, detail_rows::Property,
                                   detail_rows::Desc, detail_rows::Image, detail_rows::Item>;

/// "name", "text", "text2", "property", "desc", "image" or "item".
std::string_view rowStyle(const ItemDetailRow& row);

/// What a screen shows of an item beyond the standard rows.
struct ItemDetailOptions {
    bool boundIcon = true;      ///< The bound mark before the icon.
    bool boundCaption = true;   ///< "Bound" before the category.
    bool mergeCaptions = true;  ///< A slot caption equal to the category gives way to the genre.
    bool images = true;         ///< The item's pictures.
    bool removeButton = false;  ///< The name row's button that takes a worn item off.
};

/// The standard rows for an item key: name, kind, properties by their weight, description and pictures.
std::vector<ItemDetailRow> describeItem(App& app, const ItemKey& key, const ItemDetailOptions& options = {});

/// The text of a property row's value, such as "5-9", "8-12(5-9)", "+7(5)", "+3%" or "-2".
std::string propertyValueText(const detail_rows::Property& row);
/// Whether the value is worse than the base item's (red), better or new (yellow), or as the layout draws it.
enum class PropertyChange { Same, Loss, Gain };
PropertyChange propertyChange(const detail_rows::Property& row);

/// Short rows stand two to a line: properties, pictures and costs. The others take a line each.
class ItemDetailList {
public:
    /// Fills `holder` with a list of the given size, centred on its origin. Buttons inside rows report to `listener`
    /// as the screen's own buttons do.
    ItemDetailList(App& app, Group& holder, Size size, TuiListener listener, ItemDetailOptions options = {});

    /// Replaces whatever the list shows by the standard rows of the key.
    void showDetail(const ItemKey& key);
    /// Appends rows, for screens that fill the list their own way.
    void add(const std::vector<ItemDetailRow>& rows);
    /// Empties the list and scrolls to the top.
    void clear();

    ListView& view() const { return *list_; }
    /// The rows shown, in order.
    const std::vector<ItemDetailRow>& rows() const { return rows_; }

private:
    /// One line of the list: one row, or two short rows of one style.
    struct Line {
        std::vector<ItemDetailRow> cells;
    };

    TuiPtr newLine(Line& line, const TuiListener& rowListener);
    TuiPtr newCell(const ItemDetailRow& row, double width, const TuiListener& listener);
    void fillCell(TuiObject& cell, const ItemDetailRow& row);

    App& app_;
    ItemDetailOptions options_;
    TuiListener listener_;
    std::shared_ptr<CustomList<Line>> list_;
    std::vector<ItemDetailRow> rows_;
};

}  // namespace gm
