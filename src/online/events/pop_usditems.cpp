/*
 * Shows the token shop's rows and books what is pressed in them. create builds the list and wires
 * its callbacks, update empties and refills it from catalogue_, and newRow draws one entry. A
 * press on btnBuy reaches buy, which either asks for an advert or swaps tokens for coins or an
 * item, then calls update again. The advert's token takes another path: it arrives later through
 * onPluginEvent, on the listener that show adds and destroy removes.
 */
#include "online/events/pop_usditems.h"

#include "common/mgr_plugin.h"
#include "common/mgr_res.h"
#include "common/text_utils.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr double ROW_HEIGHT = 60;
/// From the price label's right edge to the middle of the token icon.
constexpr double TOKEN_ICON_GAP = 12;
constexpr const char* ADVERT_ICON = "icon_watchad";
constexpr const char* TOKEN_ICON = "icon_ad_coin";

}  // namespace

void PopUsdItems::create() {
    loadLayout("pop_usditems.tui");
    tui().node("layerTokenIcon").insert(app.mgr_game.newItemSprite(TOKEN_ICON));
    list_ = addList<UsdItem>(tui().node("pnlInner"), tui().node("layerList"),
                             {.hideScrollBar = false, .arrowfile = LIST_ARROW});
    list_->onItemCreate = [this](UsdItem& entry, const TuiListener& listener) { return newRow(entry, listener); };
    list_->onItemEvent = [this](int, UsdItem& entry, const TuiEvent& event) {
        // Acts only on the end of a press, so that its other phases do not buy as well.
        if (event.phase != TuiPhase::Ended || event.id != "btnBuy") return;
        click();
        // The rows are rebuilt by the purchase, so the entry is copied first.
        buy(UsdItem(entry));
    };
    update();
}

void PopUsdItems::show(ScenePhase phase) {
    // The key already held keeps a repeated Did from adding a second listener, which would credit
    // one advert twice.
    if (phase != ScenePhase::Did || listenerKey_) return;
    listenerKey_ = app.mgr_plugin.addListener(lifetime(), [this](const PluginEvent& event) { onPluginEvent(event); });
}

// The members are tested first, because listenerKey_ is filled by show and list_ by create, and
// either may not have run.
void PopUsdItems::destroy() {
    if (listenerKey_) app.mgr_plugin.removeListener(*listenerKey_);
    app.mgr_game.prepareHide();
    if (list_) list_->clear(), list_->uninit(), list_->removeSelf();
}

void PopUsdItems::update() {
    // Without this the refill would append a second set of rows to those already shown.
    list_->clear();
    for (const UsdItem& entry : catalogue_) list_->add(entry);
    GameManager& game = app.mgr_game;
    game.updateHud(tui().node("layerHud"));
    tui().label("lblToken").setText(formatNumber(game.getItemAmount(ItemKey(TOKEN_ITEM))));
}

void PopUsdItems::onPress(std::string_view id, TuiObject&) {
    if (id == "btnClose") closeOverlay(app, QUICK_CLOSE_TIME);
}

// A one-time good counts as owned while the bag holds at least one item of its type. Consumables
// and entries without a type do not, so they can be bought again and again.
bool PopUsdItems::isOwned(const UsdItem& entry) {
    return !entry.is_consume && !entry.type.empty() && app.mgr_game.getItemAmount(ItemKey(entry.type)) > 0;
}

TuiPtr PopUsdItems::newRow(const UsdItem& entry, const TuiListener& listener) {
    GameManager& game = app.mgr_game;
    const TuiPtr layout = loadRow("item_usditem_item.tui", listener, *list_, ROW_HEIGHT);
    // An entry without a picture, or one for which newImage yields nothing, still gets its row;
    // layerImg just stays empty.
    if (!entry.image.empty()) {
        if (const ImagePtr picture = app.mgr_res.newImage("images/" + entry.image)) {
            layout->node("layerImg").insert(picture);
        }
    }
    layout->label("lblDesc").setText(text("usditem." + entry.id + ".desc"));
    if (entry.isAdvert()) layout->node("btnBuy").label("lblCaption").setText(text("caption.watch_advert"));

    TuiLabel& price = layout->label("lblPrice");
    // The icons share the label's parent, so they can be placed by its position.
    Group& icons = *price.parent();
    // Settled before the price, so an owned entry gets the caption and a disabled button but no
    // icon.
    if (isOwned(entry)) {
        price.setText(text("caption.purchased"));
        layout->button("btnBuy").setEnabled(false);
        return layout;
    }
    price.setText(formatNumber(entry.price));
    if (entry.price <= 0) {
        price.isVisible = false;
        const auto icon = game.newItemSprite(ADVERT_ICON);
        // Half the width is added because the icon is placed by its middle: with the label at x
        // 100 and an icon 20 wide, the middle goes to 110 and the left edge to 100, where the
        // hidden price began.
        icon->moveTo({price.x + icon->width() / 2, price.y});
        icons.insert(icon);
    } else if (entry.price_type == TOKEN_ITEM) {
        const auto icon = game.newItemSprite(TOKEN_ICON);
        // For a label at x 100 with a text 30 wide, the icon's middle lands at 142.
        icon->moveTo({price.x + price.getTextWidth() + TOKEN_ICON_GAP, price.y});
        icons.insert(icon);
    }
    return layout;
}

// Every refusal comes before the first token is taken, so a refused purchase changes nothing.
void PopUsdItems::buy(const UsdItem& entry) {
    GameManager& game = app.mgr_game;
    if (entry.isAdvert()) {
        // The token comes with the reward event, if the advert is watched to its end.
        app.mgr_plugin.showADRewarded();
        return update();
    }
    // Tested here as well as in newRow, so that a one-time good is not paid for twice even if a
    // press gets past the disabled button.
    if (isOwned(entry)) return;
    const ItemKey token(TOKEN_ITEM);
    if (game.getItemAmount(token) < entry.price) return game.showtip("tip.no_enough_token");
    // The bag would refuse the good at its limit: nothing is taken for it.
    if (!entry.sellsCoins() && !game.canGetItem(ItemKey(entry.type))) return game.showtip("tip.cannot_get_this_item");
    // Takes the price one token at a time: a price of 3 makes three calls, and a price of 0 makes
    // none.
    for (int unit = 0; unit < static_cast<int>(entry.price); ++unit) game.addToInventory(token, -1, true);
    if (entry.sellsCoins()) {
        game.addCoin(entry.count);
        game.save();
    } else {
        game.addToInventory(ItemKey(entry.type), 1);
    }
    // Redraws the token counter, and turns a one-time good just bought into a purchased row.
    update();
}

// Sees whatever event the plug-in reports. Only a finished reward is worth a token, so an advert
// that was broken off leaves the bag as it was.
void PopUsdItems::onPluginEvent(const PluginEvent& event) {
    if (event["action"] != "earnReward" || event["result"] != true) return;
    app.mgr_game.addToInventory(ItemKey(TOKEN_ITEM), 1);
    update();
}

void addTokenShop(App& app) {
    // Shared with the scene factory, which outlives this call. It stays empty if parsing throws,
    // so the next opening reads the file again.
    auto catalogue = std::make_shared<std::optional<std::vector<UsdItem>>>();
    app.scenes.add("pop_usditems", [&app, catalogue](const std::any&) -> std::unique_ptr<Scene> {
        if (!*catalogue) *catalogue = parseUsdItems(app.mgr_res.readObjfromFile(PopUsdItems::CATALOGUE));
        // Each shop gets its own copy of the entries.
        return std::make_unique<PopUsdItems>(app, **catalogue);
    });
}

}  // namespace gm
