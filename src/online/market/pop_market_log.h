// The market-wide log of recent sales, with the day's counts.
#pragma once

#include "game/ui/screen.h"
#include "online/market/market_records.h"

namespace gm {

/// Loads the log on every opening; it has no pages. A failure leaves the list empty and tells the player.
class PopMarketLog : public Screen {
public:
    using Screen::Screen;

    void create() override;
    void destroy() override;
    /// Loads the log.
    void update() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;
    void showLog(const Value& reply);
    TuiPtr newRow(const MarketLogEntry& entry, const TuiListener& listener);

    std::shared_ptr<CustomList<MarketLogEntry>> list_;
};

}  // namespace gm
