/*
 * Walks the data tables and passes their scripts to checkScript, along with the commands and block
 * names that count for the runner concerned. checkTableScripts builds a TableChecker for one run.
 * Its methods for the tables work out which blocks a script may call, and their findings meet in
 * one list, marked with the file, record and field they came from. namesKnownTo supplies the
 * lookup that tells whether a name used in a script exists in the data or the language.
 */
#include "game/script/table_scripts.h"

#include <algorithm>

#include "common/mgr_lang.h"
#include "game/data/game_data.h"
#include "game/quest/mgr_quest.h"
#include "game/quest/npc.h"
#include "game/script/mgr_script.h"

namespace gm {
namespace {

// A script field's name beside its text. Both are borrowed, so an entry must not outlive the
// record that it was built from.
struct NamedScript {
    std::string_view field;
    const std::string& text;
};

// Keeps the data and the lookup by reference, so both must outlive it; checkTableScripts needs it
// for a single expression.
class TableChecker {
public:
    // Both command sets start from the runner's built-in signatures. The NPC commands then go into
    // one and the battle commands into the other, so a command that only battles have is not among
    // those given for an NPC's or a quest's script.
    TableChecker(const GameData& data, const NameCheck& knows) : data_(data), knows_(knows) {
        story_ = ScriptRunner::builtInSignatures();
        std::ranges::copy(signaturesOf(Npc::commands()), std::back_inserter(story_));
        battle_ = ScriptRunner::builtInSignatures();
        std::ranges::copy(battleCommandSignatures(), std::back_inserter(battle_));
    }

    std::vector<ScriptProblem> run() {
        for (const NpcRecord& npc : data_.npcData) checkNpc(npc);
        for (const QuestRecord& quest : data_.questData) checkQuest(quest);
        for (const MapPoint& point : data_.mapData) checkMapPoint(point);
        for (const BuffRecord& buff : data_.buffData) {
            checkAlone("dat/buff.jsn", buff.id,
                       {{"begin_script", buff.begin_script},
                        {"end_script", buff.end_script},
                        {"interval_script", buff.interval_script},
                        {"on_step_script", buff.on_step_script},
                        {"before_action_script", buff.before_action_script},
                        {"before_response_script", buff.before_response_script},
                        {"after_move_script", buff.after_move_script},
                        {"after_parry_script", buff.after_parry_script},
                        {"after_hurt_script", buff.after_hurt_script},
                        {"finish_script", buff.finish_script}});
        }
        for (const GearRecord& gear : data_.gearData) {
            checkAlone("dat/gear.jsn", gear.id,
                       {{"on_init_script", gear.on_init_script},
                        {"on_reach_script", gear.on_reach_script},
                        {"on_leave_script", gear.on_leave_script}});
        }
        for (const CareerRecord& career : data_.careerData) {
            checkAlone("dat/career.jsn", career.id, {{"killed_script", career.killed_script}});
        }
        // A member is not moved on return by itself. The explicit move hands the list over without
        // a copy and leaves the checker spent, so run serves one call.
        return std::move(problems_);
    }

private:
    // The blocks that an NPC's init script defines. An id that the table lacks gives no blocks and
    // is not reported here.
    BlockNames initBlocks(std::string_view npcId) const {
        const NpcRecord* npc = data_.npcData.find(npcId);
        return npc ? blocksDefinedIn(parseScript(npc->init_script)) : BlockNames();
    }

    void checkNpc(const NpcRecord& npc) {
        check("dat/npc.jsn", npc.id, "init_script", parseScript(npc.init_script), story_, {});
        // The init script is checked without outside blocks because it runs first; the trigger
        // script runs after it and may call what it defined.
        check("dat/npc.jsn", npc.id, "trigger_script", parseScript(npc.trigger_script), story_, initBlocks(npc.id));
    }

