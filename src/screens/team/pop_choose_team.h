// The squad choice: which of more than four heroes set out on an adventure.
#pragma once

#include "game/ui/scene_params.h"
#include "game/ui/screen.h"
#include "game/ui/spr_role.h"

namespace gm {

/// Ticks or unticks a hero. A fifth tick drops the hero ticked longest ago, so at most four stay ticked.
void tickHero(std::vector<int>& selection, int sid);

/// Allies are not shown: they go along whatever the choice, and do not count against the four.
class PopChooseTeam : public Screen {
public:
    using Params = ChooseTeamParams;

    PopChooseTeam(App& app, Params params) : Screen(app), params_(std::move(params)) {}

    void create() override;
    void hide(ScenePhase phase) override;

    /// Ticks follow the selection; OK waits for a first tick.
    void update() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;
    TuiObject& slot(int number) const;
    void setOut();

    Params params_;
    std::vector<int> squad_;  ///< In the order ticked.
    std::vector<int> slotSids_;
    std::vector<RoleSpritePtr> roleList_;
};

}  // namespace gm
