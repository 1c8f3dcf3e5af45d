/*
 * Runs the crafting overlay from the recipe list to the finished product. create fills craftList_
 * and builds tabs, list and detail panel; update then filters the recipes into rows over several
 * frames. A press on a row opens the detail, which counts the cost and decides whether Craft can
 * be pressed, and a timer separates startCrafting from the exchange in finishCrafting. Rows,
 * detail and crafting all refer to a recipe by its index in craftList_, so that list must not
 * change while any of them is in use.
 */
#include "online/pop_craft.h"

#include "base/number.h"
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/text_utils.h"
#include "common/ui/ui_label.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "online/craft_costs.h"
#include "platform/timers.h"

namespace gm {
namespace {

constexpr double ROW_HEIGHT = 52;
// A layout may lack some of these groups: buildParts makes a tab only for those that it finds.
constexpr std::array<std::string_view, 6> TAB_GROUPS = {"pcHat",     "pcBody",  "pcHand",
                                                        "pcOffhand", "pcShoes", "pcAccessory"};
/// "pcBody" shows the category "body".
constexpr std::size_t TAB_PREFIX = 2;

/// No bound marks, the captions as they are, no pictures.
constexpr ItemDetailOptions DETAIL_OPTIONS{
    .boundIcon = false, .boundCaption = false, .mergeCaptions = false, .images = false};

/// The product's rows in the order of a recipe: name without the marks of its effects, kind, description, then the
/// properties.
std::vector<ItemDetailRow> productRows(App& app, const ItemKey& product) {
    // Two passes go over the same rows: the first takes all but the properties, the second the
    // properties alone. Each part thus keeps the order that describeItem gave it.
    std::vector<ItemDetailRow> standard = describeItem(app, product, DETAIL_OPTIONS);
    std::vector<ItemDetailRow> rows;
    for (ItemDetailRow& row : standard) {
        // The name is replaced in the row itself, before the row is copied into the result.
        if (auto* name = std::get_if<detail_rows::Name>(&row)) {
            name->value = app.mgr_lang.getString("item." + product.baseId() + ".name");
        }
        if (!std::holds_alternative<detail_rows::Property>(row)) rows.push_back(row);
    }
    for (ItemDetailRow& row : standard) {
        if (std::holds_alternative<detail_rows::Property>(row)) rows.push_back(row);
    }
    return rows;
}

}  // namespace

void PopCraft::create() {
    loadLayout(params_.tui + ".tui");
    tui().node("layerTitle").label("lblCaption").setTextParams({text("npc." + params_.npc + ".name")});
    // Has to be filled before update reads it. buildParts must come before update as well, since
    // update clears list_ and marks the tabs.
    craftList_ = recipesOf(app.mgr_game, params_.npc);
    buildParts();
    // The recipes of the data are at hand: the layer that waits for the server's never shows.
    if (const TuiPtr loading = tui().tui_all("layerLoading")) loading->isVisible = false;
    update(params_.category);
}

void PopCraft::buildParts() {
    for (std::string_view id : TAB_GROUPS) {
        // "pcBody" loses its first two characters and is lowered to "body", the form in which
        // update compares categories.
        if (TuiPtr group = tui().tui_all(id)) pcList_.push_back({group, toLower(id.substr(TAB_PREFIX))});
    }
    // Nothing beneath the open detail reacts.
    tui().node("bgDetail").onTouch = [](const TouchEvent&) { return true; };
    hideDetail();

    list_ = addList<RecipeRow>(tui().node("pnlInner"), tui().node("layerList"),
                               {.hideScrollBar = false, .arrowfile = LIST_ARROW});
    list_->onItemCreate = [this](RecipeRow& row, const TuiListener& listener) { return newRow(row, listener); };
    // A row brings its index in craftList_, which differs from its place on screen as soon as
    // recipes of other categories are filtered out. While crafting runs, rows are ignored, so
    // craftItemId_ stays on the recipe being made.
    list_->onItemEvent = [this](int, RecipeRow& row, const TuiEvent& event) {
        if (event.phase == TuiPhase::Ended && event.id == "btnObserver" && !isCrafting_) showDetail(row.craftItemId);
    };
    const TuiObject& panel = tui().node("pnlDetail");
    detail_ = std::make_unique<ItemDetailList>(
        app, tui().node("listDetail"),
        Size{panel.tui_content_width - LIST_MARGIN, panel.tui_content_height - LIST_MARGIN},
        [this](const TuiEvent& event) { return onLayoutEvent(event); }, DETAIL_OPTIONS);
}

void PopCraft::destroy() {
    // Stopped first, because a further pass would add rows to the list that is taken down below.
    if (fillTask_) fillTask_->stop();
    app.mgr_game.prepareHide();
    if (detail_) detail_->clear(), detail_->view().uninit();
    if (list_) list_->clear(), list_->uninit(), list_->removeSelf();
}

void PopCraft::update(const std::string& category) {
    // A copy of its own, which the fill task also captures by value: the passes still need the
    // category after this call has returned.
    const std::string shown = toLower(category);
    list_->clear();
    list_->scrollToHead();
    for (const Tab& tab : pcList_) {
        // The tab on show loses its button and gets the sprite instead, so it cannot be pressed
        // again; the other tabs are the reverse.
        tab.group->node("btnFilter").isVisible = tab.category != shown;
        tab.group->node("sprOff").isVisible = tab.category == shown;
    }
    if (!craftList_.empty()) {
        // A fill for the previous tab may still be under way; left running, it would mix its
        // category into the cleared list.
        if (fillTask_) fillTask_->stop();
        nextRecipe_ = 0;
        // The division drops the remainder, and the added pass covers it: 25 recipes take 3 passes
        // of 10, 10 and 5. With 20 recipes the third pass finds nothing left and adds no row.
        const int passes = static_cast<int>(craftList_.size()) / RECIPES_A_FRAME + 1;
        fillTask_ = app.te.addTask(lifetime(), {.name = "map_enterframe", .loop = passes, .onEnded = [this, shown] {
                                                    addRows(nextRecipe_, shown);
                                                }});
    }
    app.mgr_game.updateHud(tui().node("layerHud"));
}

void PopCraft::addRows(std::size_t first, const std::string& category) {
    const std::size_t last = std::min(craftList_.size(), first + RECIPES_A_FRAME);
    // Moved on before the loop, so the next pass starts here however few of these recipes match.
    nextRecipe_ = last;
    for (std::size_t index = first; index < last; ++index) {
        const CraftRecipe& recipe = craftList_[index];
        // The index is stored with the recipe, not the count of rows added. The style is compared
        // as it stands with a lowered category, so only a style in lower case can match.
        if (app.mgr_game.getItemData(recipe.item_id)->style == category) list_->add({index, recipe});
    }
}

TuiPtr PopCraft::newRow(const RecipeRow& row, const TuiListener& listener) {
    GameManager& game = app.mgr_game;
    const TuiPtr layout = loadRow("item_craft_item.tui", listener, *list_, ROW_HEIGHT);
    const ItemKey& product = row.craftItemData.item_id;
    const ItemPtr item = game.getItemData(product);
    layout->node("layerIcon").insert(game.newItemSprite(item->icon));
    TuiLabel& name = layout->label("lblText");
    name.setTextParams({text("item." + product.baseId() + ".name"), item->level_require});
    name.setColor(itemQualityColor(item->quality));
    layout->label("lblLevel").setTextParams({item->level_require});
    layout->node("lblLevel").isVisible = item->level_require > 0;
    // As the detail's coin row asks it: a tenth of the price, not rounded.
    const double coins = craftCoins(*item);
    // Whole sums get the usual number format, others keep their fraction: a price of 250 shows 25,
    // a price of 255 shows 25.5.
    layout->label("lblPrice").setText(coins == std::floor(coins) ? formatNumber(coins) : numberText(coins));
    return layout;
}

void PopCraft::showDetail(std::size_t index) {
    GameManager& game = app.mgr_game;
    craftItemId_ = index;
    tui().node("layerDetail").isVisible = true;
    // Undoes the raising by startCrafting. Without it, the background of an earlier craft would
    // still cover the panel's buttons.
    tui().node("bgDetail").toBack();
    tui().node("layerCraftAni").isVisible = false;

    const CraftRecipe& recipe = craftList_.at(index);
    const ItemPtr product = game.getItemData(recipe.item_id);
    std::vector<ItemDetailRow> rows = productRows(app, recipe.item_id);
    rows.push_back(detail_rows::Text2{text("caption.material_title")});
    bool isAffordable = true;
    // A product without a price gets no coin row, and isAffordable stays true, so its materials
    // alone decide.
    if (product->price > 0) {
        const double coins = craftCoins(*product);
        isAffordable = game.getCoin() >= coins;
        rows.push_back(detail_rows::Item{.id = ItemKey(COIN_ITEM),
                                         .icon = game.itemsData.at(COIN_ITEM).icon,
                                         .amount = coins,
                                         .isAdequate = isAffordable});
    }
    // Compares the recipe's needs with what the bag holds now; the panel is not counted again
    // while it stays open.
    const std::vector<CostLine> materials = materialLines(game.bagEntries(), recipeMaterials(recipe));
    for (const CostLine& line : materials) {
        rows.push_back(detail_rows::Item{.id = line.id,
                                         .icon = game.getItemData(line.id)->icon,
                                         .amount = static_cast<double>(line.amount),
                                         .current = static_cast<double>(line.held),
                                         .isAdequate = line.isAdequate});
    }
    detail_->clear();
    detail_->add(rows);
    // This is where the cost is checked: finishCrafting takes it without comparing again, so the
    // button must stay disabled unless both coins and materials suffice.
    tui().button("btnCraft").setEnabled(isAffordable && isCovered(materials));
}

void PopCraft::hideDetail() {
    tui().node("layerDetail").isVisible = false;
}

void PopCraft::onPress(std::string_view id, TuiObject& node) {
    // Covers Close too, so a press on it cannot end the overlay between Craft and the product.
    if (isCrafting_) return;
    if (id == "btnClose") return closeOverlay(app, QUICK_CLOSE_TIME);
    if (id == "btnCloseDetail") return hideDetail();
    if (id == "btnCraft") return startCrafting();
    if (id == "btnFilter") {
        for (const Tab& tab : pcList_) {
            // The tabs' buttons share one id, so the pressed node itself is compared to find its
            // tab.
            if (tab.group->tui_all("btnFilter").get() == &node) return update(tab.category);
        }
    }
}

void PopCraft::startCrafting() {
    // Set before anything else, and cleared only by finishCrafting; until then onPress and the
    // rows' events do nothing.
    isCrafting_ = true;
    app.mgr_audio.playSound("craft");
    // The background rises above the panel's buttons, and the work above it.
    tui().node("bgDetail").toFront();
    TuiObject& work = tui().node("layerCraftAni");
    work.toFront();
    work.isVisible = true;
    work.tui_begin_with("as", [](TuiObject& animation) { animation.play(); });
    app.timers.after(lifetime(), CRAFT_TIME, [this] { finishCrafting(); });
}

void PopCraft::finishCrafting() {
    isCrafting_ = false;
    hideDetail();
    GameManager& game = app.mgr_game;
    const CraftRecipe& recipe = craftList_.at(craftItemId_);
    // Asked before any cost is taken, so a refusal leaves coins and materials as they were.
    if (!game.canGetItem(recipe.item_id)) return game.showtip("tip.cannot_get_this_item");
    const ItemPtr product = game.getItemData(recipe.item_id);
    // Both calls add, so the cost goes in negated: a price of 250 takes 25 coins, a material of
    // amount 3 adds -3.
    game.addCoin(-craftCoins(*product), true);
    for (const ItemAmount& material : recipeMaterials(recipe)) game.addToInventory(material.id, -material.amount, true);
    game.addToInventory(recipe.item_id, 1);
    game.updateHud(tui().node("layerHud"));
    updateHubScene(app);
}

}  // namespace gm
