// The arena's home: the season, the player's score and recent fights, the defence team, an unfinished fight to
// resume, and the ways to the shop, the ranking and the opponents.
#pragma once

#include <array>

#include "game/ui/screen.h"
#include "game/ui/spr_role.h"
#include "online/arena/arena_heroes.h"
#include "online/arena/arena_wire.h"

namespace gm {

/// Reads no parameters. While the loading layer or the setup panel is up it swallows every touch, and Close alone
/// stays above it, so that a server that never answers, or too few heroes to choose, cannot keep the player here.
class ArenaScene : public Screen {
public:
    static constexpr std::size_t DEFENDERS = 5;

    explicit ArenaScene(App& app) : Screen(app) {}

    void create() override;
    void show(ScenePhase phase) override;
    void destroy() override;

    /// Reloads the home.
    void update() override;
    void showSetupDef();
    void hideSetupDef();
    /// Check marks and Confirm follow the choice.
    void updateSetupDef();
    /// Draws the defence team, then asks whether a fight waits to be resumed.
    void updateDefTeam(const List& team);

private:
    /// A defender's place: its row and figure, made once and dressed anew by every load.
    struct DefenceSlot {
        TuiPtr row;
        RoleSpritePtr figure;
        std::string sprite;  ///< The sprite data that the figure was made with.
    };

    void onPress(std::string_view id, TuiObject& node) override;
    void onInfo(const std::optional<ArenaReply>& reply);
    void showRecords(const std::vector<ArenaRecord>& records);
    void showDefender(DefenceSlot& slot, TuiObject& place, const RoleData& hero);
    void askRestore();
    void onRestore(const std::optional<ArenaReply>& reply);
    void storeDefence();
    void onStored(const std::optional<ArenaReply>& reply);
    /// The loading layer, above everything but Close.
    void showLoading(bool isShown);
    /// Keeps Close above whatever was raised last.
    void raiseClose();
    /// A toast, and back to the tavern.
    void leaveFailed();
    void leave();

    TuiPtr setupPanel_, loading_;
    std::unique_ptr<ArenaHeroPicker> setup_;
    std::array<DefenceSlot, DEFENDERS> defence_;
    std::vector<TuiPtr> recordRows_;
    GroupPtr loopBG_;
    /// Renewed by every load, so that what an earlier load asked can no longer touch the home.
    Lifetime load_;
};

}  // namespace gm
