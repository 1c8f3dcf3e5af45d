// How the item detail list draws and places its rows.
#include "base/number.h"
#include "common/mgr_lang.h"
#include "common/mgr_res.h"
#include "common/ui/mgr_tui.h"
#include "game/app.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "game/overlays/item_detail.h"
#include "game/ui/item_rows.h"

namespace gm {
namespace {

/// Between the two cells of a line, and between lines.
constexpr double CELL_GAP = 2;
constexpr double LINE_GAP = 3;
/// Around a description, which is as tall as its text.
constexpr double DESC_MARGIN = 4;
/// Kept free at the right of every line, so that the scroll bar covers no value or button.
constexpr double SCROLL_BAR_ROOM = 6;
/// A line that would show less than this of itself at the foot of the view starts below it instead: a sliver of text
/// behind the arrow reads as a smudge.
constexpr double LEAST_PEEK = 24;

constexpr Color LOSS_COLOR{1, 0, 0, 1};
constexpr Color GAIN_COLOR{1, 1, 0, 1};
constexpr Color SHORT_NAME_COLOR{1, 0.5, 0.5, 1};
constexpr Color SHORT_AMOUNT_COLOR{1, 1, 0.4, 1};

/// The height that each row layout is drawn for.
double cellHeight(const ItemDetailRow& row) {
    // In the order of the variant's alternatives, as in rowStyle; a new row type needs its height
    // at the same position.
    static constexpr std::array<double, std::variant_size_v<ItemDetailRow>> HEIGHTS = {44, 22, 24, 36, 24, 72, 40};
    return HEIGHTS.at(row.index());
}

// Decides both whether two rows may merge and how wide a cell is, so a property left alone on its
// line still takes half the width.
bool sharesLines(const ItemDetailRow& row) {
    return std::holds_alternative<detail_rows::Property>(row) || std::holds_alternative<detail_rows::Image>(row) ||
           std::holds_alternative<detail_rows::Item>(row);
}

/// Whether the row may take the free place beside the last cell of the line.
bool joins(const std::vector<ItemDetailRow>& line, const ItemDetailRow& row) {
    // The size check caps a line at two cells and the index check keeps styles apart: three
    // properties and then a picture make lines of two, one and one.
    return line.size() == 1 && sharesLines(row) && line.front().index() == row.index();
}

void setColor(TuiObject& layout, std::string_view label, Color color) {
    layout.label(label).setColor(color);
}

}  // namespace

ItemDetailList::ItemDetailList(App& app, Group& holder, Size size, TuiListener listener, ItemDetailOptions options)
    : app_(app), options_(options), listener_(std::move(listener)) {
    list_ = holder.add<CustomList<Line>>(
        app, CustomListOptions{.size = size, .hideScrollBar = false, .arrowfile = "images/arrow_down.png"});
    // The callback holds `this`, so this object must stay alive and in place for as long as the
    // list may create rows.
    list_->onItemCreate = [this](Line& line, const TuiListener& rowListener) { return newLine(line, rowListener); };
}

void ItemDetailList::showDetail(const ItemKey& key) {
    clear();
    add(describeItem(app_, key, options_));
}

void ItemDetailList::add(const std::vector<ItemDetailRow>& rows) {
    for (const ItemDetailRow& row : rows) {
        // rows_ keeps the flat sequence while the list holds lines of one or two cells; both must
        // change together for rows() to match the screen.
        rows_.push_back(row);
        if (list_->count() > 0 && joins(list_->item(list_->count()).cells, row)) {
            // A copy, because the stored line is removed next. Adding the line anew builds a node
            // with both cells instead of patching the old one. List positions count from 1, so
            // count() is the last line.
            Line line = list_->item(list_->count());
            line.cells.push_back(row);
            list_->removeItem(list_->count());
            list_->add(std::move(line));
        } else {
            list_->add(Line{{row}});
        }
    }
}

void ItemDetailList::clear() {
    rows_.clear();
    while (list_->count() > 0) list_->removeItem(list_->count());
    list_->scrollToHead();
    list_->resetArrow();
}

TuiPtr ItemDetailList::newLine(Line& line, const TuiListener& rowListener) {
    // A press inside a row reaches the screen; a drag that starts there still scrolls the list.
    const TuiListener listener = [rowListener, screen = listener_](const TuiEvent& event) {
        // The list's own listener hears each event first, and its result is dropped; the screen's
        // listener, if there is one, gives the answer.
        rowListener(event);
        return screen ? screen(event) : true;
    };
    const double width = list_->viewSize().width;
    const double usable = width - SCROLL_BAR_ROOM;
    const bool isPair = sharesLines(line.cells.front());
    // In a view 206 wide, 200 is usable and each cell of a pair gets 99.
    const double cellWidth = isPair ? (usable - CELL_GAP) / 2 : usable;

    auto node = std::make_shared<TuiObject>();
    std::vector<TuiPtr> cells;
    double height = 0;
    for (const ItemDetailRow& row : line.cells) {
        cells.push_back(newCell(row, cellWidth, listener));
        // newCell has already filled the cell, so this height includes the growth of a long
        // description.
        height = std::max(height, cells.back()->tui_content_height);
    }
    // The line goes below the others; rows already merged into it have been taken out.
    double top = 0;
    for (int index = 1; index <= list_->count(); ++index) top += list_->row(index).tui_content_height;
    const double peek = list_->viewSize().height - top;
    const double pushed = peek > 0 && peek < LEAST_PEEK && peek < height ? peek : 0;
    // The push is part of the node's height, so the sum over earlier lines stays right for the
    // lines that follow.
    node->setSize({width, pushed + height + LINE_GAP});
    for (std::size_t column = 0; column < cells.size(); ++column) {
        TuiObject& cell = *cells[column];
        const double left = -width / 2 + static_cast<double>(column) * (cellWidth + CELL_GAP);
        // The node is centred on its origin, y grows downwards and a cell is placed by its bottom
        // left corner. With a push of 15 and a height of 36 the node is 54 high: the cell's bottom
        // lies at -27 + 15 + 36 = 24, which leaves the gap of 3 below it.
        cell.moveTo({left, -node->tui_content_height / 2 + pushed + cell.tui_content_height});
        node->insert(cells[column]);
    }
    return node;
}

TuiPtr ItemDetailList::newCell(const ItemDetailRow& row, double width, const TuiListener& listener) {
    const std::string layout = "item_item_" + std::string(rowStyle(row)) + ".tui";
    const TuiPtr cell = app_.mgr_tui.load(layout, listener, {.reference = Size{width, cellHeight(row)}});
    fillCell(*cell, row);
    return cell;
}

void ItemDetailList::fillCell(TuiObject& cell, const ItemDetailRow& row) {
    GameManager& game = app_.mgr_game;
    // One generic visitor serves every row type; the final else takes whatever the tests before it
    // leave, which is the cost row.
    const auto visit = [&](const auto& fields) {
        using Row = std::decay_t<decltype(fields)>;
        if constexpr (std::is_same_v<Row, detail_rows::Name>) {
            insertItemIcons(game, cell.node("layerIcon"), fields.icon, fields.isBound);
            cell.label("lblText").setText(fields.value);
            setColor(cell, "lblText", itemQualityColor(fields.quality));
            cell.node("btnRemove").isVisible = options_.removeButton;
        } else if constexpr (std::is_same_v<Row, detail_rows::Text>) {
            // With t1 and t2 both "Ring" and t3 "Gold", the label gets "Ring", "Gold" and a blank
            // instead of naming the ring twice.
            const bool merges = options_.mergeCaptions && fields.t2 == fields.t1;
            cell.label("lblText").setTextParams({fields.t1, merges ? fields.t3 : fields.t2, merges ? "" : fields.t3});
            cell.label("lblTextRight").setTextParams({fields.level});
            cell.node("lblTextRight").isVisible = fields.level > 0;
        } else if constexpr (std::is_same_v<Row, detail_rows::Text2>) {
            cell.label("lblText").setTextParams({fields.t1, "", ""});
        } else if constexpr (std::is_same_v<Row, detail_rows::Property>) {
            const PropertyStyle& style = propertyStyle(fields.name);
            if (style.icon.empty()) return;
            cell.node("layerIcon").insert(game.newItemSprite(style.icon));
            cell.label("lblName").setText(app_.mgr_lang.getString("caption." + fields.name));
            cell.label("lblValue").setText(propertyValueText(fields));
            const PropertyChange change = propertyChange(fields);
            // Same sets no colour, so the value keeps the one from the layout.
            if (change != PropertyChange::Same) {
                setColor(cell, "lblValue", change == PropertyChange::Loss ? LOSS_COLOR : GAIN_COLOR);
            }
        } else if constexpr (std::is_same_v<Row, detail_rows::Desc>) {
            TuiLabel& text = cell.label("lblText");
            text.setText(fields.value);
            // Label positions count from the cell's bottom edge, hence negative upwards: in a cell
            // 24 high, y -20 is 4 below the top. A text 50 high then needs 4 + 50 + 4 = 58, and
            // the cell grows to that; a short text never shrinks it.
            const double fromTop = text.y + cell.tui_content_height;
            const double needed = fromTop + text.height() + DESC_MARGIN;
            if (needed > cell.tui_content_height) {
                cell.setSize({cell.tui_content_width, needed});
                // The children were laid out for the old height and must be placed again for the
                // new one.
                cell.tui_updateChildrenLayout();
            }
        } else if constexpr (std::is_same_v<Row, detail_rows::Image>) {
            // A picture that cannot be had leaves its cell empty, but the cell keeps its place in
            // the line.
            if (const ImagePtr picture = app_.mgr_res.newImage(fields.value)) {
                picture->anchorX = 0;
                picture->anchorY = 1;
                cell.node("layerImg").insert(picture);
            }
        } else {
            cell.node("layerIcon").insert(game.newItemSprite(fields.icon));
            const std::string baseId = fields.id.baseId();
            cell.label("lblName").setText(app_.mgr_lang.getString("item." + baseId + ".name"));
            std::string amount = numberText(fields.amount);
            // The amount held follows in brackets when it is known: 5 needed with 3 held reads
            // "5(3)".
            if (fields.current) amount += "(" + numberText(*fields.current) + ")";
            cell.label("lblAmount").setTextParams({amount});
            if (!fields.isAdequate) {
                setColor(cell, "lblName", SHORT_NAME_COLOR);
                setColor(cell, "lblAmount", SHORT_AMOUNT_COLOR);
            }
        }
    };
    std::visit(visit, row);
}

}  // namespace gm
