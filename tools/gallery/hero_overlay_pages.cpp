// The hero overlays, over a party that has played a while: hiring, dressing, the character sheet and levelling up.
#include "base/random.h"
#include "gallery/pages.h"
#include "game/mgr_game.h"
#include "game/roles/role_formulas.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"

namespace gm {
namespace {

constexpr int SEED = 5;

/// A knight who has seen some fighting, a ranger fresh from the tavern, and a bag to choose from.
int playedParty(Driver& driver) {
    // Returns the knight's sid, by which the equipment, level-up and character pages find him
    // again.
    GameManager& game = driver.app().mgr_game;
    driver.app().random.seed(SEED);
    game.genRecruitList("c_knight");
    // Works on a copy, since the list is cleared below. His level, points and gear are set before
    // he joins the team.
    RoleData knight = game.recruitList().front();
    knight.level = 7;
    // Three of six points stay unspent, so the knight reaches the level-up page with some in hand.
    knight.upgrade_point = 3;
    knight.used_upgrade_point = 3;
    knight.equipment.set("hand", "sword_2;keen_2;cruel_2");
    knight.equipment.set("offhand", "*shield_2");
    const int sid = game.addToTeam(knight);
    // Without this, the front of the list might still be the knight when the ranger is fetched.
    game.clearRecruitList();
    game.genRecruitList("c_ranger");
    game.addToTeam(game.recruitList().front());
    game.clearRecruitList();

    for (const char* item :
         {"helm_1", "*helm_1", "helm_2;stout_2", "hood_1", "sword_1", "hammer_2;mighty_2", "sword_3", "card_rogue"})
        game.addToInventory(ItemKey(item), 1, true);
    game.addToInventory(ItemKey("emblem"), 2, true);
    game.addCoin(1450, true);
    game.save();
    return sid;
}

// Does not set up a party: the caller does that first, and passes no params if the overlay needs
// none.
void open(Driver& driver, const std::string& overlay, std::any params = {}) {
    driver.emptyScene();
    openOverlay(driver.app(), overlay, std::move(params));
    driver.untilOverlay(overlay);
}

void careers(Driver& driver) {
    playedParty(driver);
    open(driver, "pop_recruit");
}

void candidates(Driver& driver) {
    playedParty(driver);
    open(driver, "pop_recruit");
    driver.tap("layer_c_mage/btnCareer");
    driver.wait(1000);
}

void equipment(Driver& driver) {
    const int sid = playedParty(driver);
    open(driver, "pop_role_equipment", RoleSidParams{sid});
    driver.tap("layerEquipHand/btnEquipment");
    driver.wait(100);
}

// Shows the overlay as it opens, with no slot tapped, while equipment() taps the hand slot first.
void equipmentHats(Driver& driver) {
    const int sid = playedParty(driver);
    open(driver, "pop_role_equipment", RoleSidParams{sid});
    driver.wait(100);
}

void heroSheet(Driver& driver) {
    const int sid = playedParty(driver);
    // The sheet is given a copy of the hero and not his sid. The sid comes straight from
    // addToTeam, so the lookup finds him.
    open(driver, "pop_role_info", RoleInfoParams{*driver.app().mgr_game.getRole(sid)});
}

void numbersExplained(Driver& driver) {
    heroSheet(driver);
    driver.tap("btnPropertyDesc");
}

void enemySheet(Driver& driver) {
    GameManager& game = driver.app().mgr_game;
    // No party is made here, so playedParty() has not seeded the random numbers. It has to be done
    // before the enemy is drawn up.
    driver.app().random.seed(SEED);
    RoleData enemy = *game.getEnemyData("*m_bog_hag", 9);
    // The same overlay as for the knight, here with extra figures beside the enemy: 10 as a plain
    // value and 20 as a percentage.
    open(driver, "pop_role_info", RoleInfoParams{enemy, {.value = {{"phy_def", 10}}, .percent = {{"spl_dmg", 20}}}});
}

// The tap leaves one section chosen, using the points that playedParty() kept back.
void levelUp(Driver& driver) {
    const int sid = playedParty(driver);
    open(driver, "pop_upgrade", RoleSidParams{sid});
    driver.tap("layerSection2/btnSelected");
}

const GalleryPages PAGES = {
    {"hero_recruit_careers", careers},       {"hero_recruit_candidates", candidates},
    {"hero_equipment_hand", equipment},      {"hero_equipment_hat", equipmentHats},
    {"hero_info_knight", heroSheet},         {"hero_info_enemy", enemySheet},
    {"hero_info_numbers", numbersExplained}, {"hero_level_up", levelUp},
};

}  // namespace
}  // namespace gm
