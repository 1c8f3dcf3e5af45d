// The pick layer of the decompose and enchant overlays: a list of the bag's entries that the overlay can work on.
#pragma once

#include "common/ui/ui_customlist.h"
#include "game/data/item_record.h"

namespace gm {

struct App;

/// Sorts the saved bag by quality, best first, whenever it builds its list, and keeps that order in the bag. The list
/// is built again only once `invalidate` has been called, so opening the layer twice shows the same rows.
class BagPicker {
public:
    struct Row {
        ItemKey id;
        ItemPtr record;
        int amount = 0;
    };
    struct Options {
        std::function<bool(const ItemRecord&)> accepts;
        bool showsLevel = false;  ///< "[level]" before the name, when the item asks for one.
        std::function<void(const ItemKey&)> onPick;
    };

    /// `layer` holds the background "bg", the size panel "pnlInner" and the holder "layerList".
    BagPicker(App& app, TuiObject& layer, Options options);

    void showPick();
    void hidePick();
    void invalidate() { isLoaded_ = false; }
    void uninit();

    const CustomList<Row>& list() const { return *list_; }

private:
    void build();
    TuiPtr newRow(const Row& row, const TuiListener& listener);

    App& app_;
    TuiObject& layer_;
    Options options_;
    std::shared_ptr<CustomList<Row>> list_;
    bool isLoaded_ = false;
};

}  // namespace gm
