// The scrolling list that nearly every screen uses. Indexes count from 1.
#pragma once

#include "common/ui/tui_object.h"
#include "platform/controls/scroll_view.h"

namespace gm {

struct Services;

enum ListStyle { LIST_STYLE_VERTICAL, LIST_STYLE_HORIZONTAL };

struct CustomListOptions {
    Size size{100, 100};  ///< The view, centred on the list's origin.
    ListStyle style = LIST_STYLE_VERTICAL;
    bool isGrid = false;  ///< Two cells to a line.
    bool hideScrollBar = true;
    bool hideBackground = true;
    Color color;
    bool isBounceEnabled = true;
    std::string arrowfile;  ///< The arrow that hints at more rows; none when empty.
};

/// Places and scrolls the rows; CustomList adds the records they show. A row's origin is put on the middle of its
/// place in the list.
class ListView : public Group {
public:
    ListView(Services& services, const CustomListOptions& options);

    int count() const { return static_cast<int>(rows_.size()); }
    /// -1 when no row has that serial number.
    int indexOf(int sid) const;
    TuiObject& row(int index) const { return *entry(index).node; }
    Size viewSize() const { return options_.size; }
    /// The width of a vertical list's rows: with the scroll bar shown they leave it a strip of its own on each side,
    /// so that they stay centred.
    double rowWidth() const;
    ScrollView& scrollView() const { return *scrollView_; }

    void removeItem(int index);
    /// Takes the row out of the list and leaves it to onItemRemove; without that callback the row is removed.
    void hideItem(int index);
    void clear();
    void uninit();

    void scrollToHead();
    void scrollToTail();
    void scrollTo(int index);
    void setLocked(bool isLocked) { scrollView_->setLocked(isLocked); }
    bool resetArrow();

    /// Turns a row's event into a scroll or an item event.
    bool onTUIEvent(int index, const TuiEvent& event);

protected:
    struct Row {
        int sid = 0;
        TuiPtr node;
        std::shared_ptr<void> record;
    };

    const Row& entry(int index) const { return rows_.at(index - 1); }
    bool insertRow(int index, std::shared_ptr<void> record);

    virtual TuiPtr createRow(void* record, const TuiListener& listener) = 0;
    virtual void rowAdded(const Row& row, int index) = 0;
    virtual void rowPressed(const Row& row, int index, const TuiEvent& event) = 0;
    /// False when the owner does not deal with leaving rows.
    virtual bool rowLeaving(const Row& row, int index) = 0;

private:
    bool isVertical() const { return options_.style == LIST_STYLE_VERTICAL; }
    double viewLength() const { return isVertical() ? options_.size.height : options_.size.width; }
    Point alongAxis(double distance) const { return isVertical() ? Point{0, distance} : Point{distance, 0}; }
    double lengthOf(const TuiObject& row) const;
    double offsetOf(int index) const;
    double totalLength() const;
    void addArrow(Services& services);
    void placeRow(int index);
    void shiftRows(int fromIndex, double distance);
    void updateExtent();
    void takeOut(int index, bool removesRow);

    CustomListOptions options_;
    std::shared_ptr<ScrollView> scrollView_;
    NodePtr arrow_;
    std::vector<Row> rows_;
    int nextSid_ = 0;
};

/// A list whose rows are built from records of one type. Handlers may change the list or remove it; the record that
/// they were given stays valid until they return.
template <class Item>
class CustomList : public ListView {
public:
    using ListView::ListView;

    /// Builds a row, giving its layout the listener; null adds nothing.
    std::function<TuiPtr(Item&, const TuiListener&)> onItemCreate;
    std::function<void(TuiObject& row, int index, Item&)> onItemAdded;
    /// A press that ended on the row without becoming a drag.
    std::function<void(int index, Item&, const TuiEvent&)> onItemEvent;
    std::function<void(TuiObject& row, int index)> onItemRemove;

    bool add(Item item) { return insertItem(count() + 1, std::move(item)); }
    bool insertItem(int index, Item item) { return insertRow(index, std::make_shared<Item>(std::move(item))); }
    Item& item(int index) const { return itemOf(entry(index)); }

private:
    static Item& itemOf(const Row& row) { return *static_cast<Item*>(row.record.get()); }

    TuiPtr createRow(void* record, const TuiListener& listener) override {
        return onItemCreate ? onItemCreate(*static_cast<Item*>(record), listener) : nullptr;
    }
    void rowAdded(const Row& row, int index) override {
        if (const auto handler = onItemAdded) handler(*row.node, index, itemOf(row));
    }
    void rowPressed(const Row& row, int index, const TuiEvent& event) override {
        if (const auto handler = onItemEvent) handler(index, itemOf(row), event);
    }
    bool rowLeaving(const Row& row, int index) override {
        const auto handler = onItemRemove;
        if (handler) handler(*row.node, index);
        return handler != nullptr;
    }
    void onRemoved() override { onItemCreate = {}, onItemAdded = {}, onItemEvent = {}, onItemRemove = {}; }
};

}  // namespace gm
