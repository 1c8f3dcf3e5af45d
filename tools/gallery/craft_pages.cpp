// The crafting overlays at the NPCs of a stage point, over a party that has been on the moor a while.
#include "base/random.h"
#include "gallery/pages.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"

namespace gm {
namespace {

constexpr int SEED = 11;

/// Coins, a little of everything the benches ask for, and gear worth working on.
void wellStocked(Driver& driver) {
    GameManager& game = driver.app().mgr_game;
    // Seeded before the gear is added, so that random draws from here on repeat from run to run.
    driver.app().random.seed(SEED);
    for (const auto& [item, amount] : std::initializer_list<std::pair<const char*, int>>{{"iron", 5},
                                                                                         {"hide", 3},
                                                                                         {"herb", 9},
                                                                                         {"bogwood", 1},
                                                                                         {"pearl", 2},
                                                                                         {"magic_dust_1", 3},
                                                                                         {"magic_essence_1", 1},
                                                                                         {"emblem", 3},
                                                                                         {"moor_gem", 1}})
        game.addToInventory(ItemKey(item), amount, true);
    for (const char* item : {"sword_2;keen_2", "*helm_1", "hood_1", "leather_2;stout_2;hard_2", "bow_1", "ring_1"})
        game.addToInventory(ItemKey(item), 1, true);
    game.addCoin(1450, true);
    // Saved last, so that the save holds the whole stock and the coins.
    game.save();
}

// Stocks the party before the overlay opens, so the overlay finds the goods in the bag from the
// start. The params travel as std::any, which gives a value back just as the exact type that was
// put in, so a caller must pass the struct that its overlay reads.
void open(Driver& driver, const std::string& overlay, std::any params) {
    wellStocked(driver);
    driver.emptyScene();
    openOverlay(driver.app(), overlay, std::move(params));
    driver.untilOverlay(overlay);
    driver.wait(200);
}

// Four pages start here: the hats, the weapons, the recipe and the hammering. A change to these
// params shows in all of them.
void forge(Driver& driver) {
    open(driver, "pop_craft", CraftParams{"smith_fell", "pop_craft", "hat"});
}

void forgeWeapons(Driver& driver) {
    forge(driver);
    driver.tap("pcHand/btnFilter");
    driver.wait(200);
}

void recipe(Driver& driver) {
    forge(driver);
    driver.tap("layerList/btnObserver:2");
}

// The fixed wait stops partway through the work, so another length gives another moment of it.
void hammering(Driver& driver) {
    recipe(driver);
    driver.tap("btnCraft");
    driver.wait(900);
}

void alchemy(Driver& driver) {
    open(driver, "pop_craft", CraftParams{"alchemist", "pop_alchemy", "elixir"});
    driver.tap("layerList/btnObserver");
}

// Repeats the steps of alchemy() instead of calling it, because the extra dust must be in the bag
// before the recipe is tapped. Two are added to the three from wellStocked, which makes five. That
// stocking happens inside open(), so the dust has to come after it.
void brewing(Driver& driver) {
    GameManager& game = driver.app().mgr_game;
    open(driver, "pop_craft", CraftParams{"alchemist", "pop_alchemy", "elixir"});
    game.addToInventory(ItemKey("magic_dust_1"), 2, true);
    driver.tap("layerList/btnObserver");
    driver.tap("btnCraft");
    driver.wait(700);
}

// The wait comes on top of the 200 in open(), 1200 in total.
void shop(Driver& driver) {
    open(driver, "pop_shop", NpcServiceParams{"trader_fell"});
    driver.wait(1000);
}

void salvagePick(Driver& driver) {
    open(driver, "pop_decompose", NpcServiceParams{"salvager"});
    driver.tap("btnPick");
}

// Carries on from the bag that salvagePick() leaves open, so the tap chooses from the gear that
// wellStocked put there. enchant() does the same after enchantPick().
void salvage(Driver& driver) {
    salvagePick(driver);
    driver.tap("layerList/btnUse:2");
}

void enchantPick(Driver& driver) {
    open(driver, "pop_enchant", NpcServiceParams{"enchanter"});
    driver.tap("btnPick");
}

void enchant(Driver& driver) {
    enchantPick(driver);
    driver.tap("layerList/btnUse:3");
}

// The trailing false marks the two pages that stop in the middle of work, after btnCraft and a
// timed wait.
const GalleryPages PAGES = {
    {"craft_forge_hats", forge},
    {"craft_forge_weapons", forgeWeapons},
    {"craft_forge_recipe", recipe},
    {"craft_forge_working", hammering, false},
    {"craft_alchemy_recipe", alchemy},
    {"craft_alchemy_working", brewing, false},
    {"craft_shop", shop},
    {"craft_salvage_bag", salvagePick},
    {"craft_salvage_chosen", salvage},
    {"craft_enchant_bag", enchantPick},
    {"craft_enchant_chosen", enchant},
};

}  // namespace
}  // namespace gm
