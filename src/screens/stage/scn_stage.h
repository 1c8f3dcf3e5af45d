// A stage point: a village or camp of the map, shown as its field with the squad among the people of the place.
#pragma once

#include "battle/battle_params.h"
#include "game/ui/screen.h"

namespace gm {

class BattleField;

/// The field is locked: nobody can be selected or moved, and only the people answer touches with their quests and
/// services. The market and the message board come back here with the parameters that they were given.
class StageScene : public Screen {
public:
    using Params = BattleSceneParams;

    StageScene(App& app, Params params);

    void create() override;
    void show(ScenePhase phase) override;
    void hide(ScenePhase phase) override;

    /// The coin header, after a purchase.
    void update() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;
    void showBackground();

    Params params_;
    Params lastParams_;  ///< What the market and the message board are given.
    std::string mapId_;
    std::shared_ptr<BattleField> battleField_;
};

}  // namespace gm
