// The arena's home against a scripted server: what each kind of answer shows, and the ways out of every failure.
#include "online/arena/arena_test.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ArenaHomeTest : public ArenaTest {};

TEST_F(ArenaHomeTest, ADefenceTeamEnablesEverythingAndAsksForAFightToResume) {
    const std::vector<int> sids = hireCompany();
    server.answer("/arena_info",
                  {200, infoReply(1, fmt::format(R"(, "team_info": {{"score": 1234, "team": {}}})", teamJson(sids)))});
    server.answer("/arena_op", {200, R"({"state": 0})"});
    enterArena();
    EXPECT_EQ(text("lblScore"), "1234");
    EXPECT_EQ(text("lblTitle"), "Season 3");
    EXPECT_TRUE(isEnabled("btnSetDef"));
    EXPECT_TRUE(isEnabled("btnFindBattle"));
    EXPECT_FALSE(isShown("layerLoading"));
    EXPECT_THAT(sentOps(), ElementsAre("restore"));
    EXPECT_EQ(text("layerP1/lblLevel"), "2");
    tree();
}

}  // namespace
}  // namespace gm
