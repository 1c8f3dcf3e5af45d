// The way from an event's row into its battle: the squad, the price and the battlefield.
#include "base/number.h"
#include "battle/battle_params.h"
#include "battle/mgr_battlefield.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "game/mgr_game.h"
#include "online/events/scn_events.h"

namespace gm {
namespace {

constexpr const char* BATTLE_SCENE = "scn_battle";

}  // namespace

std::optional<std::vector<int>> EventsScene::fightingSquad(const EventStage& event) {
    GameManager& game = app.mgr_game;
    std::vector<int> squad;
    if (event.career.empty()) {
        for (const int sid : game.squadSids()) {
            if (game.getSavedRole(sid)) squad.push_back(sid);
        }
        return squad;
    }
    const std::vector<RoleData> team = game.getTeam();
    for (const std::string& career : event.career) {
        if (!game.careerData.contains(career)) continue;
        // Of several heroes of the career, the last in the team fights.
        const auto hero = std::ranges::find_if(team.rbegin(), team.rend(),
                                               [&](const RoleData& role) { return role.career == career && role.sid; });
        if (hero == team.rend()) {
            game.showtip("tip.need_recruit", {text("career." + career)});
            return std::nullopt;
        }
        squad.push_back(*hero->sid);
    }
    return squad;
}

void EventsScene::startBattle(const EventStage& event) {
    GameManager& game = app.mgr_game;
    const auto isKnown = [&game](const std::string& career) { return game.careerData.contains(career); };
    if (!std::ranges::all_of(event.bf_enemy, isKnown)) return game.showtip("tip.event_not_ready");
    const std::optional<std::vector<int>> squad = fightingSquad(event);
    if (!squad) return;
    // A battle without heroes is lost before it starts, and would be booked.
    if (squad->empty()) return game.showtip("tip.no_enough_member");
    const bool isCharged = !event.career.empty() && event.price > 0;
    if (isCharged && game.getCoin() < event.price) return game.showtip("tip.no_enough_coin");

    // The field is built before anything is paid or changed: a record that cannot make one costs nothing.
    std::optional<BattlefieldData> bfd;
    try {
        bfd = genBattlefieldDataByData(app, eventRecipe(event), event.level);
    } catch (const Error& error) {
        app.log.error("the event makes no battlefield:", error.what());
    }
    if (!bfd) return game.showtip("tip.event_not_ready");
    bfd->levelOrg = 1;
    for (const ItemAmount& award : event.awards) bfd->award.push_back(award);

    if (isCharged) {
        game.showtip(ItemTip{ItemKey(COIN_ITEM), -toInt(roundHalfUp(event.price))});
        game.addCoin(-event.price);
        game.updateHud(tui().node("layerHud"));
    }
    if (!event.career.empty()) {
        game.setSquad(*squad);
        game.save();
    }
    gotoScene(app, BATTLE_SCENE,
              BattleSceneParams{.bfd = std::move(*bfd),
                                .nextScene = "scn_events",
                                .curScene = params_.nextScene,
                                .curPage = page_,
                                .event_id = event.id,
                                .title = event.title(app.mgr_lang.getLang())});
}

}  // namespace gm
