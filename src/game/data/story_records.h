// The people of the story and what they ask for.
#pragma once

#include "game/data/field_forms.h"

namespace gm {

struct NpcRecord {
    std::string id;
    NameMap model;
    std::string sprite_idle;
    Amounts appear_quest, disappear_quest;  ///< Quest id to a QuestState.
    std::string init_script, trigger_script;

    static NpcRecord parse(std::string id, const Fields& fields);
};

struct QuestRecord {
    std::string id;
    std::string npc, end_npc;
    std::optional<std::string> pre_quest;  ///< "" for none. A quest without the field is never offered.
    Record save_data;                      ///< The counters, as they start: 0 or "".
    std::string condition;
    std::string init_script, accept_script, uncomplete_script, complete_script;

    static QuestRecord parse(std::string id, const Fields& fields);
};

}  // namespace gm