    void checkQuest(const QuestRecord& quest) {
        BlockNames blocks = initBlocks(quest.npc);
        blocks.merge(initBlocks(quest.end_npc));
        check("dat/quest.jsn", quest.id, "init_script", parseScript(quest.init_script), story_, blocks);
        // The quest's own blocks join only after its init script has been checked against those of
        // the two NPCs. The three scripts below run later, and so they see the blocks of both NPCs
        // and of the quest.
        blocks.merge(blocksDefinedIn(parseScript(quest.init_script)));
        // The first element spells out its type so that the loop can deduce the list's; bare
        // braces alone would not compile.
        for (const NamedScript script : {NamedScript{"accept_script", quest.accept_script},
                                         {"uncomplete_script", quest.uncomplete_script},
                                         {"complete_script", quest.complete_script}}) {
            check("dat/quest.jsn", quest.id, script.field, parseScript(script.text), story_, blocks);
        }
        // An empty lookup cannot be called, so without one every key passes as an item.
        const auto isItem = [this](std::string_view key) { return !knows_ || knows_(Arg::Item, key); };
        for (std::string& text : checkQuestCondition(quest, isItem)) {
            problems_.push_back({"dat/quest.jsn", quest.id, "condition", std::move(text)});
        }
    }

    void checkMapPoint(const MapPoint& point) {
        const NamedScript scripts[] = {
            {"before_init_script", point.before_init_script},   {"init_script", point.init_script},
            {"role_ended_script", point.role_ended_script},     {"round_ended_script", point.round_ended_script},
            {"enemy_killed_script", point.enemy_killed_script}, {"finished_script", point.finished_script}};
        BlockNames blocks;
        // The blocks of the six scripts are gathered before the first check, so that a script may
        // call a block defined in one listed after it: init_script can use a block from
        // finished_script.
        for (const NamedScript& script : scripts) blocks.merge(blocksDefinedIn(parseFieldScript(script.text)));
        for (const NamedScript& script : scripts) {
            check("dat/map.jsn", point.id, script.field, parseFieldScript(script.text), battle_, blocks);
        }
    }

    // For records whose scripts share no blocks: each is checked against the battle commands with
    // an empty block list.
    void checkAlone(std::string_view file, const std::string& id, std::initializer_list<NamedScript> scripts) {
        for (const NamedScript& script : scripts) check(file, id, script.field, parseScript(script.text), battle_, {});
    }

    // Takes the blocks by value because they are moved on to checkScript. A caller that loops over
    // several scripts passes a copy each time and keeps its own for the next.
    void check(std::string_view file, const std::string& id, std::string_view field, const Script& script,
               const CommandSignatures& commands, BlockNames blocks) {
        for (std::string& text : checkScript(script, {commands, knows_, std::move(blocks)})) {
            problems_.push_back({std::string(file), id, std::string(field), std::move(text)});
        }
    }

    const GameData& data_;
    const NameCheck& knows_;
    CommandSignatures story_, battle_;
    std::vector<ScriptProblem> problems_;
};

// A key names a base item and possibly effects, and every part must exist. With no effects all_of
// is true, and the base item decides alone.
bool isItem(const GameData& data, std::string_view key) {
    const ItemKey item(key);
    return data.itemsData.contains(item.baseId()) &&
           std::ranges::all_of(item.effects(),
                               [&](const std::string& effect) { return data.itemEffData.contains(effect); });
}

}  // namespace

// The returned function refers to the data and the language, so it must not be used after either
// is gone.
NameCheck namesKnownTo(const GameData& data, const Language& language) {
    return [&data, &language](Arg kind, std::string_view name) {
        switch (kind) {
            case Arg::Item: return isItem(data, name);
            case Arg::Quest: return data.questData.contains(name);
            case Arg::Text: return language.stringExists(name);
            case Arg::Npc: return data.npcData.contains(name);
            case Arg::MapPoint: return data.mapData.contains(name);
            case Arg::Career: return data.careerData.contains(name);
            case Arg::Skill: return data.skillData.contains(name);
            case Arg::Buff: return data.buffData.contains(name);
            case Arg::Gear: return data.gearData.contains(name);
            // Kinds of argument without a case above are accepted rather than reported.
            default: return true;
        }
    };
}

std::vector<ScriptProblem> checkTableScripts(const GameData& data, const NameCheck& knows) {
    return TableChecker(data, knows).run();
}

}  // namespace gm
