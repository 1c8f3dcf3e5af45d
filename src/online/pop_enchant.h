// The enchanter's overlay: one more random effect on an equipment item of the bag, for materials.
#pragma once

#include "game/overlays/item_detail.h"
#include "game/ui/scene_params.h"
#include "game/ui/screen.h"
#include "online/bag_picker.h"
#include "online/craft_costs.h"

namespace gm {

/// Hands the enchanted item over to the award overlay, which takes this one's place and puts it into the bag. The
/// NPC of the params is not used.
class PopEnchant : public Screen {
public:
    using Params = NpcServiceParams;

    PopEnchant(App& app, Params) : Screen(app) {}

    void create() override;
    void hide(ScenePhase phase) override;
    void destroy() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;

    void pick(const ItemKey& key);
    void showMaterials();
    void enchant();
    /// Back to nothing picked.
    void reset();

    std::optional<ItemKey> itemId_;
    std::optional<std::vector<ItemAmount>> materials_;
    std::unique_ptr<BagPicker> picker_;
    std::unique_ptr<ItemDetailList> detail_, materialsList_;
};

}  // namespace gm
