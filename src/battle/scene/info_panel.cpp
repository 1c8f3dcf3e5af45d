// The info panel of the unit in focus.
#include "base/number.h"
#include "battle/scene/battle_hud.h"
#include "battle/unit/obj_role.h"
#include "common/mgr_lang.h"
#include "common/ui/nine_slice.h"
#include "common/ui/ui_label.h"
#include "game/app.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

// Space between two neighbouring groups, and after the last one.
constexpr double GROUP_GAP = 6;
/// Past the middle of the icon, which is 32 wide.
constexpr double VALUE_INDENT = 19;
// How much narrower the frame's box is than the row it encloses.
constexpr double PANEL_OVERHANG = 46;
constexpr double INFO_BUTTON_GAP = 10;
// The pips shown are numbered from 0 to 3, so a unit with four points or more shows none.
constexpr int AP_PIPS = 4;
constexpr double NAME_GAP = 6;
constexpr double PIP_INSET = 22;
// Comes to 92, the room that show keeps free behind the career text.
constexpr double AP_PIPS_WIDTH = 3 * 16 + 2 * PIP_INSET;
constexpr std::string_view ICON_NODE = "icon";

// Rounds down, so 7.9 shows as 7. Hit points are the exception and go through roundHalfUp.
std::string wholeText(double number) {
    return numberText(std::floor(number));
}

}  // namespace

InfoPanel::InfoPanel(App& app, TuiObject& layout) : app_(app), layout_(layout.handle<TuiObject>()) {}

void InfoPanel::show(const UnitPtr& unit) {
    // Without a unit the panel keeps showing the one before.
    if (!unit) return;
    currentRole_ = unit;
    // Has to come before the new portrait is assigned, or the old sprite would stay in the layer
    // with no handle left to remove it.
    clearPortrait();
    portraitSprite_ = unit->newPortrait();
    layout_->node("layerPortrait").insert(portraitSprite_);

    const RoleData& role = unit->roleData;
    TuiObject& info = layout_->node("layerInfo");
    const std::string career = app_.mgr_lang.getString("career." + role.career);
    // A unit without a name shows its career in the name's place, and the career label then holds
    // the level alone.
    if (role.name) {
        info.label("lblName").setText(app_.mgr_game.getNameString(*role.name));
        info.label("lblCareer").setTextParams({role.level, career});
    } else {
        info.label("lblName").setText(career);
        info.label("lblCareer").setTextParams({role.level, ""});
    }

    TuiLabel& name = info.label("lblName");
    // Measures the name, so it must follow the setText above.
    info.label("lblCareer").x = name.x + name.getTextWidth() + NAME_GAP;

    TuiObject& hp = placeGroup("layerHP", info.node("layerHP").x);
    // This icon never changes, so it is made once and found again by its id on later calls.
    if (!hp.tui_all(ICON_NODE)) {
        if (ItemSpritePtr icon = app_.mgr_game.newSheetSprite("icon_hp")) icon->id = ICON_NODE, hp.insert(icon);
    }
    hp.label("lblValue").setText(numberText(roundHalfUp(unit->hp())));

    const bool isMage = role.style == "mage";
    TuiObject& dmg = info.node("layerDmg");
    // Unlike the other two icons this one depends on the unit, so the old one goes before the new
    // one is inserted.
    if (const TuiPtr old = dmg.tui_all(ICON_NODE)) old->removeSelf();
    if (ItemSpritePtr icon = app_.mgr_game.newSheetSprite(isMage ? "icon_magic_damage" : "icon_melee_damage")) {
        icon->id = ICON_NODE;
        dmg.insert(icon);
    }
    // A mage has a single damage figure, others a range such as "12-15".
    dmg.label("lblValue")
        .setText(isMage
                     ? wholeText(unit->getRoleValue("spl_dmg"))
                     : wholeText(unit->getRoleValue("phy_dmg")) + "-" + wholeText(unit->getRoleValue("phy_dmg_max")));

    TuiObject& move = info.node("layerMove");
    if (!move.tui_all(ICON_NODE)) {
        if (ItemSpritePtr icon = app_.mgr_game.newSheetSprite(propertyStyle("move").icon)) {
            icon->id = ICON_NODE;
            move.insert(icon);
        }
    }
    move.label("lblValue").setText(wholeText(unit->getRoleValue("move")));

    // Left to right, each group as wide as what it shows; the frame and the info button follow the last one.
    placeGroup("layerHP", hp.x);
    // The order matters here: each group starts where the one before it ends, so that one must
    // have its text and place already. With hp.x at 20 and a width of 50, the damage group goes to
    // 76.
    placeGroup("layerDmg", hp.x + hp.contentBounds().width + GROUP_GAP);
    placeGroup("layerMove", dmg.x + dmg.contentBounds().width + GROUP_GAP);
    // A long name widens the frame too, so that the name row stays inside it with its pips.
    const TuiLabel& careerLabel = info.label("lblCareer");
    const double nameRowEnd = careerLabel.x + careerLabel.getTextWidth() + AP_PIPS_WIDTH;
    // If the groups end at 206 and the career text at 170, the name row needs 170 + 92 = 262 and
    // wins. The frame is then 216 wide and the info button stands at 272.
    const double end = std::max(move.x + move.contentBounds().width + GROUP_GAP, nameRowEnd);
    TuiPanel& frame = info.panel("pnlInner");
    frame.setBoxSize(end - PANEL_OVERHANG, frame.boxHeight);
    info.node("btnInfo").x = end + INFO_BUTTON_GAP;
    // Offered only for a player's unit that isn't on auto.
    info.node("btnInfo").isVisible = unit->style == Side::Player && !unit->isAuto;

    for (int pip = 0; pip < AP_PIPS; ++pip) {
        TuiObject& pips = info.node(fmt::format("sprAP{}", pip));
        // At most one is visible, the one whose number equals the points left.
        pips.isVisible = unit->ap == pip;
        pips.x = end - PIP_INSET;
    }
    info.isVisible = true;
}

// Run again for each group once its text is set, since the label's place depends on the width of
// the text. Adding half that width keeps the left edge of a centred label at the indent: text 30
// wide gets x = 34.
TuiObject& InfoPanel::placeGroup(std::string_view groupId, double x) {
    TuiObject& group = layout_->node("layerInfo").node(groupId);
    group.x = x;
    TuiLabel& value = group.label("lblValue");
    value.x = value.getTextWidth() / 2 + VALUE_INDENT;
    return group;
}

// Lets go of the unit and hides the figures; the portrait is left to clearPortrait.
void InfoPanel::hide() {
    currentRole_.reset();
    layout_->node("layerInfo").isVisible = false;
}

void InfoPanel::clearPortrait() {
    // Makes a second call harmless, and the first show, which has no portrait to clear yet.
    if (!portraitSprite_) return;
    portraitSprite_->clear();
    portraitSprite_->removeSelf();
    portraitSprite_.reset();
}

}  // namespace gm
