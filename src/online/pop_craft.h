// The crafting overlay of the smiths and the alchemist: their recipes by category, a recipe's product with its cost,
// and two seconds at the bench that turn the cost into the product.
#pragma once

#include "common/taskengine.h"
#include "game/data/item_record.h"
#include "game/overlays/item_detail.h"
#include "game/ui/scene_params.h"
#include "game/ui/screen.h"

namespace gm {

/// One overlay for both trades, told apart by the layout and the first category. From Craft until the product is
/// given, a raised background swallows every touch, so the cost is taken as the detail showed it.
class PopCraft : public Screen {
public:
    using Params = CraftParams;
    static constexpr int RECIPES_A_FRAME = 10;
    static constexpr double CRAFT_TIME = 2000;

    PopCraft(App& app, Params params) : Screen(app), params_(std::move(params)) {}

    void create() override;
    void destroy() override;

    using Screen::update;
    /// Lists the recipes whose product is of that style, ten recipes examined a frame.
    void update(const std::string& category);
    /// Opens the detail panel on a recipe of craftList.
    void showDetail(std::size_t index);
    void hideDetail();

protected:
    /// Tabs, detail panel and both lists, for a layout that is loaded; the list stays empty.
    void buildParts();

    std::vector<CraftRecipe> craftList_;

private:
    struct RecipeRow {
        std::size_t craftItemId = 0;  ///< Index in craftList.
        CraftRecipe craftItemData;
    };
    /// A tab: its group in the layout and the category that it shows.
    struct Tab {
        TuiPtr group;
        std::string category;
    };

    void onPress(std::string_view id, TuiObject& node) override;

    void addRows(std::size_t first, const std::string& category);
    TuiPtr newRow(const RecipeRow& row, const TuiListener& listener);
    void startCrafting();
    void finishCrafting();

    Params params_;
    std::vector<Tab> pcList_;
    std::size_t craftItemId_ = 0;
    std::shared_ptr<CustomList<RecipeRow>> list_;
    std::unique_ptr<ItemDetailList> detail_;
    TaskPtr fillTask_;
    std::size_t nextRecipe_ = 0;
    bool isCrafting_ = false;
};

}  // namespace gm
