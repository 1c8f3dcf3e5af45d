// The bag in battle: the items that can be used there, one of which the acting hero then uses.
#pragma once

#include "battle/scene/battle_overlays.h"
#include "common/taskengine.h"
#include "game/data/item_record.h"
#include "game/items/bag.h"
#include "game/ui/screen.h"

namespace gm {

/// Uses nothing itself: the hero casts the item's skill, which takes the item when the attack ends. From the first
/// press of Use or Close on, while it fades out, it takes no more presses, so one opening uses one item at most.
class PopBattleBag : public Screen {
public:
    using Params = BattleBagParams;
    static constexpr int ENTRIES_A_FRAME = 100;

    PopBattleBag(App& app, Params params) : Screen(app), onUse_(std::move(params.onUse)) {}

    void create() override;
    void show(ScenePhase phase) override;
    void destroy() override;

private:
    struct Row {
        ItemKey id;
        ItemPtr bagItemData;
        int amount = 0;
    };

    void onPress(std::string_view id, TuiObject& node) override;

    void fill();
    void addRows(std::size_t first);
    TuiPtr newRow(const Row& row, const TuiListener& listener);
    void use(const Row& row);
    void close();

    std::function<void(const std::string&)> onUse_;
    std::shared_ptr<CustomList<Row>> list_;
    std::vector<BagEntry> entries_;
    std::size_t nextEntry_ = 0;
    TaskPtr fillTask_;
    bool isClosing_ = false;
};

}  // namespace gm
