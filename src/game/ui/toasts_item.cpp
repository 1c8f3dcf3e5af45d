// The item form of a toast. It lives apart so that the text form needs nothing of the item tables.
#include "common/services.h"
#include "common/ui/mgr_tui.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "game/ui/toasts.h"

namespace gm {
namespace {

constexpr const char* GAIN_LAYOUT = "obj_item_tip.tui";
constexpr const char* LOSS_LAYOUT = "obj_item_lost_tip.tui";
/// Between the caption and the icon.
constexpr double ICON_GAP = 10;

std::string amountText(const std::string& name, int amount) {
    if (amount <= 0) return name + " " + std::to_string(-amount);
    return amount > 1 ? name + " x" + std::to_string(amount) : name;
}

}  // namespace

void Toasts::showtip(const ItemTip& tip) {
    request([this, tip] { return itemLayout(tip); });
}

TuiPtr Toasts::itemLayout(const ItemTip& tip) {
    TuiPtr layout = services_.mgr_tui.load(tip.amount > 0 ? GAIN_LAYOUT : LOSS_LAYOUT);
    const ItemPtr item = game_.getItemData(tip.itemId);
    TuiLabel& name = layout->label("lblItem");
    name.setTextParams({amountText(game_.getItemName(tip.itemId), tip.amount)});
    name.setColor(itemQualityColor(item->quality));

    TuiObject& itemLayer = layout->node("layerItem");
    const ItemSpritePtr icon = game_.newItemSprite(item->icon);
    icon->x = icon->width() / 2;
    itemLayer.insert(icon);
    itemLayer.x = layout->label("lblCaption").getTextWidth() + ICON_GAP;
    TuiObject& content = layout->node("layerContent");
    content.x -= content.width() / 2;
    return layout;
}

}  // namespace gm
