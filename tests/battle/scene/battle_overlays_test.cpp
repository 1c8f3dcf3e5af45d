/*
 * Opens the battle's overlays over an empty scene, taps their buttons and checks what they show,
 * whom they tell and where they lead. The fixture's constructor registers the overlays and the
 * scenes behind them, which has to happen before open() is called. The bag and the endless choice
 * report through a callback in their parameters, which the tests let write into a local list. The
 * results of a battle take the next scene in their parameters and follow it once the close button,
 * disabled at first, has been tapped.
 */
#include "battle/scene/battle_overlays.h"

#include <algorithm>

#include "common/mgr_lang.h"
#include "drive/node_query.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "platform/scenes.h"
#include "support/game_test.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// A scene with nothing in it: enough for navigation to arrive at and for a test to see that it
// did.
class Blank : public Scene {
public:
    void create() override {}
};

class BattleOverlaysTest : public GameTest {
protected:
    BattleOverlaysTest() {
        emptyScene();
        const std::vector<std::string> known = app().scenes.names();
        // Registers the overlays if the program has not done so yet. One name stands for the whole
        // set in this check.
        if (std::ranges::count(known, "pop_battle_end") == 0) registerBattleOverlays(app());
        // Where a result leads; the real ones have scenes of their own to stand on.
        for (const char* scene : {"scn_ending", "scn_tavern", "scn_map"}) {
            app().scenes.add(scene, [](const std::any&) { return std::make_unique<Blank>(); });
        }
    }

    void open(const std::string& overlay, std::any params) {
        openOverlay(app(), overlay, std::move(params));
        untilOverlay(overlay);
    }

    // A node without text adds an empty string, so the list keeps one entry for each node found,
    // in the order found.
    std::vector<std::string> texts(std::string_view path) {
        std::vector<std::string> found;
        for (const NodePtr& node : findAll(path)) found.push_back(textOf(node).value_or(""));
        return found;
    }

    std::string lang(const std::string& key, const List& values = {}) { return app().mgr_lang.getString(key, values); }

    /// Hires a hero of that career and level into the squad.
    RoleData recruit(std::string_view career, int level, double exp) {
        GameManager& game = app().mgr_game;
        RoleData hero = game.careerData.at(career);
        hero.career = hero.id;
        hero.level = level;
        hero.exp = exp;
        // The level doubles as the name's numbers, so heroes of different levels can be told apart
        // by name. The victory test relies on that.
        hero.name = NameRecord{"m", level, level};
        const int sid = game.addToTeam(hero);
        // The hero is added to those already in the squad, so calls in a row build it up in order.
        std::vector<int> squad = game.squadSids();
        squad.push_back(sid);
        game.setSquad(squad);
        // Read back from the game because the caller needs the serial that addToTeam gave; the
        // local hero was passed in without it.
        return *game.getRole(sid);
    }
};

TEST_F(BattleOverlaysTest, BagListsWhatCanBeUsedAndUsesOneItemAnOpening) {
    GameManager& game = app().mgr_game;
    game.addToInventory(ItemKey("potion_1"), 3, true);
    // The sword is there to be left out: the bag lists what can be used in battle.
    game.addToInventory(ItemKey("sword_1"), 1, true);
    game.addToInventory(ItemKey("antidote"), 1, true);
    std::vector<std::string> used;
    open("pop_battle_bag", BattleBagParams{[&](const std::string& id) { used.push_back(id); }});
    step(2);
    // An amount is shown from two upwards, so the three potions get x3 and the single antidote
    // gets no number.
    EXPECT_THAT(texts("lblText"), ElementsAre(game.getItemName("potion_1") + " x3", game.getItemName("antidote")));

    tap("btnUse");
    EXPECT_THAT(used, ElementsAre("potion_1")) << "the cast begins while the bag fades";
    // The bag is still fading here, and a second tap in that time must not use a second item.
    EXPECT_FALSE(canTap("btnUse:2"));
    untilOverlay("");
    EXPECT_THAT(used, ElementsAre("potion_1"));
    EXPECT_EQ(game.getItemAmount("potion_1"), 3) << "the skill takes the item, not the bag";

    open("pop_battle_bag", BattleBagParams{[&](const std::string& id) { used.push_back(id); }});
    tap("btnClose");
    untilOverlay("");
    EXPECT_THAT(used, ElementsAre("potion_1")) << "Close uses nothing";
}

TEST_F(BattleOverlaysTest, EndlessChoiceOffersThreeAndTheEndAndHandsOverTheOneTaken) {
    // Five choices for three buttons, so the overlay has to pick. One of them is a buff, whose
    // caption is made in another way.
    const std::vector<EndlessChoice> wave = {
        {"healAll", 1}, {"createHeart", 1}, {"getBuff", "might"}, {"stunOneEnemy", 1}, {"rescue", 1}};
    std::vector<std::string> captions;
    for (const EndlessChoice& choice : wave) {
        // The buff's own caption goes into the sentence as a value. The captions stay in the order
        // of the wave, so an index in one list serves for the other.
        captions.push_back(choice.name == "getBuff" ? lang("endless.getBuff.caption", {lang("buff.might.caption")})
                                                    : lang("endless." + choice.name + ".caption"));
    }
    std::vector<std::string> chosen;
    open("pop_endless_selection",
         EndlessSelectionParams{wave, [&](const EndlessChoice& choice) { chosen.push_back(choice.name); }});
    std::vector<std::string> offered;
    for (int button = 1; button <= 3; ++button) {
        offered.push_back(text("btnS" + std::to_string(button) + "/lblCaption"));
        // Exactly one match shows that the caption belongs to the wave and to a single choice in
        // it.
        EXPECT_TRUE(std::ranges::count(captions, offered.back()) == 1) << offered.back();
    }
    std::ranges::sort(offered);
    // Sorting puts equal captions side by side, so adjacent_find reaches the end just when all
    // three differ.
    EXPECT_EQ(std::ranges::adjacent_find(offered), offered.end()) << "three different ones";
    EXPECT_EQ(text("btnS4/lblCaption"), lang("endless.end.caption"));

    // Read before the tap, because the overlay is gone by the time the choice is checked.
    const std::string second = text("btnS2/lblCaption");
    tap("btnS2");
    untilOverlay("");
    ASSERT_EQ(chosen.size(), 1u);
    const auto taken = std::ranges::find(captions, second);
    EXPECT_EQ(chosen[0], wave[taken - captions.begin()].name);
}

