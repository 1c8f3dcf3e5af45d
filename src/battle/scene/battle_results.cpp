// Booking a battle's result into the save, the server reports and the result overlay.
#include "base/number.h"
#include "battle/scene/battle_overlays.h"
#include "battle/scene/scn_battle.h"
#include "battle/unit/obj_role.h"
#include "common/cfg.h"
#include "common/conn.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/ui/mgr_msgbox.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"

namespace gm {
namespace {

constexpr const char* ARENA_SCENE = "scn_arena";
constexpr const char* LOSS_SCENE = "scn_tavern";
constexpr const char* RESULT_OVERLAY = "pop_battle_end";
constexpr int MAX_LEVEL_GAP = 6;
constexpr double LEVEL_GAP_WEIGHT = 0.5;

/// The experience that a won battle of that level gives a unit of that level.
double completionExp(int fieldLevel, int unitLevel) {
    // Only a unit below the field's level gets the bonus. Field level 10 gives a level 7 unit a
    // gap of 3, adding 1.5 to the factor; a level 2 unit is capped at 6, adding 3; a level 12 unit
    // gets 0.
    const int gap = std::max(0, std::min(MAX_LEVEL_GAP, fieldLevel - unitLevel));
    return EXPADD_LEVEL_COMPLETE * (1 + static_cast<double>(fieldLevel) / MAX_LEVEL + gap * LEVEL_GAP_WEIGHT);
}

// Points into the team list itself, so edits reach the save; the pointer holds only while the list
// keeps its elements. Null when the team is not a list or no hero has that serial.
Value* savedHero(Value& team, int sid) {
    if (!team.isList()) return nullptr;
    for (Value& hero : team.editList()) {
        if (hero.isRecord() && hero["sid"].toNumber() == static_cast<double>(sid)) return &hero;
    }
    return nullptr;
}

}  // namespace

/// Raises the saved hero by the experience; returns its share for the result overlay.
UpgradeInfo BattleScene::levelUp(Value& hero, int sid, double expAdd) {
    Record& record = hero.editRecord();
    UpgradeInfo info{.sid = sid};
    info.exp = record["exp"].toNumber().value_or(0);
    info.level = info.prev_level = toInt(record["level"].toNumber().value_or(1));
    // At the top level the record stays untouched and expAdd stays 0.
    if (info.level >= MAX_LEVEL) return info;
    info.expAdd = expAdd;
    double exp = info.exp + expAdd;
    int level = info.level;
    double points = record["upgrade_point"].toNumber().value_or(0);
    // A hero saved without a career text is counted under its id.
    const std::string career = record["career"].isText() ? record["career"].asText() : record["id"].toText();
    // One gain can cover several levels. If levels 1 and 2 cost 100 and 150, a level 1 hero with
    // 80 who gains 200 pays both, ending at level 3 with 30 left and two more points.
    while (exp >= upgradeExp(level) && level < MAX_LEVEL) {
        exp -= upgradeExp(level);
        ++level;
        // Experience left over at the top level is discarded.
        if (level == MAX_LEVEL) exp = 0;
        ++points;
        app().mgr_game.setRecruitLevel(career, level);
    }
    record.set("exp", exp);
    record.set("level", level);
    record.set("upgrade_point", points);
    return info;
}

void BattleScene::bookWin() {
    markOver();
    GameManager& game = app().mgr_game;
    BattleField& field = *battleField_;
    if (!params_.event_id.isAbsent()) markEvent();
    if (mapId_) {
        game.forgetMapSeed(*mapId_);
        game.setChestsTaken(*mapId_, field.bfd.chestAmount);
        game.setFootmark(*mapId_, app().clock.epochSeconds());
    }
    game.countBattle(mapId_.value_or(""), true);
    if (mapId_) game.setPosition(*mapId_);

    // This loop has to finish before the heroes are levelled below, because levelUp is handed each
    // unit's expAdd with the completion experience already in it.
    for (const UnitPtr& unit : std::vector(field.roles)) {
        unit->addExpAdd(completionExp(field.bfd.level, unit->roleData.level));
    }
    BattleEndParams result{.style = "win",
                           .nextScene = params_.is_arena ? ARENA_SCENE : params_.nextScene,
                           .curScene = params_.curScene,
                           .curPage = params_.curPage};
    // Bound by reference, so the levels written by levelUp are in the table when the game is
    // saved.
    Value& team = game.getTable("team");
    for (const UnitPtr& unit : field.roles) {
        // Only standing units of the player's side that are not allies and carry a serial share in
        // the result. A hero no longer found in the saved team is passed over.
        if (!unit->isAvailabled() || unit->isAlly || unit->style != Side::Player || !unit->roleData.sid) continue;
        const int sid = *unit->roleData.sid;
        Value* hero = savedHero(team, sid);
        if (!hero) continue;
        result.upgradeInfo.insert_or_assign(fmt::format("role_{}", sid), levelUp(*hero, sid, unit->expAdd));
    }
    result.award = field.gainAward();
    for (const auto& [career, kills] : kill_record_) game.countKills(career, kills);
    // Comes after levels, award and kills, so that one save holds them all before the result is
    // shown.
    game.save();
    if (params_.is_arena) reportArena(true);
    openOverlay(app(), RESULT_OVERLAY, std::move(result));
}

// A loss books only the battle count: no experience, award, kills or footmark. The overlay gets
// the default curScene and curPage.
void BattleScene::bookLoss() {
    markOver();
    GameManager& game = app().mgr_game;
    game.countBattle(mapId_.value_or(""), false);
    game.save();
    if (params_.is_arena) reportArena(false);
    openOverlay(app(), RESULT_OVERLAY,
                BattleEndParams{.style = "failed", .nextScene = params_.is_arena ? ARENA_SCENE : LOSS_SCENE});
}

// Bypasses the state machine, so bookLoss does not run: the battle is not counted and nothing is
// saved here. The arena is told of a loss without checking is_arena.
void BattleScene::surrender() {
    markOver();
    reportArena(false);
    openOverlay(app(), RESULT_OVERLAY, BattleEndParams{.style = "failed", .nextScene = ARENA_SCENE});
}

// Sent without waiting; the reply is ignored, so a failed request does not affect the booking of
// the win.
void BattleScene::markEvent() {
    App& app = this->app();
    app.conn.request(
        Owner::forever(),
        {.key = "event_op",
         .method = ConnMethod::POST,
         .params = {{"op", "mark"}, {"event_id", params_.event_id}, {"gc_id", app.mgr_plugin.getGCPlayerID()}},
         .event = [](const ConnEvent&) {},
         .multi_process = true});
}

void BattleScene::reportArena(bool isWin) {
    App& app = this->app();
    // The arena asks whether a fight can be resumed only once this has been answered.
    std::shared_ptr<ArenaReports::Report> report = app.mgr_game.arenaReports.start();
    // The reply may come after the scene is gone: it only shows a box, over whatever screen is current.
    app.conn.request(Owner::forever(),
                     {.key = "arena_op",
                      .method = ConnMethod::POST,
                      .params = {{"gc_id", app.mgr_plugin.getGCPlayerID()},
                                 {"op", "finish"},
                                 {"appid", app.cfg.productid()},
                                 {"is_win", isWin ? 1 : 0}},
                      .event =
                          [&app, report](const ConnEvent& reply) {
                              // Progress events come before the final reply and must not end the
                              // report early.
                              if (reply.ret == CONN_PROGRESS) return;
                              // Ended before the result is looked at, so a failed request also
                              // releases whoever waits for the report. The callback's shared
                              // pointer keeps the report alive until then.
                              report->end();
                              if (reply.ret != CONN_OK) return;
                              const Value& answer = reply.responseObj;
                              // A missing or non-numeric state does not equal 1 either, so no box
                              // appears.
                              if (answer["state"].toNumber() != 1.0) return;
                              const std::optional<std::string> message = app.mgr_lang.pick(answer["msg"]);
                              if (!message) return;
                              app.mgr_msgbox.show(Owner::forever(), "pop_msgbox.tui", {.msg = *message, .onOk = [] {}});
                          },
                      .multi_process = true});
}

}  // namespace gm
