// The bag: six tabs over the party's items, selling and discarding single units, an item's details, and using an item
// on a hero.
#pragma once

#include "common/taskengine.h"
#include "game/data/item_record.h"
#include "game/items/bag.h"
#include "game/overlays/item_detail.h"
#include "game/ui/screen.h"
#include "game/ui/spr_role.h"

namespace gm {

/// A row of the list: an entry of the bag as it was when listed, counted down as units leave.
struct BagRow {
    ItemKey id;
    ItemPtr bagItemData;
    int amount = 0;
};

/// It reads no parameters and always opens on the tab All. A long bag is listed fifty entries a frame, from a copy
/// taken when the listing starts, so that sales during it cannot upset it.
class PopBag : public Screen {
public:
    static constexpr int ENTRIES_PER_FRAME = 50;

    using Screen::Screen;

    void create() override;
    void show(ScenePhase phase) override;
    void destroy() override;

    using Screen::update;
    /// Makes the tab of that word the current one and lists the bag anew.
    void update(std::string_view filter);
    void showDetail(const ItemKey& key);
    void hideDetail();
    void showChooseHero(const ItemKey& key);
    void hideChooseHero();

    bool isListing() const { return frameTask_ && !frameTask_->isFinished(); }

private:
    void onPress(std::string_view id, TuiObject& node) override;
    void onRow(int index, BagRow& row, const TuiEvent& event);

    void sortOnce();
    void listFrom(std::vector<BagEntry> entries);
    void endListing(int count);
    TuiPtr newRow(const BagRow& row, const TuiListener& listener);

    void sell(int index, const BagRow& pressed);
    void discard(int index, const BagRow& pressed);
    /// Counts down the row of the entry that a unit was really taken from: the pressed row when it is that entry's.
    void countDown(int pressed, const ItemKey& taken);
    void loadHeroes();
    void useOn(int slot);

    std::string filter_ = "all";
    std::shared_ptr<CustomList<BagRow>> list_;
    std::unique_ptr<ItemDetailList> detailList_;
    bool bagSorted_ = false;
    TaskPtr frameTask_;
    ItemKey currentUsedItemId_;
    bool heroLoaded_ = false;
    std::vector<int> slotSids_;
    std::vector<RoleSpritePtr> roleList_;
};

}  // namespace gm
