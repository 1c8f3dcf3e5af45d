// The relay: an empty scene that goes straight on, so that the scene it leads to is built afresh.
#pragma once

#include "game/ui/scene_params.h"
#include "game/ui/screen.h"

namespace gm {

class RelayScene : public Screen {
public:
    using Params = RelayParams;
    static constexpr double RELAY_DELAY = 100;

    RelayScene(App& app, Params params) : Screen(app), nextScene_(std::move(params.nextScene)) {}

    void create() override {}
    void show(ScenePhase phase) override;

private:
    std::string nextScene_;
};

}  // namespace gm
