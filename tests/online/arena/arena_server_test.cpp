// Two players and the real game server, by touch: A sets a defence; B challenges it, quits in the middle of the fight,
// resumes it after a restart and finishes it; the scores move on both sides.
#include <fmt/format.h>

#include "battle/scene/scn_battle.h"
#include "battle/unit/obj_role.h"
#include "common/ui/mgr_msgbox.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "support/game_server.h"
#include "support/game_test.h"

namespace gm {
namespace {

constexpr std::array<std::string_view, 5> CAREERS = {"c_knight", "c_ranger", "c_mage", "c_cleric", "c_rogue"};

/// Everything that the server was asked has been answered, and the screen has done with the answers.
void settle(Driver& player) {
    player.untilRepliesArrive();
    player.wait(400);
    player.untilRepliesArrive();
}

/// A player with a name and five heroes.
void prepare(Driver& player, std::string_view name) {
    GameManager& game = player.app().mgr_game;
    game.set("android_gc_name", name);
    for (std::string_view career : CAREERS) {
        game.clearRecruitList();
        game.genRecruitList(std::string(career));
        RoleData hero = game.recruitList().front();
        game.clearRecruitList();
        hero.level = 3;
        game.addToTeam(std::move(hero));
    }
    game.save();
}

void enterArena(Driver& player) {
    gotoScene(player.app(), "scn_arena");
    player.untilScene("scn_arena");
    settle(player);
}

std::string boxText(Driver& player) {
    const auto top = player.app().mgr_msgbox.top();
    return top && top->isOpen() ? top->tui().label("lblMsg").getText() : "";
}

/// Reads the server's messages and lets them go.
void dismissMessages(Driver& player) {
    while (!boxText(player).empty()) {
        player.tap("btnOk");
        player.wait(400);
    }
}

/// The whole team as the defence, by touch.
void defend(Driver& player) {
    enterArena(player);
    dismissMessages(player);
    player.tap("btnSetDef");
    for (int slot = 1; slot <= 5; ++slot) player.tap(fmt::format("layerHero{}/btnSelect", slot));
    player.tap("btnConfirm");
    settle(player);
    dismissMessages(player);
}

class ArenaServerTest : public WithGameServer, public GameTest {
protected:
    ArenaServerTest() : GameTest(LaunchOptions{.server = server.url()}), b(LaunchOptions{.server = server.url()}) {
        prepare(*this, "Ada");
        prepare(b, "Bram");
    }

    Driver& a() { return *this; }
    /// The row of the opponent list that names that player, from 1; 0 when none does.
    int rowOf(Driver& player, std::string_view name) {
        const std::vector<NodePtr> names = player.findAll("layerList/lblName");
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (dynamic_cast<const TuiLabel&>(*names[i]).getText() == name) return static_cast<int>(i) + 1;
        }
        return 0;
    }

    Driver b;
};

TEST_F(ArenaServerTest, AChallengeLeftInTheMiddleIsResumedAfterARestartAndItsOutcomeMovesBothScores) {
    defend(a());
    ASSERT_TRUE(a().isEnabled("btnFindBattle")) << "A's defence is stored";
    const std::string aScore = a().text("lblScore");
    defend(b);
    const std::string bScore = b.text("lblScore");

    b.tap("btnFindBattle");
    b.untilOverlay("pop_arena_list");
    settle(b);
    const int row = rowOf(b, "Ada");
    ASSERT_GT(row, 0) << "A is among the opponents";
    b.tap(fmt::format("layerList/btnChallenge:{}", row));
    settle(b);
    for (int slot = 1; slot <= 3; ++slot) b.tap(fmt::format("layerHero{}/btnSelect", slot));
    b.tap("btnConfirm");
    b.untilScene("scn_battle");
    b.wait(3000);
    const std::vector<int> attackers = b.app().mgr_game.squadSids();
    ASSERT_EQ(attackers.size(), 3u);

    // B leaves in the middle of the fight, and comes back to the arena.
    b.restart();
    enterArena(b);
    ASSERT_NE(boxText(b), "") << "the open fight is offered";
    b.tap("btnOk");
    b.untilScene("scn_battle");
    b.wait(1000);
    BattleScene* battle = dynamic_cast<BattleScene*>(b.app().scenes.currentScene());
    ASSERT_TRUE(battle);
    int players = 0, enemies = 0;
    for (const UnitPtr& unit : battle->field().roles) (unit->style == Side::Player ? players : enemies) += 1;
    EXPECT_EQ(players, 3) << "each attacker once";
    EXPECT_EQ(enemies, 5) << "A's defence";

    b.tap("btnSurrender");
    b.tap("btnOk");
    b.untilOverlay("pop_battle_end");
    settle(b);
    EXPECT_NE(boxText(b), "") << "the server's word on the outcome";
    dismissMessages(b);
    b.tap("btnClose");
    b.untilScene("scn_arena");
    settle(b);
    dismissMessages(b);
    EXPECT_EQ(b.text("lblScore"), std::to_string(std::stoi(bScore) - 10));

    enterArena(a());
    EXPECT_EQ(a().text("lblScore"), std::to_string(std::stoi(aScore) + 10));
    EXPECT_EQ(a().text("layerRecord/lblPlayers"), "Bram VS Ada");
    EXPECT_TRUE(a().isShown("layerRecord/sprDef"));
    EXPECT_TRUE(a().isShown("layerRecord/sprWin"));

    // In the ranking, A now stands above B, where both started level.
    a().tap("btnLeaderboard");
    a().untilScene("scn_arena_leaderboard");
    settle(a());
    std::vector<std::string> ranked;
    for (const NodePtr& name : a().findAll("lblGCName"))
        ranked.push_back(dynamic_cast<const TuiLabel&>(*name).getText());
    const auto place = [&](std::string_view name) { return std::ranges::find(ranked, name) - ranked.begin(); };
    EXPECT_LT(place("Ada"), place("Bram"));
    EXPECT_LT(place("Bram"), std::ssize(ranked));
}

}  // namespace
}  // namespace gm
