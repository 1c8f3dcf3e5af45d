// The result of a battle: victory with its awards and the heroes' experience bars filling up, or defeat.
#pragma once

#include "battle/scene/battle_overlays.h"
#include "common/taskengine.h"
#include "common/ui/ui_progressbar.h"
#include "game/ui/screen.h"
#include "game/ui/spr_role.h"

namespace gm {

/// Close is the way out of a finished battle: to the next scene, or to the story's ending once a script has set the
/// game's end flag. It stays disabled for the first second, and with bars until they have filled.
class PopBattleEnd : public Screen {
public:
    using Params = BattleEndParams;
    static constexpr int HERO_SLOTS = 4;

    PopBattleEnd(App& app, Params params) : Screen(app), params_(std::move(params)) {}

    void create() override;
    void show(ScenePhase phase) override;
    void destroy() override;

private:
    /// What one hero slot shows while its bar fills.
    struct Slot {
        TuiPtr node;
        std::unique_ptr<ProgressBar> bar;
        RoleSpritePtr portrait;
        double start = 0;   ///< Experience at the start of the level shown.
        double expAdd = 0;  ///< Still to add.
        int level = 1;      ///< The level shown.
    };

    bool onLayoutEvent(const TuiEvent& event) override;
    void onPress(std::string_view id, TuiObject& node) override;

    void showAwards();
    void showExperience();
    void showSlot(Slot& slot, const RoleData& hero, const UpgradeInfo& info);
    void fillBars(double elapsed);
    void finishBars();
    void levelUp(Slot& slot, int level);
    void close();

    Params params_;
    std::shared_ptr<CustomList<Amounts::Entry>> awardList_;
    std::vector<Slot> slots_;
    TaskPtr expTask_;
    bool isClosing_ = false;
};

}  // namespace gm
