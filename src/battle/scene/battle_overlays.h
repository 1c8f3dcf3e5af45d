// What the battle scene opens its overlays with: the result, the in-battle bag and the choice of an endless wave.
#pragma once

#include <functional>
#include <map>

#include "game/data/amounts.h"
#include "game/data/battle_records.h"

namespace gm {

struct App;

/// One surviving hero's share of a won battle, as the result overlay animates it.
struct UpgradeInfo {
    int sid = 0;         ///< The hero's serial in the saved team.
    double expAdd = 0;   ///< 0 for a hero at MAX_LEVEL.
    double exp = 0;      ///< Before the gain.
    int prev_level = 1;  ///< Before the gain.
    int level = 1;       ///< Also before the gain: the overlay counts the level-ups itself from exp and expAdd.
};

/// pop_battle_end, registered as pop_win and pop_failed as well.
struct BattleEndParams {
    std::string style = "win";  ///< "win" or "failed".
    std::string nextScene = "scn_map";
    std::string curScene = "scn_map";  ///< Handed on as BattleReturnParams::nextScene.
    int curPage = 1;
    std::optional<AwardTable> award;
    std::map<std::string, UpgradeInfo> upgradeInfo;  ///< By "role_" and the hero's sid, in the order of the field.
};

/// pop_battle_bag. The overlay calls onUse at most once for each opening.
struct BattleBagParams {
    std::function<void(const std::string& itemId)> onUse;
};

/// pop_endless_selection. onFinished gets the choice; it is not called when the overlay goes without one.
struct EndlessSelectionParams {
    std::vector<EndlessChoice> selection;
    std::function<void(const EndlessChoice& choice)> onFinished;
    /// The wave's own list, which keeps the order that the overlay shuffles it into, so that the next showing
    /// shuffles that order again. Optional.
    std::vector<EndlessChoice>* order = nullptr;
};

/// Registers pop_battle_end, pop_win, pop_failed, pop_battle_bag and pop_endless_selection. Defined with the overlays.
void registerBattleOverlays(App& app);

}  // namespace gm
