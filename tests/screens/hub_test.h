// The running game with a company of heroes and a bag of its own, for the scenes and overlays of the hub.
#pragma once

#include "base/json.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "game/ui/navigation.h"
#include "game/ui/screen.h"
#include "support/game_test.h"

namespace gm {

inline std::vector<int> sidsOf(const std::vector<RoleData>& heroes) {
    std::vector<int> sids;
    for (const RoleData& hero : heroes) sids.push_back(*hero.sid);
    return sids;
}

class HubTest : public GameTest {
protected:
    GameManager& game() { return app().mgr_game; }

    /// A hero of that career in the team, as hiring makes one. Returns its serial.
    int hire(std::string_view careerId = "c_knight", int level = 1) {
        game().clearRecruitList();
        game().genRecruitList(std::string(careerId));
        RoleData hero = game().recruitList().front();
        game().clearRecruitList();
        hero.level = level;
        return game().addToTeam(std::move(hero));
    }
    std::vector<int> hireMany(int count) {
        std::vector<int> sids;
        for (int i = 0; i < count; ++i) sids.push_back(hire());
        return sids;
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
    /// The bag's units of exactly that key.
    int held(std::string_view key) {
        int units = 0;
        for (const BagEntry& entry : game().bagEntries()) {
            if (entry.id == ItemKey(key)) units += entry.amount;
        }
        return units;
    }
    void setCoins(double coins) { game().addCoin(coins - game().getCoin(), true); }
    void finishQuest(std::string_view questId) {
        app().mgr_quest.accept(questId);
        app().mgr_quest.finish(questId);
    }

    void enter(const std::string& scene, std::any params = {}) {
        gotoScene(app(), scene, std::move(params));
        untilScene(scene);
    }
    void open(const std::string& overlay, std::any params = {}) {
        openOverlay(app(), overlay, std::move(params));
        untilOverlay(overlay);
    }
    /// Whether a label on the screen shows the text of that key, as a toast does.
    bool isToastShown(std::string_view key, const List& values = {}) {
        const std::string wanted = app().mgr_lang.getString(key, values);
        for (const NodePtr& node : findAll("lblCaption")) {
            if (const auto* label = dynamic_cast<const TuiLabel*>(node.get()); label && label->getText() == wanted)
                return true;
        }
        return false;
    }
    Screen& scene() { return *dynamic_cast<Screen*>(app().scenes.currentScene()); }
};

}  // namespace gm
