// A squad raised as a player raises it, and battles of the world map played on auto battle to their end.
#pragma once

#include "battle/mgr_battlefield.h"
#include "game/constants.h"
#include "game/overlays/dressing.h"
#include "game/overlays/recruiting.h"
#include "game/overlays/upgrading.h"
#include "scene_fixture.h"
#include "screens/bag/bag_rules.h"

namespace gm {

/// The careers open at the start, in the order in which a new player hires them.
inline const std::vector<std::string> FIRST_CAREERS = {"c_knight", "c_ranger", "c_mage", "c_cleric"};

/// How far a player has brought the squad before a battle.
struct SquadPlan {
    int level = 1;
    bool spendsPoints = true;  ///< Every upgrade point spent, on a skill whenever one is offered.
    bool isEquipped = false;   ///< The trader's gear for the level on every slot that the career can fill.
    std::vector<std::string> careers = FIRST_CAREERS;
};

/// What a battle came to.
struct BattleOutcome {
    bool isWon = false;
    int rounds = 0;
    int fallen = 0;  ///< Heroes of the squad lost for good.
};

/// A new game of its own, driven through the game's own rules for hiring, levelling, upgrading and dressing.
class Campaign {
public:
    explicit Campaign(Driver& driver) : driver_(driver) {}

    GameManager& game() { return driver_.app().mgr_game; }

    /// Hires one hero of each career from the recruit list, for coins, and makes them the squad.
    void hire(const std::vector<std::string>& careers = FIRST_CAREERS) {
        for (const std::string& career : careers) {
            game().clearRecruitList();
            game().genRecruitList(career);
            const std::vector<RoleData> candidates = game().recruitList();
            ASSERT_FALSE(candidates.empty()) << career;
            ASSERT_EQ(hireCandidate(game(), candidates.front()), HireResult::Hired) << career;
        }
        std::vector<int> sids;
        for (const RoleData& hero : game().getSavedTeam()) sids.push_back(*hero.sid);
        game().setSquad(sids);
    }

    /// Each hero reads books up to the level, spends its points and wears the gear that the plan asks for.
    void raise(const SquadPlan& plan) {
        for (const RoleData& hero : game().getSavedTeam()) {
            const int sid = *hero.sid;
            game().editRole(sid, [&](RoleData& saved) {
                for (int level = saved.level; level < plan.level; ++level) saved.exp += upgradeExp(level);
                levelUpByExperience(saved);
            });
            if (plan.spendsPoints) spendPoints(sid);
            if (plan.isEquipped) dress(sid);
        }
    }

    /// Takes the skill on offer when an emblem is at hand, else the stat that the career's player wants most.
    void spendPoints(int sid) {
        for (;;) {
            const std::optional<RoleData> hero = game().getRole(sid);
            if (!hero || hero->upgrade_point <= 0) return;
            const UpgradeOffer offer = upgradeOffer(*hero, game(), driver_.app().random);
            if (offer.skill && game().getItemAmount(ItemKey("emblem")) <= 0) game().addToInventory(ItemKey("emblem"));
            const UpgradeChoice choice =
                offer.skill ? UpgradeChoice(*offer.skill) : UpgradeChoice(favourite(*hero, offer));
            ASSERT_EQ(spendUpgradePoint(game(), sid, choice), UpgradeResult::Spent);
        }
    }

    /// The best piece that the Fell's trader sells for each slot, within the hero's level.
    void dress(int sid) {
        const std::optional<RoleData> hero = game().getSavedRole(sid);
        for (std::string_view slot : EQUIPMENT_SLOTS) {
            const ItemRecord* best = nullptr;
            for (const ItemRecord& item : game().itemsData) {
                if (!fitsSlot(item, slot, allowedGenres(game(), *hero)) || item.level_require > hero->level) continue;
                if (item.price <= 0 || item.id.starts_with("worn_") || item.level_require > FIRST_SHOP_LEVEL) continue;
                if (!best || item.level_require > best->level_require) best = &item;
            }
            if (!best) continue;
            game().addToInventory(ItemKey(best->id));
            EXPECT_TRUE(equipItem(game(), sid, slot, ItemKey(best->id))) << best->id;
        }
    }

    /// The point's battle at that level on that seed, with auto battle on, to the scene after it.
    BattleOutcome play(const std::string& mapId, int level, std::int64_t seed) {
        App& app = driver_.app();
        if (game().isMapLocked(mapId)) game().unlockMap(mapId);
        const std::size_t heroes = game().getSavedTeam().size();
        const double won = game().getInt("summary_battle_won");
        std::optional<BattlefieldData> bfd = genBattlefieldData(app, mapId, level, seed);
        if (!bfd) throw std::runtime_error(mapId + " has no battle");
        // A point won before offers auto battle.
        game().setFootmark(mapId, app.clock.epochSeconds());
        addStandIns(app);
        gotoScene(app, "scn_battle",
                  BattleSceneParams{.bfd = std::move(*bfd), .pt = game().mapData.at(mapId), .nextScene = "scn_empty"});
        driver_.untilScene("scn_battle");
        driver_.tap("btnOk");
        BattleOutcome outcome;
        for (int frames = 0; app.scenes.overlayName() != "pop_battle_end"; ++frames) {
            if (frames > FRAME_LIMIT) throw std::runtime_error(mapId + ": the battle never ends");
            driver_.step();
        }
        outcome.rounds = battleField(driver_).round;
        outcome.isWon = game().getInt("summary_battle_won") > won;
        outcome.fallen = static_cast<int>(heroes - game().getSavedTeam().size());
        driver_.tap("btnClose");
        driver_.until("the scene after the battle", [&] { return !battleScene(driver_) && !app.scenes.isChanging(); });
        return outcome;
    }

private:
    static constexpr int FRAME_LIMIT = 60 * 60 * 30;
    /// The Fell's trader sells the first tier of gear, and its smith the first accessories.
    static constexpr int FIRST_SHOP_LEVEL = 4;

    /// The stat that each career's player takes first, in order; anything else after these.
    static Amounts::Entry favourite(const RoleData& hero, const UpgradeOffer& offer) {
        static const std::map<std::string, std::vector<std::string>> wishes = {
            {"c_knight", {"hp", "phy_def", "str", "phy_dmg"}},
            {"c_ranger", {"phy_dmg", "agi", "hp", "critical_rate"}},
            {"c_mage", {"spl_dmg", "int", "hp", "critical_rate"}},
            {"c_cleric", {"spl_dmg", "int", "hp", "spl_def"}},
        };
        const auto found = wishes.find(hero.career);
        if (found != wishes.end()) {
            for (const std::string& wish : found->second) {
                for (const Amounts::Entry& stat : offer.stats) {
                    if (stat.name == wish) return stat;
                }
            }
        }
        return offer.stats.front();
    }

    Driver& driver_;
};

}  // namespace gm
