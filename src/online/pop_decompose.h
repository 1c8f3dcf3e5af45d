// The salvager's overlay: one unit of a bag item broken down into units of another item, as many as its quality.
#pragma once

#include "game/overlays/item_detail.h"
#include "game/ui/scene_params.h"
#include "game/ui/screen.h"
#include "online/bag_picker.h"

namespace gm {

/// Costs nothing and asks no server. The NPC of the params is not used.
class PopDecompose : public Screen {
public:
    using Params = NpcServiceParams;

    /// What the picked unit breaks into.
    struct Result {
        std::string itemId;
        int amount = 0;
    };

    PopDecompose(App& app, Params) : Screen(app) {}

    void create() override;
    void hide(ScenePhase phase) override;
    void destroy() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;

    void pick(const ItemKey& key);
    void showResult();
    void decompose();
    /// Back to nothing picked.
    void reset();

    std::optional<ItemKey> itemId_;
    std::optional<Result> result_;
    std::unique_ptr<BagPicker> picker_;
    std::unique_ptr<ItemDetailList> detail_;
};

}  // namespace gm
