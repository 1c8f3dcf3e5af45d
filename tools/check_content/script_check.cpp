// Every story script parses, and names only commands, blocks, items, quests, texts and records that exist.
#include <algorithm>

#include "check_content/content.h"
#include "check_content/data_tables.h"
#include "game/quest/mgr_quest.h"
#include "game/quest/npc.h"
#include "game/script/mgr_script.h"
#include "game/script/script_check.h"

namespace gm {
namespace {

/// The scripts that one runner runs. They share their blocks.
struct Runner {
    // The texts are not copied: each pointer leads into a record of the GameData, which must
    // outlive the runner and keep its records in place. check also tells the scripts apart by
    // these pointers.
    std::vector<std::pair<Place, const std::string*>> scripts;
    // Must be set when a runner is built, since check follows it without a test for null.
    const CommandSignatures* commands = nullptr;
    bool isFieldScript = false;  ///< A map point's, which its battlefield reads in its own way.
};

Script parsed(const Runner& runner, const std::string& text) {
    return runner.isFieldScript ? parseFieldScript(text) : parseScript(text);
}

using Fields_ = std::vector<std::pair<std::string, const std::string*>>;

void addScripts(Runner& runner, const std::string& file, const std::string& id, const Fields_& fields) {
    for (const auto& [field, text] : fields) runner.scripts.push_back({{file, id, field}, text});
}

/// An NPC runs its own scripts and those of the quests that it offers or takes back.
std::vector<Runner> npcRunners(const GameData& data, const CommandSignatures& commands) {
    std::vector<Runner> runners;
    for (const NpcRecord& npc : data.npcData) {
        // The reference holds only until the vector grows, which is at the next NPC, after this
        // one's scripts are all added.
        Runner& runner = runners.emplace_back(Runner{{}, &commands});
        addScripts(runner, "dat/npc.jsn", npc.id,
                   {{"init_script", &npc.init_script}, {"trigger_script", &npc.trigger_script}});
        for (const QuestRecord& quest : data.questData) {
            // A quest offered by one NPC and taken back by another joins both runners, so its
            // scripts are checked against the blocks of each. When both are the same NPC, it joins
            // once.
            if (quest.npc != npc.id && quest.end_npc != npc.id) continue;
            addScripts(runner, "dat/quest.jsn", quest.id,
                       {{"init_script", &quest.init_script},
                        {"accept_script", &quest.accept_script},
                        {"uncomplete_script", &quest.uncomplete_script},
                        {"complete_script", &quest.complete_script}});
        }
    }
    return runners;
}

/// Every map point, buff, gear and career has its own runner on the battlefield.
std::vector<Runner> battleRunners(const GameData& data, const CommandSignatures& commands) {
    std::vector<Runner> runners;
    for (const MapPoint& point : data.mapData) {
        // The third value marks these as field scripts, which sends them through parseFieldScript;
        // the runners below leave it false.
        addScripts(runners.emplace_back(Runner{{}, &commands, true}), "dat/map.jsn", point.id,
                   {{"before_init_script", &point.before_init_script},
                    {"init_script", &point.init_script},
                    {"role_ended_script", &point.role_ended_script},
                    {"round_ended_script", &point.round_ended_script},
                    {"finished_script", &point.finished_script},
                    {"enemy_killed_script", &point.enemy_killed_script}});
    }
    // One runner a record keeps blocks apart: a block that one buff defines does not become known
    // to the scripts of the next.
    for (const BuffRecord& buff : data.buffData) {
        addScripts(runners.emplace_back(Runner{{}, &commands}), "dat/buff.jsn", buff.id,
                   {{"begin_script", &buff.begin_script},
                    {"end_script", &buff.end_script},
                    {"interval_script", &buff.interval_script},
                    {"on_step_script", &buff.on_step_script},
                    {"before_action_script", &buff.before_action_script},
                    {"before_response_script", &buff.before_response_script},
                    {"after_move_script", &buff.after_move_script},
                    {"after_parry_script", &buff.after_parry_script},
                    {"after_hurt_script", &buff.after_hurt_script},
                    {"finish_script", &buff.finish_script}});
    }
    for (const GearRecord& gear : data.gearData) {
        addScripts(runners.emplace_back(Runner{{}, &commands}), "dat/gear.jsn", gear.id,
                   {{"on_init_script", &gear.on_init_script},
                    {"on_reach_script", &gear.on_reach_script},
                    {"on_leave_script", &gear.on_leave_script}});
    }
    for (const CareerRecord& career : data.careerData) {
        addScripts(runners.emplace_back(Runner{{}, &commands}), "dat/career.jsn", career.id,
                   {{"killed_script", &career.killed_script}});
    }
    return runners;
}

// The returned function keeps references to both arguments and must not outlive them.
NameCheck knownNames(const GameData& data, const Value& texts) {
    return [&data, &texts](Arg kind, std::string_view name) {
        const std::string id(name);
        switch (kind) {
            case Arg::Text: return texts.asRecord().contains(name);
            // The key is cut down to its base id before the lookup, so whatever else it carries is
            // not checked here.
            case Arg::Item: return data.itemsData.contains(ItemKey(id).baseId());
            case Arg::Quest: return data.questData.contains(name);
            case Arg::Npc: return data.npcData.contains(name);
            case Arg::MapPoint: return data.mapData.contains(name);
            // A leading star is dropped before the lookup, so "*c_x" is known when the career
            // "c_x" is.
            case Arg::Career: return data.careerData.contains(id.starts_with('*') ? id.substr(1) : id);
            case Arg::Skill: return data.skillData.contains(name);
            case Arg::Buff: return data.buffData.contains(name);
            case Arg::Gear: return data.gearData.contains(name);
            // Other kinds of argument pass unchecked, so a new kind that names a record needs a
            // case of its own above.
            default: return true;
        }
    };
}

void check(Content& content, const Runner& runner, const NameCheck& knows) {
    for (const auto& [place, text] : runner.scripts) {
        // Built afresh for each script, since the blocks lent to it differ: they are those of all
        // the runner's scripts but itself. With scripts A, B and C, B is checked with the blocks
        // of A and C.
        ScriptVocabulary vocabulary{*runner.commands, knows, {}};
        for (const auto& [otherPlace, other] : runner.scripts) {
            // Compares addresses, not texts, so two fields with the same wording still lend each
            // other their blocks.
            if (other != text) vocabulary.blocks.merge(blocksDefinedIn(parsed(runner, *other)));
        }
        for (const std::string& problem : checkScript(parsed(runner, *text), vocabulary))
            content.report(place, problem);
    }
}

/// Whether the script runs `first` for the quest, and `then` somewhere after it.
bool runsInOrder(const std::string& text, std::string_view first, const std::string& questId, std::string_view then) {
    const Script script = parseScript(text);
    // The test for no parameters must come before params[0] is read. A call that names another
    // quest does not count.
    const auto call = std::ranges::find_if(script, [&](const ScriptLine& line) {
        return line.command == first && !line.params.empty() && line.params[0].toText() == questId;
    });
    // The search begins at the call found, so a refresh before the accept does not count. The
    // first match is enough: whatever follows a later match follows the first as well.
    return call != script.end() &&
           std::any_of(call, script.end(), [&](const ScriptLine& line) { return line.command == then; });
}

void checkQuests(Content& content, const GameData& data, const NameCheck& knows) {
    const std::string file = "dat/quest.jsn";
    for (const QuestRecord& quest : data.questData) {
        if (!runsInOrder(quest.accept_script, "accept", quest.id, "refresh")) {
            content.report({file, quest.id, "accept_script"}, "must accept the quest, then refresh");
        }
        if (!runsInOrder(quest.complete_script, "finish", quest.id, "refresh")) {
            content.report({file, quest.id, "complete_script"}, "must finish the quest, then refresh");
        }
        const auto isItem = [&knows](std::string_view key) { return knows(Arg::Item, key); };
        for (const std::string& problem : checkQuestCondition(quest, isItem)) {
            content.report({file, quest.id, "condition"}, problem);
        }
    }
}

void checkScripts(Content& content) {
    // The runners and the name check point into the data, the texts and the command lists, so all
    // of these stay alive here until the last check is done.
    const GameData data = loadEachRecord(content);
    const Value texts = content.read("lang/lang_default.jsn");
    const NameCheck knows = knownNames(data, texts);

    // Each side gets the built-in commands and its own in a separate list, so that NPC scripts are
    // not held to the battlefield's commands, nor the other way round.
    CommandSignatures npcCommands = ScriptRunner::builtInSignatures();
    std::ranges::copy(signaturesOf(Npc::commands()), std::back_inserter(npcCommands));
    CommandSignatures battleCommands = ScriptRunner::builtInSignatures();
    std::ranges::copy(battleCommandSignatures(), std::back_inserter(battleCommands));

    for (const Runner& runner : npcRunners(data, npcCommands)) check(content, runner, knows);
    for (const Runner& runner : battleRunners(data, battleCommands)) check(content, runner, knows);
    checkQuests(content, data, knows);
}

const ContentCheck CHECK = checkScripts;

}  // namespace
}  // namespace gm
