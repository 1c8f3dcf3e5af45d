// The panel of the player's heroes from which the arena's teams are chosen: the defence of five at home, the three
// attackers of a challenge.
#pragma once

#include "common/ui/tui_object.h"
#include "game/ui/spr_role.h"

namespace gm {

struct App;

/// Ticks a hero, or unticks one that is ticked. A tick beyond `most` drops the hero ticked longest ago.
void toggleChoice(std::vector<int>& chosen, int sid, std::size_t most);

/// The slots "layerHero1" to "layerHero14" of a panel, filled once with the player's own heroes in team order (the
/// allies stay out, and slots without a hero are hidden), and a choice of exactly `size` of them, in the order ticked.
class ArenaHeroPicker {
public:
    static constexpr int SLOTS = 14;

    ArenaHeroPicker(App& app, TuiPtr panel, std::size_t size) : app_(app), panel_(std::move(panel)), size_(size) {}
    ~ArenaHeroPicker() { clear(); }
    ArenaHeroPicker(const ArenaHeroPicker&) = delete;
    ArenaHeroPicker& operator=(const ArenaHeroPicker&) = delete;

    bool isFilled() const { return isFilled_; }
    /// Lists the heroes; later calls change nothing.
    void fill();
    /// For a press of a slot's "btnSelect": toggles the slot's hero, then refreshes.
    void toggle(const TuiObject& pressed);
    void clearArenaTeam() { arena_team_.clear(); }
    const std::vector<int>& arena_team() const { return arena_team_; }
    bool isComplete() const { return arena_team_.size() == size_; }
    /// The check marks and "btnConfirm" follow the choice.
    void refresh();
    /// Stops and removes the portraits.
    void clear();

private:
    TuiObject& slot(int number) const;
    /// The number of the slot that holds the node, or 0.
    int slotOf(const TuiObject& node) const;

    App& app_;
    TuiPtr panel_;
    std::size_t size_;
    bool isFilled_ = false;
    std::vector<int> slotSids_;
    std::vector<RoleSpritePtr> portraits_;
    std::vector<int> arena_team_;
};

}  // namespace gm
