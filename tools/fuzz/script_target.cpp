// Story scripts as the script and quest readers take them: the text of a script, read as the runners and the battle
// read it and checked as the content check does; or a record of quests and people, read as "dat/quest.jsn" and
// "dat/npc.jsn" are, and the scripts and conditions that they hold.
#include "base/error.h"
#include "base/json.h"
#include "fuzz_world.h"
#include "game/quest/mgr_quest.h"
#include "game/quest/npc.h"
#include "game/script/mgr_script.h"
#include "game/script/script_check.h"

namespace gm {
namespace {

// One world, built on the first input and constant after that, serves the whole run. Input that
// decodes to a JSON record goes to readRecords, which reads each entry as a quest and again as a
// person; other input goes to checkText as a single script. Both paths meet in checkText, which
// parses the text and checks it against the world's command lists and names.
struct ScriptWorld : FuzzWorld {
    ScriptWorld() {
        std::ranges::copy(signaturesOf(Npc::commands()), std::back_inserter(npcCommands));
        std::ranges::copy(battleCommandSignatures(), std::back_inserter(battleCommands));
    }

    // A kind without a table here passes any name. An item counts by its base id, and a career may
    // carry a leading star: "*c_mage" is looked up as "c_mage".
    bool knows(Arg kind, std::string_view name) const {
        switch (kind) {
            case Arg::Item: return data.itemsData.contains(ItemKey(std::string(name)).baseId());
            case Arg::Quest: return data.questData.contains(name);
            case Arg::Npc: return data.npcData.contains(name);
            case Arg::MapPoint: return data.mapData.contains(name);
            case Arg::Career: return data.careerData.contains(name.starts_with('*') ? name.substr(1) : name);
            default: return true;
        }
    }

    CommandSignatures npcCommands = ScriptRunner::builtInSignatures();
    CommandSignatures battleCommands = ScriptRunner::builtInSignatures();
};

void checkText(const ScriptWorld& world, std::string_view text) {
    const NameCheck knows = [&world](Arg kind, std::string_view name) { return world.knows(kind, name); };
    // An Error from parsing or checking is not caught here. readRecords catches it for its
    // entries, but on the plain text path it leaves the fuzz target and ends the run as a finding.
    for (const Script& script : {parseScript(text), parseFieldScript(text)}) {
        const BlockNames blocks = blocksDefinedIn(script);
        (void)checkScript(script, {world.npcCommands, knows, blocks});
        (void)checkScript(script, {world.battleCommands, knows, {}});
    }
    try {
        (void)parseAward(text);
    } catch (const Error&) {
    }
}

void readRecords(const ScriptWorld& world, const Value& records) {
    for (const auto& [id, record] : records.asRecord()) {
        try {
            const QuestRecord quest = QuestRecord::parse(id, Fields(record, "dat/quest.jsn: " + id));
            (void)checkQuestCondition(quest, [&world](std::string_view key) { return world.knows(Arg::Item, key); });
            for (const std::string* text : {&quest.init_script, &quest.accept_script, &quest.uncomplete_script,
                                            &quest.complete_script, &quest.condition}) {
                checkText(world, *text);
            }
        } catch (const Error&) {
        }
        // A separate try, so that an entry refused as a quest is still read as a person.
        try {
            const NpcRecord npc = NpcRecord::parse(id, Fields(record, "dat/npc.jsn: " + id));
            checkText(world, npc.init_script);
            checkText(world, npc.trigger_script);
        } catch (const Error&) {
        }
    }
}

}  // namespace

void fuzzScript(std::string_view input) {
    static const ScriptWorld world;
    Value records;
    // Text that is not JSON leaves the value empty, so it falls through to the script path, as a
    // JSON list or number does.
    try {
        records = decodeJson(input);
    } catch (const Error&) {
    }
    if (records.isRecord()) return readRecords(world, records);
    checkText(world, input);
}

}  // namespace gm
