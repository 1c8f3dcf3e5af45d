// The player market: every player's listings and the player's own, page by page, with buying, withdrawing and
// collecting the coins of a sale.
#pragma once

#include "game/overlays/item_detail.h"
#include "game/ui/screen.h"
#include "online/busy_guard.h"
#include "online/market/market_params.h"
#include "online/market/market_records.h"
#include "online/server_list.h"

namespace gm {

/// Built anew on every entry: the view "list", page 1, no filter. Bag and coins change only on the server's "1"; from
/// sending a purchase, withdrawal or claim until its answer the scene ignores every press.
class MarketScene : public Screen {
public:
    using Params = MarketReturn;

    MarketScene(App& app, Params params) : Screen(app), lastParams_(std::move(params)) {}

    void create() override;
    void destroy() override;

    /// Loads the current page of the view "list" or "my".
    void refresh(std::string_view view);
    void showDetail(const ItemKey& key);
    void hideDetail();
    void showFilter();
    void hideFilter();

private:
    /// A tab of the filter panel: its node, and the key that choosing it sets in its group.
    struct Tab {
        TuiPtr node;
        std::string key;
        bool isLevel = false;
    };

    void onPress(std::string_view id, TuiObject& node) override;
    bool onLayoutEvent(const TuiEvent& event) override;

    void load(std::string_view view, int page);
    void buildFilter();
    void drawTabs();
    void pressTab(std::string_view id, const TuiObject& pressed);
    void acceptFilter();
    Record listParams() const;
    void showRows(const List& page);
    TuiPtr newRow(const MarketItem& item, const TuiListener& listener);
    void fillOwnerLine(TuiObject& row, const MarketItem& item);
    void onRowEvent(MarketItem& item, const TuiEvent& event);

    // market_deals.cpp: what the server carries out
    void buy(const MarketItem& item, TuiButton& pressed);
    void cancel(const MarketItem& item, TuiButton& pressed);
    void claim(const MarketItem& item, TuiButton& pressed);
    /// Sends with the indicator on and the pressed button disabled; `onAnswer` gets the raw reply of a "1" or other
    /// text. A failure keeps the button disabled and tells the player.
    void deal(const std::string& key, Record params, TuiButton& pressed,
              std::function<void(const std::string& answer)> onAnswer);
    Record identity() const;
    /// Something changed hands: the HUD and the save follow, and the page is shown again.
    void afterDeal();
    bool hasGameNetwork();

    Params lastParams_;
    std::string filter_{VIEW_LIST};
    MarketFilter searchFilter_;
    std::vector<Tab> tabs_;
    std::shared_ptr<CustomList<MarketItem>> list_;
    std::unique_ptr<ItemDetailList> detail_;
    std::unique_ptr<ServerList> pages_;
    std::unique_ptr<BusyGuard> busy_;
};

}  // namespace gm
