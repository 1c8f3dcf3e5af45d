/*
 * Draws random loot and enchants equipment over the small item table of ItemsFixture. The first
 * tests call Loot directly and compare the keys it returns with the effect tiers and the bag's
 * cost list. The later ones write a bag into the save, enchant out of it, and read what is left
 * through heldKeys(). All randomness comes from the fixture's one generator, which asking for an
 * enchant cost reseeds, so the order of calls affects later draws.
 */
#include <set>

#include "items_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class LootTest : public ItemsFixture {
protected:
    // Gives lines such as "herb x3" in the order the bag reports them, which need not be the saved
    // order.
    std::vector<std::string> heldKeys() {
        std::vector<std::string> keys;
        for (const BagEntry& entry : held()) keys.push_back(entry.id.text() + " x" + std::to_string(entry.amount));
        return keys;
    }
};

TEST_F(LootTest, AwardsComeFromTheLevelBandWithDistinctEffectsOfTheirTier) {
    // These three ask for level 5, so they lie inside the band of the level 5 case. Each would
    // turn up there if the rule it breaks were not applied: droppable, priced, equipment.
    item({.id = "prize", .category = "equipment", .style = "hat", .level_require = 5, .price = 10});  // not droppable
    equipment({.id = "free_cap", .style = "hat", .level_require = 5});                                // no price
    item({.id = "gem", .category = "item", .level_require = 5, .price = 10, .can_drop = true});
    // The band has a lower end too: at level 10 the sword (7) is drawn but the hood (5) no longer
    // is, while at level 5 the cap (2) still counts.
    const std::vector<std::pair<int, std::set<std::string>>> bands = {
        {1, {}},
        {2, {"cap"}},
        {5, {"cap", "hood", "maul", "buckler"}},
        {10, {"sword"}},
    };
    for (const auto& [level, expected] : bands) {
        std::set<std::string> bases;
        int withEffects = 0;
        for (int draw = 0; draw < 400; ++draw) {
            const std::optional<ItemKey> award = loot.getRandomAward(level);
            // At level 1 nothing fits, so the first draw ends the loop with an empty set. At the
            // other levels an early stop would show up in the effect count below.
            if (!award) break;
            bases.insert(award->baseId());
            const std::vector<std::string> effects = award->effects();
            EXPECT_EQ(award->normalised(), *award) << "no effect twice";
            EXPECT_LE(effects.size(), 4u);
            // The tier follows the item's own level, not the level drawn for: a sword found at
            // level 10 takes its effects from the tier of level 7.
            const Names& tier = tierOf(data.itemsData.at(award->baseId()).level_require);
            for (const std::string& effect : effects) EXPECT_TRUE(contains(tier, effect)) << award->text();
            withEffects += effects.empty() ? 0 : 1;
        }
        EXPECT_EQ(bases, expected) << "level " << level;
        // 29 in 100 get an effect.
        if (!expected.empty()) {
            // 400 draws at 29 in 100 make 116. The margin of 40 is more than four standard
            // deviations (about 9), so a change in the order of draws should not upset it.
            EXPECT_NEAR(withEffects, 116, 40) << "level " << level;
        }
    }
}

TEST_F(LootTest, AUsedUpOrMissingTierGivesNoEffect) {
    const Names& tier = tierOf(7);
    ItemKey full("sword");
    // withEffect returns a new key, so the result has to be assigned back.
    for (const std::string& effect : tier) full = full.withEffect(effect);
    EXPECT_EQ(loot.getRandomItemEff(full, 7), std::nullopt);
    EXPECT_EQ(loot.getRandomItemEff("sword", 0), std::nullopt);
    EXPECT_EQ(loot.getRandomItemEff("sword", 21), std::nullopt);

    ItemKey missingOne("sword");
    for (std::size_t i = 1; i < tier.size(); ++i) missingOne = missingOne.withEffect(tier[i]);
    // With a single effect left to choose, the random pick has one possible outcome and can be
    // compared exactly.
    EXPECT_EQ(loot.getRandomItemEff(missingOne, 7), tier[0]);

    // An unchanged key is how enchantItem reports that nothing could be added.
    EXPECT_EQ(loot.enchantItem(full), full);
    EXPECT_EQ(loot.enchantItem("relic"), ItemKey("relic"));
}

