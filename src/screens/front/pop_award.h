// Hands the player an award, coins and items, and lists what it gave.
#pragma once

#include "game/items/item_key.h"
#include "game/ui/scene_params.h"
#include "game/ui/screen.h"

namespace gm {

/// The award is given as the overlay shows, so that it arrives even when another overlay replaces this one at once;
/// OK only closes it.
class AwardOverlay : public Screen {
public:
    using Params = AwardParams;
    static constexpr double ROW_HEIGHT = 40;

    struct Row {
        ItemKey itemId;  ///< Or "coin".
        int amount = 0;
    };

    AwardOverlay(App& app, Params params) : Screen(app), award_(std::move(params.award)) {}

    void create() override;
    void show(ScenePhase phase) override;
    void destroy() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;

    void grant();
    void grantItem(const ItemKey& key, int amount);
    TuiPtr newRow(const Row& row, const TuiListener& listener);

    AwardTable award_;
    std::shared_ptr<CustomList<Row>> list_;
    bool isGranted_ = false;
};

}  // namespace gm
