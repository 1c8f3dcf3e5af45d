/*
 * Fills a GameData with one NPC, quest, map point and buff, runs checkTableScripts over it and
 * compares the problems in order. Which blocks and commands a script may use depends on where it
 * runs, so the same name can be fine in one table and a problem in another.
 */
#include "game/script/table_scripts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/data/game_data.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;

auto problemAt(std::string_view file, std::string_view record, std::string_view field, std::string_view text) {
    return AllOf(Field(&ScriptProblem::file, file), Field(&ScriptProblem::record, record),
                 Field(&ScriptProblem::field, field), Field(&ScriptProblem::text, HasSubstr(text)));
}

TEST(TableScripts, ChecksEachScriptAgainstItsRunner) {
    GameData data;
    data.npcData.add({.id = "t_a", .init_script = "anchor:greet<br>anchor_end", .trigger_script = "goto:greet"});
    // greet is found in the NPC's init_script and remind in the quest's own, so the accept and
    // uncomplete scripts raise nothing.
    data.questData.add({.id = "t_q",
                        .npc = "t_a",
                        .end_npc = "t_b",
                        .condition = "got:herbs,1",
                        .init_script = "anchor:remind<br>anchor_end",
                        .accept_script = "goto:greet<br>accept:t_q",
                        .uncomplete_script = "goto:remind",
                        .complete_script = "goto:nowhere<br>canAddChest:a,b"});
    MapPoint point;
    point.id = "pt";
    point.before_init_script = "anchor:chest\r\naddAward:herb\nanchor_end";
    // A field script splits at #, so award gets coin and 5 apart and coin is left without an
    // amount. chest is found in before_init_script.
    point.init_script = "canAddChest:chest,chest<br>award:coin#5<br>talk:hello";
    data.mapData.add(point);
    // A buff does not see the blocks of a map point, so chest is unknown here.
    data.buffData.add({.id = "b", .begin_script = "goto:chest<br>addBuff:b"});

    // Names of other kinds all pass, which leaves items as the only lookup that can fail.
    const auto knows = [](Arg kind, std::string_view name) { return kind != Arg::Item || name == "herb"; };
    EXPECT_THAT(checkTableScripts(data, knows),
                ElementsAre(problemAt("dat/quest.jsn", "t_q", "complete_script", "block \"nowhere\""),
                            problemAt("dat/quest.jsn", "t_q", "complete_script", "\"canAddChest\": there is no such"),
                            problemAt("dat/quest.jsn", "t_q", "condition", "\"herbs\", which is no item"),
                            problemAt("dat/map.jsn", "pt", "init_script", "has no amount"),
                            problemAt("dat/map.jsn", "pt", "init_script", "\"talk\": there is no such command"),
                            problemAt("dat/buff.jsn", "b", "begin_script", "block \"chest\"")));
}

}  // namespace
}  // namespace gm
