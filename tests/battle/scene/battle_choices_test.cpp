// The player's choices that the flow waits on: the endless wave's choice and the auto-battle switch.
#include "common/mgr_lang.h"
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
        // A width of 0 means that the caller gave no field. A field that was given keeps its id
        // and size, and the rat joins it either way.
        if (params.bfd.w == 0) params.bfd = plainField(6, 6);
        addEnemy(params.bfd, "m_rat", {6, 1});
        open(std::move(params));
    }
    /// Runs the script; its last line marks that it got past the pause.
    void runPastChoice(const std::string& wave) {
        // The script sets the variable to 0 before the choice and to 1 after the pause, so a 1
        // shows that something released the pause.
        scene().script().run("set:after,0<br>showEndlessSelection:" + wave + "<br>pause<br>set:after,1");
    }
    // The number is optional, and an empty one does not equal 1.0, so an unset variable reads as
    // not past the choice.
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
    // Any endless battle will do, so the first one is taken; the id is what lets
    // showEndlessSelection find a wave with choices.
    params.bfd.id = app().mgr_game.endlessData.begin()->first;
    openDuel(std::move(params));
    const UnitPtr hero = untilHeroChooses();
    // At 1 hit point, healing by a choice applied by mistake would show in the last checks.
    hero->setHP(1);
    runPastChoice("1");
    untilOverlay("pop_endless_selection");
    // Time passes with the choice open to show that the script really waits, and is not merely
    // slow to go on.
    wait(500);
    EXPECT_FALSE(isPastChoice());
    openOverlay(app(), "pop_role_info", RoleInfoParams{hero->roleData});
    untilOverlay("pop_role_info");
    until("the script past its pause", [&] { return isPastChoice(); });
    EXPECT_EQ(hero->hp(), 1);
    EXPECT_TRUE(field().gearList.empty());
}

TEST_F(BattleChoicesTest, TheWaveKeepsTheOrderItsChoicesWereShuffledInto) {
    BattleSceneParams params{.bfd = plainField(6, 6)};
    params.bfd.id = app().mgr_game.endlessData.begin()->first;
    openDuel(std::move(params));
    untilHeroChooses();
    // A pointer to the game's own wave and not a copy, so the loop at the end reads the list in
    // its shuffled order.
    const EndlessWave* wave = app().mgr_game.findEndlessWave(field().bfd.id, 1);
    ASSERT_TRUE(wave);
    // The three buttons read entries 0 to 2 of the list.
    ASSERT_GE(wave->selection.size(), 3u);
    // The caption of getBuff has a place for the name of the buff; the other choices are looked up
    // without values.
    const auto caption = [&](const EndlessChoice& choice) {
        const List values = choice.name == "getBuff"
                                ? List{app().mgr_lang.getString("buff." + choice.value.toText() + ".caption")}
                                : List{};
        return app().mgr_lang.getString("endless." + choice.name + ".caption", values);
    };
    runPastChoice("1");
    untilOverlay("pop_endless_selection");
    // The buttons offer the head of the wave's own list as it stands after the shuffle, which the next showing
    // shuffles again.
    for (int button = 1; button <= 3; ++button) {
        EXPECT_EQ(text("btnS" + std::to_string(button) + "/lblCaption"), caption(wave->selection[button - 1]))
            << "button " << button;
    }
}

TEST_F(BattleChoicesTest, TheAutoSwitchServesOnlyAHeroThatWaitsForThePlayer) {
    const MapPoint point = app().mgr_game.mapData.at("pt4");
    ASSERT_TRUE(point.allow_auto);
    // A point won before offers auto battle, which is what brings up the question answered with
    // btnCancel below.
    app().mgr_game.setFootmark("pt4", app().clock.epochSeconds());
    BattleSceneParams params{.bfd = plainField(6, 6), .pt = point};
    params.bfd.id = "pt4";
    openDuel(std::move(params));
    // Declining leaves the switch off, so the hero stops and waits for the player.
    tap("btnCancel");
    const UnitPtr hero = untilHeroChooses();
    EXPECT_FALSE(app().cst.AUTO);
    EXPECT_FALSE(isShown("btnAutoOff"));
    tap("btnAuto");
    EXPECT_TRUE(app().cst.AUTO);
    // The switch must reach both the global flag and the hero that is already waiting, and
    // switching off must take both back.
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
