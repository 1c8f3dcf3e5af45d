// The NPC shop: the goods of one NPC, one unit a press, at the item's full price.
#pragma once

#include "common/taskengine.h"
#include "game/data/item_record.h"
#include "game/ui/scene_params.h"
#include "game/ui/screen.h"

namespace gm {

/// The goods are the NPC's recipes, whose materials a shop ignores. They never run out.
class PopShop : public Screen {
public:
    using Params = NpcServiceParams;

    PopShop(App& app, Params params) : Screen(app), npc_(std::move(params.npc)) {}

    void create() override;
    void destroy() override;
    /// Rebuilds the goods list, a row a frame, and refreshes the coins.
    void update() override;

private:
    struct Good {
        ItemKey itemId;
    };

    void onPress(std::string_view id, TuiObject& node) override;

    TuiPtr newRow(const Good& good, const TuiListener& listener);
    void buy(const ItemKey& itemId);

    std::string npc_;
    std::vector<CraftRecipe> craftList_;
    std::shared_ptr<CustomList<Good>> list_;
    TaskPtr fillTask_;
    std::size_t nextRow_ = 0;
};

}  // namespace gm
