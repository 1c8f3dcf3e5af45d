// The tavern: the hub of a region, where the heroes sit between adventures and the people of the place give work.
#pragma once

#include "game/quest/npc_manager.h"
#include "game/ui/screen.h"
#include "game/ui/spr_role.h"

namespace gm {

/// Entering it brings the party to its region's tavern and breaks up the squad, so that every trip out starts with a
/// fresh choice of heroes. It reads no parameters.
class TavernScene : public Screen {
public:
    explicit TavernScene(App& app) : Screen(app) {}

    void create() override;
    void show(ScenePhase phase) override;
    void hide(ScenePhase phase) override;

    /// The coin header, after an overlay has changed coins or items.
    void update() override;
    /// Seats hero i of the team on chair i; heroes beyond the last chair stand outside.
    void updateTeam();

private:
    void onPress(std::string_view id, TuiObject& node) override;

    /// Kept clear by speech at both sides of the screen, where the round buttons stand.
    double speechMargin() const;
    void addVignette();
    void offerRating();
    void goAdventure();
    void openArena();
    void clearTeam();

    std::unique_ptr<NpcManager> npcList_;
    std::vector<RoleSpritePtr> teamRoleList_;
    NodePtr shadowMask_;
};

}  // namespace gm