TEST_F(LootTest, EnchantingAddsOneNewEffectUntilTheHighestQuality) {
    // The doubled keen counts once, so one new effect makes two. The sword's quality 3 plus two
    // effects gives 5, where enchanting stops, and a second call returns the same key.
    const ItemKey once = loot.enchantItem("*sword;keen;keen");
    ASSERT_EQ(once.effects().size(), 2u);
    EXPECT_TRUE(once.isBound());
    EXPECT_EQ(once.text().substr(0, 12), "*sword;keen;");
    EXPECT_TRUE(contains(tierOf(7), once.effects()[1]));
    EXPECT_EQ(items.getItemData(once)->quality, 5);
    EXPECT_EQ(loot.enchantItem(once), once);
}

TEST_F(LootTest, TheEnchantCostDependsOnlyOnBaseAndQuality) {
    const std::vector<ItemAmount> sword = loot.getEnchantMaterials("sword");
    ASSERT_GE(sword.size(), 2u);
    ASSERT_LE(sword.size(), 3u);
    // The last entry is the magic material and is checked on its own. The one or two before it are
    // plain resources, and tinted_iron, of genre dye, is not among those accepted.
    for (std::size_t i = 0; i + 1 < sword.size(); ++i) {
        EXPECT_TRUE(sword[i].id == ItemKey("herb") || sword[i].id == ItemKey("iron")) << sword[i].id.text();
        EXPECT_EQ(sword[i].amount, 1);
    }
    // The amount follows the quality: 3 for the plain sword, 4 once it carries keen, 2 for the
    // cap.
    EXPECT_EQ(sword.back(), (ItemAmount{"magic_essence_2", 3}));
    EXPECT_EQ(loot.getEnchantMaterials("*sword"), sword);
    // A later time must not change the price, although the clock is used to reseed the generator
    // afterwards.
    clock.advance(5000);
    EXPECT_EQ(loot.getEnchantMaterials("sword"), sword);

    const std::vector<ItemAmount> enchanted = loot.getEnchantMaterials("sword;keen");
    EXPECT_EQ(enchanted.back(), (ItemAmount{"magic_essence_2", 4}));
    EXPECT_EQ(loot.getEnchantMaterials("cap").back(), (ItemAmount{"magic_dust_1", 2}));
    for (const ItemAmount& material : loot.getEnchantMaterials("relic")) EXPECT_EQ(material.amount, 1);

    // The generator is left seeded from the clock.
    Random fromClock(static_cast<std::uint64_t>(clock.epochSeconds()));
    EXPECT_EQ(random.rand(1000000), fromClock.rand(1000000));
}

TEST_F(LootTest, EnchantingFromTheBagTakesTheCostAndThatVeryUnit) {
    save.set("bag", List{Record{{"id", "herb"}, {"amount", 5}}, Record{{"id", "*magic_essence_2"}, {"amount", 2}},
                         Record{{"id", "magic_essence_2"}, {"amount", 9}}, Record{{"id", "*sword"}, {"amount", 1}},
                         Record{{"id", "sword"}, {"amount", 1}}});
    // Bound materials go first: of the 3 essences, 2 come from the bound entry and 1 from the
    // plain one, leaving 8 of 9. The herbs drop from 5 to 3.
    const std::vector<ItemAmount> cost = {{"herb", 2}, {"magic_essence_2", 3}};
    const std::optional<ItemKey> enchanted = loot.enchantFromBag(bag, "sword", cost);
    ASSERT_TRUE(enchanted);
    EXPECT_EQ(enchanted->baseId(), "sword");
    EXPECT_FALSE(enchanted->isBound());
    // The enchanted sword is returned but not put into the bag; adding it is left to the caller.
    // The bound sword stays, since a plain key does not stand for a bound unit.
    EXPECT_THAT(heldKeys(), ElementsAre("*sword x1", "herb x3", "magic_essence_2 x8"));

    const std::vector<std::string> before = heldKeys();
    EXPECT_EQ(loot.enchantFromBag(bag, "sword", cost), std::nullopt) << "no such unit left";
    // The bound sword is still there, so it is the empty cost that makes this call refuse.
    EXPECT_EQ(loot.enchantFromBag(bag, "*sword", {}), std::nullopt) << "no cost known";
    EXPECT_THAT(heldKeys(), ElementsAreArray(before));
}

TEST_F(LootTest, AnItemThatCannotBeEnchantedCostsNothing) {
    save.set("bag", List{Record{{"id", "relic"}, {"amount", 1}}, Record{{"id", "herb"}, {"amount", 5}}});
    // Five herbs would cover the cost, so the refusal comes from the relic having no tier. That
    // has to be settled before anything is taken from the bag.
    EXPECT_EQ(loot.enchantFromBag(bag, "relic", {{"herb", 2}}), std::nullopt);
    EXPECT_THAT(heldKeys(), ElementsAre("relic x1", "herb x5"));
}

}  // namespace
}  // namespace gm
