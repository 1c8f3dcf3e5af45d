// The equipment overlay: one hero's six slots, the details of what is worn, and what the bag holds that would fit.
#pragma once

#include "common/taskengine.h"
#include "game/data/item_record.h"
#include "game/overlays/item_detail.h"
#include "game/ui/scene_params.h"
#include "game/ui/screen.h"
#include "game/ui/spr_role.h"

namespace gm {

/// Works on the saved hero and the bag, so that every change is part of the save at once.
class PopRoleEquipment : public Screen {
public:
    using Params = RoleSidParams;

    /// A bag entry that fits the chosen slot.
    struct BagRow {
        ItemKey id;
        ItemPtr bagItemData;
        int amount = 1;
        double currentScore = 0;  ///< Of the item worn in the slot.
    };

    PopRoleEquipment(App& app, Params params) : Screen(app), roleSid_(params.roleSid) {}

    void create() override;
    void destroy() override;

private:
    bool onLayoutEvent(const TuiEvent& event) override;
    void onPress(std::string_view id, TuiObject& node) override;

    /// Redraws the slots and the portrait.
    void refresh();
    /// Shows what the slot holds and, from the next frame on, what would fit it.
    void select(TuiObject& tile);
    void fillBag(std::string slot);
    TuiPtr newBagRow(BagRow& row, const TuiListener& listener);
    void onBagRow(BagRow& row, const TuiEvent& event);
    void putOn(const ItemKey& key);
    void takeOff();
    /// False, with the toast that says so, while the bag list is being filled.
    bool isReady() const;
    void close();

    std::optional<RoleData> hero() const;
    std::string selectedSlot() const;

    int roleSid_;
    RoleSpritePtr roleSprite_;
    std::unique_ptr<ItemDetailList> equipedList_;
    std::shared_ptr<CustomList<BagRow>> bagList_;
    TuiPtr lastSelectedEquipLayer_;
    TaskPtr frameTask_;
    bool updating_ = false;
    bool isClosing_ = false;
};

}  // namespace gm
