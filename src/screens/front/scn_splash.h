// The first scene: two logos pop in, and the title screen follows.
#pragma once

#include "common/transition_sp.h"
#include "game/ui/screen.h"

namespace gm {

class SplashScene : public Screen {
public:
    using Screen::Screen;

    void create() override;
    void show(ScenePhase phase) override;
    void hide(ScenePhase phase) override;
    void destroy() override;

private:
    /// Pops the logo in after the delay and keeps it still for `hold`; each chain's end counts down.
    TransitionChain popIn(const std::string& id, double delay, double hold, bool leadsOn);

    TransitionChain logo_, secondLogo_;
    int countdown_ = 2;
};

}  // namespace gm