TEST_F(BattleOverlaysTest, EndlessChoiceThatAnotherOverlayReplacesHandsOverNothingAndLetsGoOfItsCallback) {
    // Counts the callback's owners: the lambda holds a copy of this pointer, so the count can fall
    // back to 1 once every copy of the lambda is destroyed.
    auto held = std::make_shared<int>(0);
    std::vector<std::string> chosen;
    open("pop_endless_selection",
         EndlessSelectionParams{{{"healAll", 1}, {"rescue", 1}},
                                [&chosen, held](const EndlessChoice& choice) { chosen.push_back(choice.name); }});
    EXPECT_FALSE(isShown("btnS3")) << "a short list shows what it has";
    open("pop_battle_bag", BattleBagParams{});
    step(2);
    EXPECT_THAT(chosen, IsEmpty());
    EXPECT_EQ(held.use_count(), 1) << "a scene waiting for the choice learns that none comes";
}

TEST_F(BattleOverlaysTest, DefeatLeadsOnAfterASecond) {
    open("pop_failed", BattleEndParams{.style = "failed", .nextScene = "scn_tavern"});
    EXPECT_FALSE(isEnabled("btnClose"));
    EXPECT_FALSE(isShown("role1"));
    // 1100 ms is a little over the second for which the button stays disabled.
    wait(1100);
    EXPECT_TRUE(isEnabled("btnClose"));
    tap("btnClose");
    untilScene("scn_tavern");
    EXPECT_EQ(app().mgr_game.getInt("next_encounter_rate"), 0);
}

TEST_F(BattleOverlaysTest, EndFlagLeadsEveryResultToTheEndingOnce) {
    app().mgr_game.isEnd = true;
    // The parameters name the map, yet the ending must come: the flag goes before nextScene.
    open("pop_win", BattleEndParams{.style = "win", .nextScene = "scn_map"});
    wait(1100);
    tap("btnClose");
    untilScene("scn_ending");
    // The flag is used up, so that a later result follows its own next scene.
    EXPECT_FALSE(app().mgr_game.isEnd);
}

TEST_F(BattleOverlaysTest, VictoryFillsEachSurvivorsBarThroughItsLevelUps) {
    const RoleData novice = recruit("c_knight", 1, 200);
    const RoleData veteran = recruit("c_mage", MAX_LEVEL, 0);
    // The cleric is in the squad but gets no entry in upgradeInfo, which is how the overlay learns
    // of the fallen.
    recruit("c_cleric", 4, 10);
    BattleEndParams params{.style = "win", .award = AwardTable{{"potion_1", 2}, {"coin", 40}}};
    // 200 + 300 passes the 220 of level 1 and the 268 of level 2, and leaves 12.
    params.upgradeInfo["role_" + std::to_string(*novice.sid)] = {*novice.sid, 300, 200, 1, 1};
    params.upgradeInfo["role_" + std::to_string(*veteran.sid)] = {*veteran.sid, 0, 0, MAX_LEVEL, MAX_LEVEL};
    open("pop_win", params);
    EXPECT_FALSE(isEnabled("btnClose"));
    wait(1100);

    // Coins are listed first, although the table above names them second.
    EXPECT_THAT(texts("lblItemName"), ElementsAre(lang("item.coin.name"), app().mgr_game.getItemName("potion_1")));
    const std::string noviceName = app().mgr_game.getNameString(*novice.name);
    const std::string veteranName = app().mgr_game.getNameString(*veteran.name);
    EXPECT_THAT(texts("lblName"), UnorderedElementsAre(noviceName, veteranName)) << "the fallen have no slot";
    int shown = 0;
    // The slots are searched by name, since the test does not fix which hero stands in which slot.
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string role = "role" + std::to_string(slot);
        if (!isShown(role)) continue;
        ++shown;
        if (text(role + "/lblName") == noviceName) {
            // The entry gave level 1 twice, so the overlay has to work out the two level-ups from
            // the experience: 500 - 220 = 280, and 280 - 268 = 12 at level 3.
            EXPECT_EQ(text(role + "/lblLevel"), lang("ui_result_hero.root.lblLevel", {3}));
            EXPECT_TRUE(isShown(role + "/lblLevelUp"));
            EXPECT_EQ(text(role + "/pbExp/lblCaption"), fmt::format("12/{}", upgradeExp(3)));
        } else {
            EXPECT_EQ(text(role + "/lblLevel"), lang("ui_result_hero.root.lblLevel", {MAX_LEVEL}));
            EXPECT_FALSE(isShown(role + "/pbExp")) << "the top level has no bar";
            EXPECT_FALSE(isShown(role + "/lblLevelUp"));
        }
    }
    EXPECT_EQ(shown, 2) << "the fallen's slot is hidden, wherever the squad's order put it";
    EXPECT_TRUE(isEnabled("btnClose"));
}

}  // namespace
}  // namespace gm
