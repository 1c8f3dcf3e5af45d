// The game-state manager: the one door to the game's data and to everything that the player has.
#pragma once

#include "game/data/game_data.h"
#include "game/items/bag.h"
#include "game/items/item_catalog.h"
#include "game/items/loot.h"
#include "game/remote/arena_reports.h"
#include "game/remote/cloud_save.h"
#include "game/remote/remote_state.h"
#include "game/remote/server_items.h"
#include "game/roles/roster.h"
#include "game/save_game.h"
#include "game/ui/item_icons.h"
#include "game/ui/toasts.h"

namespace gm {

struct SpriteData;
class TuiLabel;

/// A line of the developer console's output: a text or a picture.
struct ConsoleEntry {
    std::string text, imagefn;
};

/// The sum of its parts, each of which stands alone and documents its own operations. Rules that need no screen should
/// ask for just the part that they use, such as `const GameData&` or `Roster&`.
class GameManager : public GameData,
                    public SaveGame,
                    public ServerItems,
                    public ItemCatalog,
                    public ItemIcons,
                    public Toasts,
                    public Bag,
                    public Loot,
                    public Roster,
                    public CloudSave,
                    public RemoteState {
public:
    /// Reads the data tables. The other services need not be ready before init.
    explicit GameManager(Services& services);

    /// Loads the shared pictures, gives a new save its defaults and empties the temporary folder once a day.
    void init();
    /// Starts a new game: the whole save goes, the player's options too.
    void restart();

    /// The name in the player's language, with a "+" for each effect up to three.
    std::string getItemName(const ItemKey& key) const;
    std::string getNameString(const NameRecord& name) const;
    /// The given name alone, for where the whole name does not fit.
    std::string getFirstName(const NameRecord& name) const;
    /// A hero's name, or the career's for a role without one.
    std::string getRoleName(const RoleData& role) const;
    /// Shows the role's name on the label's one line: a whole name that would need two gives way to the given name.
    void showRoleName(TuiLabel& label, const RoleData& role) const;

    /// Fills the layout's four counters: lblCoin, lblEmblem, lblGem and lblArenaBadge.
    void updateHud(TuiObject& layout);
    /// The picture tiled over the screen, drifting until the group is removed.
    GroupPtr newLoopBG(const std::string& imageFile);
    /// Logs which scene is being torn down.
    void prepareHide();

    std::shared_ptr<const SpriteData> commonSpriteData, playerSpriteData;

    // Kept for the run, never saved.
    bool isEnd = false;  ///< The battle that is ending is the story's last.
    std::optional<MapPoint> arena_info;
    ArenaReports arenaReports;
    std::vector<ConsoleEntry> consoleHistory;
    std::vector<std::string> cmdHistoryList;

private:
    void clearCacheDaily();

    Services& services_;
};

}  // namespace gm
