// The token shop: one row for the advert that earns a token, and rows that sell coins and goods for tokens.
#pragma once

#include "common/mgr_plugin.h"
#include "game/ui/screen.h"
#include "online/events/usd_items.h"

namespace gm {

/// Tokens are items of the bag. A token arrives as a plug-in event some time after the advert was asked for; only
/// while this overlay shows is anybody listening, so a reward that arrives after it has closed earns nothing.
class PopUsdItems : public Screen {
public:
    static constexpr const char* CATALOGUE = "dat/usditems.jsn";

    PopUsdItems(App& app, std::vector<UsdItem> catalogue) : Screen(app), catalogue_(std::move(catalogue)) {}

    void create() override;
    void show(ScenePhase phase) override;
    void destroy() override;

    /// Rebuilds the rows and the counters. The scene below is left alone.
    void update() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;

    TuiPtr newRow(const UsdItem& entry, const TuiListener& listener);
    bool isOwned(const UsdItem& entry);
    void buy(const UsdItem& entry);
    void onPluginEvent(const PluginEvent& event);

    std::vector<UsdItem> catalogue_;
    std::shared_ptr<CustomList<UsdItem>> list_;
    std::optional<int> listenerKey_;
};

/// pop_usditems, with the catalogue read by the first shop of the run and kept for the others. Parameters are ignored.
void addTokenShop(App& app);

}  // namespace gm
