/*
 * Fills a window with what is known of one role: portrait, marks, property lines and skill buttons
 * with the text of the chosen skill beneath. create looks up career_ first, because marks,
 * properties and skills all draw on it, and buildWindow then makes everything in one pass. The
 * vectors skills_, skillInfo_ and skillButtons_ run side by side, so one index means the same
 * skill in all three. release takes the window apart and serves both destroy and a new build.
 */
#include "game/overlays/pop_role_info.h"

#include "common/log.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

/// Roles that are not built like a person are drawn larger.
constexpr Size CREATURE_SIZE{200, 200};
constexpr double LIST_INSET = 10;
constexpr double PROPERTY_ROW_HEIGHT = 24;
constexpr double ODD_ROW_ALPHA = 0.2;
constexpr double EVEN_ROW_ALPHA = 0.01;

/// Skill buttons stand in rows of this many, this far apart.
constexpr int SKILLS_PER_ROW = 7;
constexpr double SKILL_SPACING = 42;
constexpr double SKILL_ROW_SPACING = 44;
constexpr double DISABLED_SKILL_ALPHA = 0.5;
constexpr Color CHOSEN_TINT{1, 1, 0, 1};
constexpr Color PLAIN_TINT{1, 1, 1, 1};
/// Between the end of the skill's name and its attribute.
constexpr double ATTRIBUTE_GAP = 16;

/// The marks beside the name, left to right, and how far apart.
constexpr double MARK_SPACING = 30;

}  // namespace

void PopRoleInfo::create() {
    loadLayout("pop_role_info.tui");
    // May be null, as for a role without a career; showMarks tests for that. The record is only
    // pointed to, not owned.
    career_ = findCareer(app.mgr_game, params_.roleData);
    buildWindow();
}

void PopRoleInfo::destroy() {
    release();
}

void PopRoleInfo::onPress(std::string_view id, TuiObject& node) {
    if (id == "btnClose") return closeOverlay(app);
    if (id == "btnPropertyDesc") {
        TuiObject& panel = infoWindow_->node("layerPropertyDesc");
        panel.isVisible = true;
        // Raised as well as shown, so that its neighbours in the window can't cover it.
        panel.toFront();
        return;
    }
    if (id == "btnDescClose") {
        infoWindow_->node("layerPropertyDesc").isVisible = false;
        return;
    }
    if (id == "btnInfo") {
        for (std::size_t index = 0; index < skillButtons_.size(); ++index) {
            // All skill buttons share the id btnInfo, so the pressed object itself tells which
            // index is meant.
            if (skillButtons_[index]->tui_all("btnInfo").get() == &node) return showSkill(index);
        }
    }
}

void PopRoleInfo::buildWindow() {
    // Lets the window be built again: without it the old one would stay in the layer and the skill
    // vectors would grow by a second set.
    release();
    infoWindow_ =
        app.mgr_tui.load("ui_player_info.tui", [this](const TuiEvent& event) { return onLayoutEvent(event); });
    tui().node("layerInfo").insert(infoWindow_);
    infoWindow_->node("layerPropertyDesc").isVisible = false;
    showPortrait();
    showMarks();
    showProperties();
    showSkills();
}

void PopRoleInfo::showPortrait() {
    const RoleData& role = params_.roleData;
    infoWindow_->node("sprElite").isVisible = role.isElite;
    roleSprite_ = role.isHumanoid() ? newRoleSpriteIfDrawable(app, role)
                                    : newRoleSpriteIfDrawable(app, role, {.size = CREATURE_SIZE});
    // The sheet is still complete in its other parts when the role can't be drawn.
    if (!roleSprite_) return;
    infoWindow_->node("layerRole").insert(roleSprite_);
    roleSprite_->setAnimation("move");
    roleSprite_->play();
}

