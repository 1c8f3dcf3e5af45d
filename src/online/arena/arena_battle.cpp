#include "online/arena/arena_battle.h"

#include "battle/mgr_battlefield.h"
#include "common/log.h"
#include "common/mgr_plugin.h"
#include "game/app.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "game/roles/role_steps.h"
#include "game/ui/navigation.h"

namespace gm {
namespace {

constexpr const char* BATTLE_SCENE = "scn_battle";
/// An arena battle never goes there: the battle scene takes every arena battle back to the arena.
constexpr const char* UNUSED_NEXT_SCENE = "scn_events";
constexpr const char* ARENA_AWARD = "arena_badge";
/// The level that sets the coin award and the monsters that the arena's record may ask for.
constexpr int FIELD_LEVEL = 1;

std::vector<StageEnemy> defendersOf(const ArenaFight& fight, const BattlefieldData& bfd, GameManager& game) {
    std::vector<StageEnemy> defenders;
    for (const Value& record : fight.opponentTeam) {
        if (std::optional<RoleData> hero = arenaDefender(record, game, game)) {
            defenders.push_back({std::move(*hero), bfd.finishPos});
        }
    }
    return defenders;
}

/// The attackers of a resumed fight, without those that the battle places as the squad.
std::vector<RoleData> attackersOf(const ArenaFight& fight, const GameManager& game) {
    const std::vector<int> squad = game.squadSids();
    std::vector<RoleData> attackers;
    for (const Value& record : fight.team) {
        std::optional<RoleData> hero = arenaHero(record, game);
        if (!hero || (hero->sid && std::ranges::count(squad, *hero->sid) > 0)) continue;
        attackers.push_back(std::move(*hero));
    }
    return attackers;
}

}  // namespace

std::optional<RoleData> arenaHero(const Value& record, const GameData& data) {
    RoleData hero = RoleData::parse(Fields(record, "arena hero"));
    const CareerRecord* career = careerOf(hero, data);
    if (!career) return std::nullopt;
    static_cast<CareerTraits&>(hero) = *career;
    std::erase_if(hero.skill, [&data](const SkillEntry& skill) { return !data.skillData.find(skill.id); });
    return hero;
}

std::optional<RoleData> arenaDefender(const Value& record, const GameData& data, ItemCatalog& items) {
    std::optional<RoleData> hero = arenaHero(record, data);
    if (!hero) return std::nullopt;
    // An item that this build does not know is the placeholder, which grants nothing.
    addEquipmentBonuses(*hero, data, items, true);
    std::erase_if(hero->skill, [&data](const SkillEntry& skill) { return !data.skillData.find(skill.id); });
    return hero;
}

std::optional<BattleSceneParams> arenaBattle(App& app, const ArenaFight& fight, bool isResume) {
    GameManager& game = app.mgr_game;
    if (!game.arena_info || !fight.seed) return std::nullopt;
    std::optional<BattlefieldData> bfd = genBattlefieldDataByData(app, *game.arena_info, FIELD_LEVEL, *fight.seed);
    if (!bfd) return std::nullopt;
    std::vector<StageEnemy> defenders = defendersOf(fight, *bfd, game);
    if (defenders.empty()) return std::nullopt;
    bfd->enemies.insert(bfd->enemies.end(), defenders.begin(), defenders.end());
    bfd->award.push_back({.id = ARENA_AWARD, .amount = 1});
    bfd->levelOrg = bfd->level = FULL_STRENGTH_LEVEL;
    bfd->playerPositions = bfd->startPos;

    BattleSceneParams params{.bfd = std::move(*bfd),
                             .nextScene = UNUSED_NEXT_SCENE,
                             .is_arena = true,
                             .title = app.mgr_plugin.getGCPlayerName() + " VS " + fight.opponentName};
    if (isResume) params.team = attackersOf(fight, game);
    return params;
}

bool startArenaBattle(App& app, const ArenaFight& fight, bool isResume) {
    std::optional<BattleSceneParams> params;
    try {
        params = arenaBattle(app, fight, isResume);
    } catch (const std::exception& error) {
        // The fight comes from the server, which may send anything: the player stays and may try again.
        app.log.error("the arena battle cannot be built:", error.what());
    }
    if (!params) {
        app.mgr_game.showtip("tip.server_failed");
        return false;
    }
    gotoScene(app, BATTLE_SCENE, std::move(*params));
    return true;
}

}  // namespace gm
