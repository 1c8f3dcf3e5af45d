// A party that has finished its first lesson comes back to the game, walks to the Heatherfell stage point and works
// with its people by touch alone: the smith, the salvager, the enchanter and the trader.
#include "common/mgr_settings.h"
#include "common/text_utils.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "support/game_test.h"

namespace gm {
namespace {

class CraftPlayTest : public GameTest {
protected:
    /// The save of a player who has been through the tutorial and a few fights, and stands at the stage point.
    void prepareHome() {
        App& game = app();
        GameManager& manager = game.mgr_game;
        game.mgr_settings.set("policy.accept", true);
        manager.set("android_gc_name", std::string("Rowan"));
        manager.set("opening_watched", true);
        game.mgr_quest.accept("learn_battle_array");
        game.mgr_quest.finish("learn_battle_array");
        manager.genRecruitList("c_knight");
        const int knight = manager.addToTeam(manager.recruitList().front());
        manager.clearRecruitList();
        manager.setSquad({knight});
        manager.setPosition("pt5");
        for (const auto& [item, amount] : std::initializer_list<std::pair<const char*, int>>{
                 {"iron", 6}, {"hide", 4}, {"herb", 4}, {"bogwood", 4}, {"magic_essence_1", 3}, {"magic_dust_1", 3}})
            manager.addToInventory(ItemKey(item), amount, true);
        manager.addToInventory(ItemKey("sword_1;keen_1"), 1, true);
        manager.addToInventory(ItemKey("club_1"), 1, true);
        manager.addCoin(500, true);
        manager.save();
    }
    int units(std::string_view key) {
        int held = 0;
        for (const BagEntry& entry : app().mgr_game.bagEntries()) {
            if (entry.id.baseId() == key) held += entry.amount;
        }
        return held;
    }
};

TEST_F(CraftPlayTest, AReturningPartyCraftsSalvagesEnchantsAndBuysAtTheStagePoint) {
    prepareHome();
    restart();
    play(R"(
        until scene scn_mainmenu
        tap btnStart
        until scene scn_map
        wait 500
        tap pt5/btnPoint
        wait 500
        tap layerBottom/btnGo
        until scene scn_stage
        wait 1000
    )");
    const int coins = app().mgr_game.getCoin();

    // The smith makes a helm of two iron.
    play(R"(
        tap smith_fell/btnTrigger
        until overlay pop_craft
        tap layerList/btnObserver
        tap btnCraft
        wait 2100
        tap btnClose
        until no overlay
    )");
    EXPECT_EQ(units("helm_1"), 1);
    EXPECT_EQ(units("iron"), 4);
    EXPECT_LT(app().mgr_game.getCoin(), coins);

    // The salvager breaks the sword, the best piece in the bag, into essence.
    const int essence = units("magic_essence_1");
    play(R"(
        tap salvager/btnTrigger
        until overlay pop_decompose
        tap btnPick
        tap layerPickItem/btnUse
        tap btnDecompose
        tap btnClose
        until no overlay
    )");
    EXPECT_EQ(units("sword_1"), 0);
    EXPECT_EQ(units("magic_essence_1"), essence + 2);

    // The enchanter adds a charm to the club, now the first piece of equipment in the bag; the award overlay hands it
    // over.
    play(R"(
        tap enchanter/btnTrigger
        until overlay pop_enchant
        tap btnPick
        tap layerPickItem/btnUse
        tap btnEnchant
        until overlay pop_award
        tap btnOK
        until no overlay
    )");
    EXPECT_EQ(units("club_1"), 1);
    bool isCharmed = false;
    for (const BagEntry& entry : app().mgr_game.bagEntries()) {
        if (entry.id.baseId() == "club_1") isCharmed = entry.id.effects().size() == 1;
    }
    EXPECT_TRUE(isCharmed);

    // The trader sells a potion.
    const int before = app().mgr_game.getCoin();
    play(R"(
        tap trader_fell/btnTrigger
        until overlay pop_shop
        tap layerList/btnBuy
        tap btnClose
        until no overlay
    )");
    EXPECT_EQ(units("potion_1"), 1);
    EXPECT_EQ(app().mgr_game.getCoin(), before - 30);
    EXPECT_EQ(text("layerHud/lblCoin"), formatNumber(before - 30));

    // All of it is in the save.
    restart();
    EXPECT_EQ(units("helm_1"), 1);
    EXPECT_EQ(units("potion_1"), 1);
    EXPECT_EQ(units("sword_1"), 0);
}

}  // namespace
}  // namespace gm
