// The flow of the battle, and what scripts change of the save, the quests and the awards.
#include <algorithm>

#include "battle/scene/commands/command_parts.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"

namespace gm::battle_commands {
namespace {

// One command serves both directions: a set flag locks the finish, an unset one releases it.
void setFinishLocked(BattleHost& host, Call call) {
    if (call.flag(1)) {
        host.field().lockFinish();
    } else {
        host.field().unlockFinish();
    }
}

// Parameter 3 may be left out and then counts as 1.
void questInc(BattleHost& host, Call call) {
    const double amount = call.has(3) ? call.number(3) : 1;
    host.app().mgr_quest.inc(call.text(1), call.text(2), amount);
}

// The amount stops at the maximum: with 2 of 3 it becomes 3, and a further call leaves it at 3.
// The data is taken by reference, so that the change reaches the field.
void addChestAmount(BattleHost& host, Call) {
    BattlefieldData& bfd = host.field().bfd;
    bfd.chestAmount = std::min(bfd.chestAmountMax, bfd.chestAmount + 1);
}

// Each call adds one piece of the item, so a script repeats the line for more. Coins are let
// through without the lookup of item data.
void addAward(BattleHost& host, Call call) {
    const ItemKey key = call.text(1);
    // The award is granted only after a win, far from this line, so an unknown item must fail here.
    if (key.text() != COIN_ITEM && !host.app().mgr_game.getItemData(key)) fail("there is no item \"{}\"", key.text());
    host.field().awardItems.add(key.text(), 1);
}

// The draw depends on the battlefield's levelOrg. If it yields nothing, the variable is not
// written and keeps what it held, so a script must not take its value for a fresh award.
void getRandomAward(BattleHost& host, Call call) {
    const std::optional<ItemKey> award = host.app().mgr_game.getRandomAward(host.field().bfd.levelOrg);
    if (award) call.store(1, award->text());
}

}  // namespace

// goWin and goFail differ only in the result that they give to finishBattle, while setEnd just
// raises a flag in mgr_game and does not finish the battle itself.
Commands flowCommands() {
    using enum Arg;
    return {
        {"battlebegin", [](BattleHost& host, Call) { host.battleBegin(); }},
        {"goWin", [](BattleHost& host, Call) { host.finishBattle(true); }},
        {"goFail", [](BattleHost& host, Call) { host.finishBattle(false); }},
        {"setFinishLocked", setFinishLocked},
        {"setEnd", [](BattleHost& host, Call) { host.app().mgr_game.isEnd = true; }},
        {"lock", [](BattleHost& host, Call) { host.field().lock(); }},
        {"unlock", [](BattleHost& host, Call) { host.field().unlock(); }},

        {"finishQuest", [](BattleHost& host, Call call) { host.app().mgr_quest.finish(call.text(1)); }, {Quest}},
        {"abortQuest", [](BattleHost& host, Call call) { host.app().mgr_quest.reset(call.text(1)); }, {Quest}},
        {"questInc", questInc, {Quest}},
        {"removeFromTeam",
         [](BattleHost& host, Call call) { host.app().mgr_game.removeFromTeam(call.text(1)); },
         {Career}},
        {"addChestAmount", addChestAmount},
        {"addAward", addAward, {Item}},
        {"getRandomAward", getRandomAward},
    };
}

}  // namespace gm::battle_commands
