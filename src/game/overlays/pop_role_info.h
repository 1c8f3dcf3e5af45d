// The character sheet: one role's portrait, marks, properties and skills. It changes nothing.
#pragma once

#include "game/overlays/role_sheet.h"
#include "game/ui/item_icons.h"
#include "game/ui/screen.h"
#include "game/ui/spr_role.h"

namespace gm {

/// Shows heroes and enemies alike; in battle with what their buffs add.
class PopRoleInfo : public Screen {
public:
    using Params = RoleInfoParams;

    /// A line of the property list.
    struct PropertyLine {
        std::string name;
        int index = 1;
    };

    PopRoleInfo(App& app, Params params) : Screen(app), params_(std::move(params)) {}

    void create() override;
    void destroy() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;

    void buildWindow();
    void showPortrait();
    void showMarks();
    void showProperties();
    TuiPtr newPropertyLine(const PropertyLine& line, const TuiListener& listener);
    void showSkills();
    /// Puts the skill's name and description, or its warning, under the buttons.
    void showSkill(std::size_t index);
    void release();

    Params params_;
    const CareerRecord* career_ = nullptr;
    TuiPtr infoWindow_;
    RoleSpritePtr roleSprite_;
    std::shared_ptr<CustomList<PropertyLine>> list_;
    std::vector<SheetSkill> skills_;
    std::vector<SkillInfo> skillInfo_;
    std::vector<TuiPtr> skillButtons_;
    TuiPtr lastButton_;
    ItemSpritePtr attributeIcon_;
};

}  // namespace gm
