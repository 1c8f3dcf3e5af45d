// The running game with a few heroes and items of its own, for the hero overlays and the item detail list.
#pragma once

#include "base/json.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "support/game_test.h"

namespace gm {

class OverlayTest : public GameTest {
protected:
    explicit OverlayTest(LaunchOptions options = {}) : GameTest(std::move(options)) {}

    GameManager& game() { return app().mgr_game; }

    /// A hero of that career in the team, as hiring makes one. Returns its serial.
    int hire(std::string_view careerId, int level = 1) {
        game().clearRecruitList();
        game().genRecruitList(std::string(careerId));
        RoleData hero = game().recruitList().front();
        game().clearRecruitList();
        hero.level = level;
        return game().addToTeam(std::move(hero));
    }
    void edit(int sid, const std::function<void(RoleData&)>& change) { ASSERT_TRUE(game().editRole(sid, change)); }
    RoleData saved(int sid) { return *game().getSavedRole(sid); }

    /// An item record as "dat/items.jsn" holds it, added to the game's table.
    const ItemRecord& addItem(std::string_view json) {
        const Value record = decodeJson(json);
        return game().itemsData.add(ItemRecord::parse(record["id"].asText(), Fields(record, "test item")));
    }
    void give(std::string_view key, int amount = 1) {
        for (int unit = 0; unit < amount; ++unit) ASSERT_TRUE(game().addToInventory(ItemKey(key), 1, true));
    }
    /// The bag's entries of exactly that key.
    int held(std::string_view key) {
        int units = 0;
        for (const BagEntry& entry : game().bagEntries()) {
            if (entry.id == ItemKey(key)) units += entry.amount;
        }
        return units;
    }

    void open(const std::string& overlay, std::any params = {}) {
        emptyScene();
        openOverlay(app(), overlay, std::move(params));
        untilOverlay(overlay);
    }
};

}  // namespace gm
