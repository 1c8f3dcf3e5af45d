/*
 * Builds the records of people and quests from rows of fields. Scripts and conditions are carried
 * as plain text and nothing is run here; lists of names and amounts go through the shared field
 * readers.
 */
#include "game/data/story_records.h"

namespace gm {
namespace {

constexpr std::string_view NUMBER_COUNTER = "number";

/// "kills:number|word:string": a number counter starts at 0, any other at "".
Record readCounters(const Fields& fields) {
    Record counters;
    for (const auto& [name, kind] : readNameMap(fields, "save_data")) {
        // The kind must match exactly: "Number" with a capital would start at "" like any other
        // word.
        counters.set(name, kind == NUMBER_COUNTER ? Value(0) : Value(""));
    }
    return counters;
}

}  // namespace

NpcRecord NpcRecord::parse(std::string id, const Fields& fields) {
    return {.id = std::move(id),
            .model = readNameMap(fields, "model"),
            .sprite_idle = fields.text("sprite_idle", ""),
            .appear_quest = readAmounts(fields, "appear_quest"),
            .disappear_quest = readAmounts(fields, "disappear_quest"),
            .init_script = fields.text("init_script", ""),
            .trigger_script = fields.text("trigger_script", "")};
}

QuestRecord QuestRecord::parse(std::string id, const Fields& fields) {
    QuestRecord quest{.id = std::move(id), .npc = fields.text("npc", ""), .end_npc = fields.text("end_npc", "")};
    // Left unset when the row lacks the field, because an unset value and "" mean different things
    // for a quest.
    if (fields.has("pre_quest")) quest.pre_quest = fields.text("pre_quest");
    quest.save_data = readCounters(fields);
    quest.condition = fields.text("condition", "");
    quest.init_script = fields.text("init_script", "");
    quest.accept_script = fields.text("accept_script", "");
    quest.uncomplete_script = fields.text("uncomplete_script", "");
    quest.complete_script = fields.text("complete_script", "");
    return quest;
}

}  // namespace gm