void PopRoleInfo::showMarks() {
    const RoleData& role = params_.roleData;
    // A role with a name of its own is treated as a hero and shows its career beside the level;
    // for others that text is empty.
    const bool isHero = role.name.has_value();
    infoWindow_->label("lblName").setText(app.mgr_game.getRoleName(role));
    infoWindow_->label("lblCareer").setTextParams({role.level, isHero ? text("career." + role.id) : ""});

    // The role's own value comes first, then the career's, and with neither it stays empty.
    const std::string mainAttribute = !role.main_att.empty() ? role.main_att : career_ ? career_->main_att : "";
    // The elixir count is held between 0 and the maximum so that it only names marks in that
    // range: a count of -1 gives "icon_enhance_0".
    const std::string marks[] = {
        "icon_s_" + role.attribute, "icon_" + mainAttribute,
        "icon_enhance_" + std::to_string(std::clamp(role.elixir_count, 0, CHARACTER_ELIXIR_MAX_USE))};
    TuiObject& layer = infoWindow_->node("layerAttribute");
    double x = 0;
    for (const std::string& mark : marks) {
        const ItemSpritePtr icon = app.mgr_game.newItemSprite(mark);
        // Places the three marks at 0, 30 and 60.
        icon->x = x;
        layer.insert(icon);
        x += MARK_SPACING;
    }
}

void PopRoleInfo::showProperties() {
    TuiObject& panel = infoWindow_->node("pnlProperties");
    list_ = infoWindow_->node("layerInfoList")
                .add<CustomList<PropertyLine>>(app, CustomListOptions{.size = {panel.tui_content_width - LIST_INSET,
                                                                               panel.tui_content_height - LIST_INSET},
                                                                      .arrowfile = LIST_ARROW});
    // Set before the first line is added, so that the list can build its rows.
    list_->onItemCreate = [this](PropertyLine& line, const TuiListener& listener) {
        return newPropertyLine(line, listener);
    };
    int index = 1;
    for (std::string_view name : PROPERTIES_SORT) {
        // The index moves on only when a line is added, so skipped properties don't disturb the
        // alternating bars.
        if (propertyStyle(name).role_detail) list_->add({std::string(name), index++});
    }
}

TuiPtr PopRoleInfo::newPropertyLine(const PropertyLine& line, const TuiListener& listener) {
    const TuiPtr row = loadRow("ui_property_row.tui", listener, *list_, PROPERTY_ROW_HEIGHT);
    const PropertyStyle& style = propertyStyle(line.name);
    // Lines count from 1, so the first, third and fifth get the stronger bar.
    row->node("rectBar").alpha = line.index % 2 == 1 ? ODD_ROW_ALPHA : EVEN_ROW_ALPHA;
    if (!style.icon.empty()) row->node("layerIcon").insert(app.mgr_game.newItemSprite(style.icon));
    TuiLabel& caption = row->label("lblName");
    caption.setText(text("caption." + line.name));
    caption.setColor(style.title_color);
    row->label("lblValue").setText(sheetValue(params_.roleData, career_, params_.propertyAdds, line.name));
    return row;
}

