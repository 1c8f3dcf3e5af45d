// The bag picker of a new sale: only what may be sold, by tab, fifty bag entries a frame.
#pragma once

#include "common/taskengine.h"
#include "game/data/item_record.h"
#include "game/ui/screen.h"

namespace gm {

/// pop_market_bag
struct MarketBagParams {
    /// Gets the picked key once the picker has begun to close.
    std::function<void(const ItemKey&)> onUse;
};

/// Lists the bag's entries that are not bound, are worth something and hold a unit. The first fill of an opening
/// sorts the saved bag by level, kind and quality.
class PopMarketBag : public Screen {
public:
    using Params = MarketBagParams;
    static constexpr int ENTRIES_A_FRAME = 50;

    struct Row {
        ItemKey id;
        ItemPtr bagItemData;
        int amount = 0;
    };

    PopMarketBag(App& app, Params params) : Screen(app), params_(std::move(params)) {}

    void create() override;
    void destroy() override;

    using Screen::update;
    /// Lists the tab's entries: all, equipment, weapon, resource, quest or other, in any case.
    void update(const std::string& tab);

    /// Whether an item of that record belongs under the tab.
    static bool isUnderTab(const ItemRecord& item, std::string_view tab);

private:
    /// A tab: its node and its key, the node id after "pc" in lower case.
    struct Tab {
        TuiPtr node;
        std::string key;
    };

    void onPress(std::string_view id, TuiObject& node) override;
    void sortBag();
    void visit(std::size_t first);
    void finishFill();
    TuiPtr newRow(const Row& row, const TuiListener& listener);

    Params params_;
    std::string filter_;
    bool bagSorted_ = false;
    std::vector<Tab> tabs_;
    TaskPtr fillTask_;
    std::size_t nextEntry_ = 0;
    std::shared_ptr<CustomList<Row>> list_;
};

}  // namespace gm
