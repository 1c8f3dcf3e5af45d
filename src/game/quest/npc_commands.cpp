// The commands that the scripts of NPCs and quests can give.
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/ui/tui_button.h"
#include "game/app.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "game/quest/npc_manager.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"

namespace gm {
namespace {

using Call = const ScriptCall&;

// Handed to insertPause by the talk command, the one command here that pauses its script.
constexpr int AFTER_THIS_LINE = 2;

// Position, flags and loop count may be left out. The two numbers of the position fall back to 0
// separately, so a script that gives 12 as argument 2 and no argument 3 places the sprite at {12,
// 0}. Without argument 5 the sprite loops forever.
void appendSprite(Npc& npc, Call call) {
    const Point at{call.has(2) ? call.number(2) : 0, call.has(3) ? call.number(3) : 0};
    const int loops = call.optionalInteger(5).value_or(AnimatedSprite::FOREVER);
    npc.role->appendSprite(call.text(1), at, call.flag(4), loops, call.flag(6));
}

// Without an argument the NPC keeps its direction. The comparison is exact, so "left" turns it
// left and any other text, "Left" included, turns it right.
void setDir(Npc& npc, Call call) {
    if (call.has(1)) npc.role->setDir(call.text(1) == "left" ? Facing::Left : Facing::Right);
}

// The unlocked map is saved before the tip is shown. The tip takes the map's name from the
// language table: for the id "cave" it looks up "map.cave.name".
void unlockMap(App& app, const std::string& mapId) {
    app.mgr_game.unlockMap(mapId);
    app.mgr_game.save();
    app.mgr_game.showtip("tip.road_unlocked", {app.mgr_lang.getString("map." + mapId + ".name")});
}

// Argument 1 is not read: it names where the result of GameManager::addToTeam is stored, so that
// later lines of the script can use it. Argument 2 picks the career whose data the ally starts
// from, and 3 to 5 make up its name. The edits are made on a local object, which is then moved
// into the team.
void addToTeam(GameManager& game, Call call) {
    RoleData ally = game.careerData.at(call.text(2));
    ally.career = ally.id;
    ally.name = NameRecord{call.text(3), call.integer(4), call.integer(5)};
    ally.isAlly = true;
    call.store(1, game.addToTeam(std::move(ally)));
}

// The squad is replaced as a whole: {1, 2} and the sid 5 become {1, 2, 5}. The new member goes
// last, so the order of the others stays as it was.
void addToSquad(GameManager& game, int sid) {
    std::vector<int> squad = game.squadSids();
    squad.push_back(sid);
    game.setSquad(squad);
    game.save();
}

// Argument 2 may be left out and is then passed on as an empty optional. When there is no battle,
// fail throws, which ends the command here.
void goBattle(QuestManager& quests, Call call) {
    const std::string mapId = call.text(1);
    // The battle scene reads its battlefield at once, so there is no going without one.
    if (!quests.goBattle(mapId, call.optionalInteger(2))) fail("\"{}\" has no battle to go to", mapId);
}

// Does nothing when the manager was made without a layout.
void setEnabled(TuiObject* layout, Call call, bool isEnabled) {
    if (layout) layout->button(call.text(1)).setEnabled(isEnabled);
}

void disableButtons(TuiObject* layout) {
    if (layout) layout->forEachButton([](TuiButton& button) { button.setEnabled(false); });
}

}  // namespace

// Each entry is a command's name, its handler and, where given, the kinds of its leading
// arguments. Arguments count from 1, so the first kind in the list belongs to call.text(1).
CommandSet<Npc> Npc::appearanceCommands() {
    return {
        {"talk",
         [](Npc& npc, Call call) {
             npc.say(npc.app_.mgr_lang.getString(call.text(1)));
             // Unless argument 2 is true, the script waits after this line. NpcManager::trigger
             // then spends the next touch on advanceTalk and starts nothing new.
             if (call.value(2) != Value(true)) npc.script.insertPause(AFTER_THIS_LINE);
         },
         {Arg::Text}},
        {"hideTalk", [](Npc& npc, Call) { npc.manager_.hideTalk(); }},
        {"changeTo", [](Npc& npc, Call call) { npc.changeTo(call.text(1)); }, {Arg::Npc}},
        {"hideHeadsprite", [](Npc& npc, Call) { npc.showMark(QuestMark::None); }},
        {"setDir", setDir},
        {"appendSprite", appendSprite},
        {"deleteSprite", [](Npc& npc, Call call) { npc.role->deleteSprite(call.text(1)); }},
        {"focusSelf",
         [](Npc& npc, Call) {
             // An NPC that stands on no cell has no pos; the view then stays where it is.
             if (npc.pos) npc.ground_.focusTo(*npc.pos);
         }},
        {"faceToPlayer",
         [](Npc& npc, Call) {
             npc.app_.log.debug("face to player");
             if (npc.pos) npc.role->setDir(npc.ground_.facingToPlayer(*npc.pos));
         }},
        {"spotlight", [](Npc& npc, Call) { npc.ground_.spotlight(npc.cell()); }},
        {"newParticle", [](Npc& npc, Call call) { npc.ground_.startParticle(call.text(1), npc.cell()); }},
    };
}

// The commands accept, finish and reset go to the quest manager, while refresh works out the NPCs'
// quests and marks anew. A script may give refresh while it is itself a running deal:
// NpcManager::startDeal finds that deal in its list and does not queue the script again. For
// gotoByQuest, argument 2 is the block for a finished quest and argument 3 the block for any
// other.
CommandSet<Npc> Npc::questCommands() {
    return {
        {"accept", [](Npc& npc, Call call) { npc.app_.mgr_quest.accept(call.text(1)); }, {Arg::Quest}},
        {"finish", [](Npc& npc, Call call) { npc.app_.mgr_quest.finish(call.text(1)); }, {Arg::Quest}},
        {"reset", [](Npc& npc, Call call) { npc.app_.mgr_quest.reset(call.text(1)); }, {Arg::Quest}},
        {"refresh", [](Npc& npc, Call) { npc.manager_.refresh(); }},
        {"gotoQuest",
         [](Npc& npc, Call call) {
             // The accept script runs on the giver's own runner, not on that of the NPC whose
             // script gave the command. An unknown NPC is passed over silently.
             if (Npc* giver = npc.manager_.getNpc(call.text(1))) npc.manager_.runAcceptScript(*giver, call.text(2));
         },
         {Arg::Npc, Arg::Quest}},
        {"gotoByQuest",
         [](Npc& npc, Call call) { call.jump(npc.app_.mgr_quest.isFinished(call.text(1)) ? 2 : 3); },
         {Arg::Quest, Arg::Block, Arg::Block}},
        {"unlockMap", [](Npc& npc, Call call) { unlockMap(npc.app_, call.text(1)); }, {Arg::MapPoint}},
    };
}

// In addToTeam and getTeamCount argument 1 is the place for the result, which is why the career of
// addToTeam comes second, after Arg::Any.
CommandSet<Npc> Npc::partyCommands() {
    return {
        {"addToTeam", [](Npc& npc, Call call) { addToTeam(npc.app_.mgr_game, call); }, {Arg::Any, Arg::Career}},
        {"addToSquad", [](Npc& npc, Call call) { addToSquad(npc.app_.mgr_game, call.integer(1)); }},
        {"removeFromTeam", [](Npc& npc, Call call) { npc.app_.mgr_game.removeFromTeam(call.text(1)); }, {Arg::Career}},
        {"getTeamCount", [](Npc& npc, Call call) { call.store(1, npc.app_.mgr_game.getSavedTeam().size()); }},
    };
}

CommandSet<Npc> Npc::screenCommands() {
    const auto service = [](const char* overlay) {
        // The handler keeps a bare pointer to the overlay's name. It lives in the static table of
        // commands(), so the name must be a string literal or last as long.
        return [overlay](Npc& npc, Call call) {
            openOverlay(npc.app_, overlay, NpcServiceParams{call.value(1).toText()});
        };
    };
    const auto bench = [](const char* layout, const char* tab) {
        // Both benches open the overlay "pop_craft" and differ in the layout and tab they hand it.
        // The capture must be by value, as the parameters of bench are gone when the handler runs.
        return [=](Npc& npc, Call call) { openOverlay(npc.app_, "pop_craft", CraftParams{call.text(1), layout, tab}); };
    };
    return {
        {"goBattle", [](Npc& npc, Call call) { goBattle(npc.app_.mgr_quest, call); }, {Arg::MapPoint}},
        {"callShop", service("pop_shop"), {Arg::Npc}},
        {"callDecompose", service("pop_decompose"), {Arg::Npc}},
        {"callEnchant", service("pop_enchant"), {Arg::Npc}},
        {"callCraft", bench("pop_craft", "hat"), {Arg::Npc}},
        {"callAlchemy", bench("pop_alchemy", "elixir"), {Arg::Npc}},
        {"enable", [](Npc& npc, Call call) { setEnabled(npc.manager_.tuiScene(), call, true); }},
        {"disable", [](Npc& npc, Call call) { setEnabled(npc.manager_.tuiScene(), call, false); }},
        {"disableButton", [](Npc& npc, Call) { disableButtons(npc.manager_.tuiScene()); }},
    };
}

// Built at the first call and shared by all NPCs; the reference stays valid until the program
// ends.
const CommandSet<Npc>& Npc::commands() {
    static const CommandSet<Npc> COMMANDS = [] {
        CommandSet<Npc> all;
        // The four lists are joined end to end with no check for repeated names, so a new command
        // needs a name that none of them uses.
        for (const auto& topic : {appearanceCommands(), questCommands(), partyCommands(), screenCommands()})
            all.insert(all.end(), topic.begin(), topic.end());
        return all;
    }();
    return COMMANDS;
}

}  // namespace gm
