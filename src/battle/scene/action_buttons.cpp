// The action buttons of the unit whose turn it is.
#include "battle/scene/battle_hud.h"
#include "common/mgr_lang.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "game/app.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr const char* BUTTON_LAYOUT = "ui_action_button.tui";
constexpr Color NAME_COLOR{1, 1, 1, 1};
constexpr Color UNAVAILABLE_COLOR{1, 0, 0, 1};
constexpr Point ATTRIBUTE_MARK{20, -20};

}  // namespace

void ActionButtons::reveal(const std::vector<SkillEntry>& skills, bool allowItemUse) {
    removeAll();
    const std::size_t shown = std::min<std::size_t>(skills.size(), MAX_SKILLS);
    const std::vector<Point> positions = skillButtonPositions(static_cast<int>(shown) + 2);
    for (std::size_t i = 0; i < shown; ++i) showSkill(add(skills[i].id, positions[i]), skills[i]);
    showFixed(add(std::string(BAG), positions[shown]), "icon_skill_bag", allowItemUse);
    showFixed(add(std::string(END), positions[shown + 1]), "icon_skill_end", true);
}

void ActionButtons::removeAll() {
    // The last first; a handler may be running on one of them, which is then left inert.
    const std::vector<Button> buttons = std::move(buttons_);
    buttons_.clear();
    for (auto button = buttons.rbegin(); button != buttons.rend(); ++button) button->root->removeSelf();
}

std::optional<std::string> ActionButtons::keyOf(const TuiObject& button) const {
    const auto found =
        std::ranges::find_if(buttons_, [&](const Button& entry) { return entry.action.get() == &button; });
    if (found == buttons_.end()) return std::nullopt;
    return found->key;
}

ActionButtons::Button& ActionButtons::add(std::string key, Point at) {
    const TuiPtr root = app_.mgr_tui.load(BUTTON_LAYOUT, listener_);
    root->moveTo(at);
    holder_->insert(root);
    return buttons_.emplace_back(Button{root, root->tui_all("btnAction"), std::move(key)});
}

void ActionButtons::showSkill(Button& button, const SkillEntry& skill) {
    TuiObject& root = *button.root;
    const bool isCooling = skill.cd > 0;
    root.node("layerCD").isVisible = isCooling;
    if (isCooling) root.label("lblCD").setText(std::to_string(skill.cd));
    button.action->isVisible = !isCooling;

    TuiLabel& name = root.label("lblName");
    name.setText(app_.mgr_lang.getString("skill." + skill.id + ".name"));
    name.setColor(skill.availabled ? NAME_COLOR : UNAVAILABLE_COLOR);
    root.node("iconDisabled").isVisible = !skill.availabled;
    root.button("btnAction").setEnabled(skill.availabled);

    const SkillRecord* record = app_.mgr_game.skillData.find(skill.id);
    if (!record) return;
    ItemSpritePtr icon = app_.mgr_game.newSheetSprite(record->icon);
    if (!icon) return;
    root.node("layerIcon").insert(icon);
    if (record->attribute.empty()) return;
    if (ItemSpritePtr mark = app_.mgr_game.newSheetSprite("icon_skillattribute_" + record->attribute)) {
        mark->moveTo({icon->x + ATTRIBUTE_MARK.x, icon->y + ATTRIBUTE_MARK.y});
        root.node("layerIcon").insert(mark);
    }
}

void ActionButtons::showFixed(Button& button, const std::string& icon, bool isEnabled) {
    TuiObject& root = *button.root;
    root.node("layerCD").isVisible = false;
    root.label("lblName").setText(app_.mgr_lang.getString("skill." + button.key + ".name"));
    root.label("lblName").setColor(NAME_COLOR);
    root.node("iconDisabled").isVisible = !isEnabled;
    root.button("btnAction").setEnabled(isEnabled);
    if (ItemSpritePtr picture = app_.mgr_game.newSheetSprite(icon)) root.node("layerIcon").insert(picture);
}

}  // namespace gm
