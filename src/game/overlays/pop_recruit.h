// The recruit overlay: choose a career, then hire one of three candidates or spin for new ones.
#pragma once

#include "common/transition_sp.h"
#include "game/ui/screen.h"
#include "game/ui/spr_role.h"

namespace gm {

/// Through it the player holds at most one hero of each career.
class PopRecruit : public Screen {
public:
    static constexpr int CANDIDATES = 3;

    explicit PopRecruit(App& app) : Screen(app) {}

    void create() override;
    void destroy() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;

    void showCareers();
    void chooseCareer(const std::string& careerId);
    /// The candidate area turns away, is filled anew and turns back; meanwhile nothing can be pressed.
    void spin();
    void fillCandidates();
    void showCandidate(TuiObject& tile, const RoleData& candidate);
    void hire(int candidate);
    void enableButtons(bool isEnabled);
    void close();

    std::string careerId_;
    std::vector<RoleSpritePtr> roleList_;
    TransitionChain trans_;
    bool isSpinning_ = false;
    bool isClosing_ = false;
};

}  // namespace gm
