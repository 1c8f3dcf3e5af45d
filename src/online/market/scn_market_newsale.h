// Putting one unit of an item from the bag on the market, at a price typed on a keypad.
#pragma once

#include "game/overlays/item_detail.h"
#include "game/ui/screen.h"
#include "online/busy_guard.h"
#include "online/market/market_params.h"

namespace gm {

/// Nothing of a sale survives leaving: the scene starts empty on every entry. The unit leaves the bag only on the
/// server's "1". From Sell until the scene has faded out every press is ignored, so one unit cannot be listed twice.
class NewSaleScene : public Screen {
public:
    using Params = MarketReturn;

    NewSaleScene(App& app, Params params) : Screen(app), lastParams_(std::move(params)) {}

    void create() override;
    void destroy() override;

    void showDetail(const ItemKey& key);
    int price() const { return price_; }

private:
    void onPress(std::string_view id, TuiObject& node) override;
    bool onLayoutEvent(const TuiEvent& event) override;

    void type(int digit);
    void showPrice();
    void pick();
    void sell();
    void onSold(const ItemKey& sold, const std::string& answer);
    void backToMarket();

    Params lastParams_;
    ItemKey itemId_;
    int price_ = 0;
    std::unique_ptr<ItemDetailList> detail_;
    std::unique_ptr<BusyGuard> busy_;
};

}  // namespace gm
