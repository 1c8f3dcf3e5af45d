// A roadside encounter: on a pass through a won point, somebody bars the way until the party pays or fights.
#pragma once

#include "game/ui/screen.h"

namespace gm {

/// pop_encounter: what the world map does about it.
struct EncounterParams {
    std::function<void()> onBribe;
    std::function<void()> onFight;
};

/// Its only ways out are the bribe and the fight, so the map never stays half-way along a walk.
class PopEncounter : public Screen {
public:
    using Params = EncounterParams;

    PopEncounter(App& app, Params params) : Screen(app), params_(std::move(params)) {}

    void create() override;
    void hide(ScenePhase phase) override;

private:
    void onPress(std::string_view id, TuiObject& node) override;

    Params params_;
    bool isAnswered_ = false;
};

}  // namespace gm
