// The report of a won event battle: one "mark" with the event's id, sent before anything is booked, and never shown.
#include "common/mgr_plugin.h"
#include "scene_fixture.h"
#include "support/loopback_server.h"

namespace gm {
namespace {

class EventReportTest : public WithLoopbackServer, public SceneTest {
protected:
    EventReportTest() : SceneTest({.server = server.url}) {}

    void fight(const Value& eventId, bool isWin) {
        GameManager& game = app().mgr_game;
        RoleData hero = game.careerData.at("c_ranger");
        hero.career = hero.id;
        hero.name = NameRecord{"f", 1, 1};
        game.setSquad({game.addToTeam(std::move(hero))});
        BattleSceneParams params{.bfd = plainField(8, 8), .event_id = eventId};
        addEnemy(params.bfd, "m_rat", {8, 1});
        open(std::move(params));
        untilState(S_ROLE_ACTION_PROGRESS);
        scene().finishBattle(isWin);
        untilOverlay("pop_battle_end");
        untilRepliesArrive();
        wait(100);
    }
    /// The parameters of each report so far, decoded.
    std::vector<std::map<std::string, std::string>> reports() {
        std::vector<std::map<std::string, std::string>> sent;
        const std::vector<std::string> paths = server.paths();
        for (std::size_t at = 0; at < paths.size(); ++at) {
            if (paths[at] != "/event_op") continue;
            httplib::Params params;
            httplib::detail::parse_query_text(server.bodies()[at], params);
            sent.emplace_back(params.begin(), params.end());
        }
        return sent;
    }
};

TEST_F(EventReportTest, AWonEventBattleIsMarkedWithItsIdAsItCame) {
    const std::string player = app().mgr_plugin.getGCPlayerID();
    // The server's failure is not the player's concern.
    server.answer("/event_op", {.status = 500, .body = "<html>busy</html>"});
    for (const auto& [id, sent] :
         std::vector<std::pair<Value, std::string>>{{Value(12), "12"}, {Value("a b"), "a b"}}) {
        fight(id, true);
        EXPECT_EQ(reports().back(), (std::map<std::string, std::string>{
                                        {"op", "mark"}, {"event_id", sent}, {"gc_id", player}, {"admin_key", ""}}));
        EXPECT_EQ(app().mgr_game.battlesWon(), id.isNumber() ? 1 : 2);
        EXPECT_FALSE(isShown("pop_msgbox")) << "nothing is shown";
    }
    // A lost one, and a battle of no event, report nothing.
    fight(Value(13), false);
    fight(Value(), true);
    EXPECT_EQ(reports().size(), 2);
}

}  // namespace
}  // namespace gm
