// The level-up overlay: one upgrade point of one hero buys a stat bonus or the career's next skill.
#pragma once

#include "game/overlays/upgrading.h"
#include "game/ui/scene_params.h"
#include "game/ui/screen.h"
#include "game/ui/spr_role.h"

namespace gm {

/// Confirm spends exactly one point and closes; until a choice is made it is disabled.
class PopUpgrade : public Screen {
public:
    using Params = RoleSidParams;
    static constexpr int SKILL_SECTION = STAT_OFFERS + 1;

    PopUpgrade(App& app, Params params) : Screen(app), roleSid_(params.roleSid) {}

    void create() override;
    void destroy() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;

    void showOffer(const RoleData& hero);
    TuiObject& section(int index) const;
    void select(int index);
    void confirm();
    void close();

    int roleSid_;
    RoleSpritePtr role_;
    UpgradeOffer offer_;
    int optionIdx_ = 0;
    bool isClosing_ = false;
};

}  // namespace gm