void PopRoleInfo::showSkills() {
    skills_ = sheetSkills(params_.roleData, career_, app.mgr_game);
    TuiObject& row = infoWindow_->node("layerSkill");
    for (std::size_t index = 0; index < skills_.size(); ++index) {
        const SheetSkill& skill = skills_[index];
        // Text, button and skill are added once per pass in the same order, which keeps the three
        // vectors in step.
        skillInfo_.push_back(skillInfo(app, params_.roleData, skill));
        const TuiPtr button =
            app.mgr_tui.load("ui_skillinfo_button.tui", [this](const TuiEvent& event) { return onLayoutEvent(event); });
        const int column = static_cast<int>(index) % SKILLS_PER_ROW;
        const int line = static_cast<int>(index) / SKILLS_PER_ROW;
        button->setPos({column * SKILL_SPACING, line * SKILL_ROW_SPACING});
        // A skill not yet learned is only dimmed. Its button still answers and shows the text.
        button->alpha = skill.isLearned ? 1 : DISABLED_SKILL_ALPHA;
        // Without a record only the icon is missing; the button is added all the same, or the
        // indexes after it would shift.
        if (const SkillRecord* record = app.mgr_game.skillData.find(skill.id))
            button->node("layerIcon").insert(app.mgr_game.newItemSprite(record->icon));
        row.insert(button);
        skillButtons_.push_back(button);
    }
    // The skill's name and text stand below the last row of buttons.
    const int rows = (static_cast<int>(skills_.size()) + SKILLS_PER_ROW - 1) / SKILLS_PER_ROW;
    // Seven skills fill one row and move nothing, eight make two rows and move the text down by
    // 44. With no skills the max keeps the offset at 0 instead of -44.
    const double below = std::max(0, rows - 1) * SKILL_ROW_SPACING;
    for (const char* text : {"layerName", "lblSkillDesc", "lblSkillDisabled"}) {
        TuiObject& node = infoWindow_->node(text);
        // Measured from the original position, so a repeated call doesn't add up.
        node.y = node.orgY + below;
    }
    const bool hasOwnSkills = !params_.roleData.skill.empty();
    // The role's own skills decide, not the number of buttons. showSkill reads with at(), so such
    // a role must have at least one entry in skills_.
    if (hasOwnSkills) return showSkill(0);
    infoWindow_->label("lblSkillName").setText(text("caption.no_skill"));
    infoWindow_->label("lblSkillDesc").setText("");
    infoWindow_->node("lblSkillDisabled").isVisible = false;
    if (!skillButtons_.empty()) {
        // The first button is tinted although the text says there is no skill. Remembering it lets
        // the next showSkill take the tint away.
        lastButton_ = skillButtons_.front();
        lastButton_->fill = CHOSEN_TINT;
    }
}

void PopRoleInfo::showSkill(std::size_t index) {
    const SkillInfo& info = skillInfo_.at(index);
    // The old tint goes first, so pressing the chosen button again leaves it chosen.
    if (lastButton_) lastButton_->fill = PLAIN_TINT;
    lastButton_ = skillButtons_.at(index);
    lastButton_->fill = CHOSEN_TINT;

    TuiLabel& name = infoWindow_->label("lblSkillName");
    name.setText(info.name);
    // One icon is made on first use and afterwards only changes its picture, so icons don't pile
    // up in layerName.
    if (!attributeIcon_) {
        attributeIcon_ = app.mgr_game.newItemSprite("icon_s_" + info.attribute);
        infoWindow_->node("layerName").insert(attributeIcon_);
    } else {
        attributeIcon_->change("icon_s_" + info.attribute);
    }
    // Placed after the name is set, since the width depends on it: a name at x 10 that is 80 wide
    // puts the icon at 106.
    attributeIcon_->moveTo({name.x + name.getTextWidth() + ATTRIBUTE_GAP, name.y});
    attributeIcon_->isVisible = !info.attribute.empty();

    // A warning takes the place of the description. Only one of the two labels is visible, and
    // only that one gets new text.
    const bool isWarned = !info.warn.empty();
    infoWindow_->node("lblSkillDisabled").isVisible = isWarned;
    infoWindow_->node("lblSkillDesc").isVisible = !isWarned;
    infoWindow_->label(isWarned ? "lblSkillDisabled" : "lblSkillDesc").setText(isWarned ? info.warn : info.desc);
}

void PopRoleInfo::release() {
    // The list and the portrait stand inside the window, so they are shut down before it is
    // removed. Each test allows a call when nothing has been built, as on the first buildWindow.
    if (list_) list_->uninit();
    list_.reset();
    if (roleSprite_) roleSprite_->clear();
    roleSprite_.reset();
    if (infoWindow_) infoWindow_->tui_removeSelf();
    infoWindow_.reset();
    skills_.clear();
    skillInfo_.clear();
    skillButtons_.clear();
    lastButton_.reset();
    attributeIcon_.reset();
}

}  // namespace gm
