// The player's choices that the flow waits on: the endless wave's choice and the auto-battle switch.
#include "game/script/mgr_script.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"
#include "scene_fixture.h"

namespace gm {
namespace {

class BattleChoicesTest : public SceneTest {
protected:
    void openDuel(BattleSceneParams params = {}) {
        hireSquad(*this, {"c_ranger"}, 5);
        if (params.bfd.w == 0) params.bfd = plainField(6, 6);
        addEnemy(params.bfd, "m_rat", {6, 1});
        open(std::move(params));
    }
    /// Runs the script; its last line marks that it got past the pause.
    void runPastChoice(const std::string& wave) {
        scene().script().run("set:after,0<br>showEndlessSelection:" + wave + "<br>pause<br>set:after,1");
    }
    bool isPastChoice() { return scene().script().get("after").value.toNumber() == 1.0; }
};

TEST_F(BattleChoicesTest, AWaveWithoutAChoiceLetsTheScriptGoOn) {
    openDuel();
    untilHeroChooses();
    runPastChoice("1");
    until("the script past its pause", [&] { return isPastChoice(); });
    EXPECT_EQ(app().scenes.overlayName(), "");
}

TEST_F(BattleChoicesTest, AChoiceThatAnotherOverlayReplacesLetsTheScriptGoOnAndAppliesNothing) {
    BattleSceneParams params{.bfd = plainField(6, 6)};
    params.bfd.id = app().mgr_game.endlessData.begin()->first;
    openDuel(std::move(params));
    const UnitPtr hero = untilHeroChooses();
    hero->setHP(1);
    runPastChoice("1");
    untilOverlay("pop_endless_selection");
    wait(500);
    EXPECT_FALSE(isPastChoice());
    openOverlay(app(), "pop_role_info", RoleInfoParams{hero->roleData});
    untilOverlay("pop_role_info");
    until("the script past its pause", [&] { return isPastChoice(); });
    EXPECT_EQ(hero->hp(), 1);
    EXPECT_TRUE(field().gearList.empty());
}

TEST_F(BattleChoicesTest, TheAutoSwitchServesOnlyAHeroThatWaitsForThePlayer) {
    const MapPoint point = app().mgr_game.mapData.at("pt4");
    ASSERT_TRUE(point.allow_auto);
    app().mgr_game.setFootmark("pt4", app().clock.epochSeconds());
    BattleSceneParams params{.bfd = plainField(6, 6), .pt = point};
    params.bfd.id = "pt4";
    openDuel(std::move(params));
    tap("btnCancel");
    const UnitPtr hero = untilHeroChooses();
    EXPECT_FALSE(app().cst.AUTO);
    EXPECT_FALSE(isShown("btnAutoOff"));
    tap("btnAuto");
    EXPECT_TRUE(app().cst.AUTO);
    EXPECT_TRUE(hero->isAuto);
    EXPECT_TRUE(isShown("btnAutoOff"));
    tap("btnAutoOff");
    EXPECT_FALSE(app().cst.AUTO);
    EXPECT_FALSE(hero->isAuto);
    EXPECT_TRUE(isShown("btnAuto"));
}

TEST_F(BattleChoicesTest, WithoutTheOfferTheAutoButtonsStayHidden) {
    openDuel();
    untilHeroChooses();
    EXPECT_FALSE(isShown("btnAuto"));
    EXPECT_FALSE(isShown("btnAutoOff"));
}

}  // namespace
}  // namespace gm
