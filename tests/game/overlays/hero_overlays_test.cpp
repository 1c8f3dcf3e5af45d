// The overlays as a player meets them: opened by name, pressed by touch.
#include "common/mgr_lang.h"
#include "common/ui/ui_label.h"
#include "game/ui/scene_params.h"
#include "overlay_test.h"
#include "platform/display/display.h"
#include "platform/scenes.h"

namespace gm {
namespace {

class HeroOverlaysTest : public OverlayTest {
protected:
    /// The saved state that the three overlays change.
    struct Party {
        // Kept as saved values rather than RoleData, so the comparison covers everything that
        // toValue writes for a hero.
        std::vector<Value> team;
        Value bag;
        int coins = 0;
        bool operator==(const Party&) const = default;
    };
    Party party() {
        Party now{.bag = game().get("bag"), .coins = game().getCoin()};
        for (const RoleData& hero : game().getSavedTeam()) now.team.push_back(hero.toValue());
        return now;
    }
    // The candidates cannot be hired until the spin is over, so a test that wants to hire has to
    // call this after choosing a career.
    void waitForTheSpin() { wait(1000); }
};

TEST_F(HeroOverlaysTest, AHeroHiredDressedAndLevelledByTouchIsStillSoAfterARestart) {
    open("pop_recruit");
    tap("layer_c_ranger/btnCareer");
    waitForTheSpin();
    // Taken from the label before the overlay closes, to prove that the hero hired is the one that
    // was shown.
    const std::string name = text("layerHero2/lblName");
    const int coins = game().getCoin();
    tap("layerHero2/btnSelect");
    untilOverlay("");
    ASSERT_EQ(game().getSavedTeam().size(), 1);
    const RoleData ranger = game().getSavedTeam().front();
    EXPECT_EQ(game().getRoleName(ranger), name);
    EXPECT_LT(game().getCoin(), coins);
    const int sid = *ranger.sid;

    give("bow_1");
    open("pop_role_equipment", RoleSidParams{sid});
    tap("layerEquipHand/btnEquipment");
    tap("listBag/btnEquip");
    wait(100);
    EXPECT_EQ(saved(sid).equipment["hand"], ItemKey("bow_1"));
    // The bow that the ranger came with returns to the bag, while bow_1 leaves it.
    EXPECT_EQ(held("worn_bow"), 1);
    EXPECT_EQ(held("bow_1"), 0);
    tap("btnClose");
    untilOverlay("");

    // Exactly the experience that level 1 asks for, which brings one point to spend.
    game().gainExperience(sid, upgradeExp(1));
    // A copy from before the point is spent, for comparing max_hp afterwards.
    const RoleData grown = saved(sid);
    ASSERT_EQ(grown.upgrade_point, 1);
    open("pop_upgrade", RoleSidParams{sid});
    tap("layerSection1/btnSelected");
    tap("btnConfirm");
    untilOverlay("");
    EXPECT_EQ(saved(sid).upgrade_point, 0);
    EXPECT_EQ(saved(sid).used_upgrade_point, 1);
    EXPECT_GT(saved(sid).stats["max_hp"], grown.stats["max_hp"]);

    // Taken after all three overlays have done their work. Comparing it after the restart shows
    // that hiring, dressing and levelling each reached the save.
    const Party before = party();
    restart();
    EXPECT_EQ(party(), before);
}

TEST_F(HeroOverlaysTest, CareersShowWhetherTheyAreOpen) {
    hire("c_knight");
    give("card_rogue");
    open("pop_recruit");
    struct Case {
        std::string tile;
        bool isChoosable, isLocked;
        std::string caption;
    };
    // A recruited career is neither choosable nor locked and shows a different caption. The rogue
    // is open because of the card given above; the shaman has no card and stays locked.
    const std::vector<Case> cases = {
        {"layer_c_knight", false, false, app().mgr_lang.getString("caption.recruited")},
        {"layer_c_mage", true, false, app().mgr_lang.getString("career.c_mage")},
        {"layer_c_rogue", true, false, app().mgr_lang.getString("career.c_rogue")},
        {"layer_c_shaman", false, true, app().mgr_lang.getString("career.c_shaman")},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(isShown(test.tile + "/btnCareer"), test.isChoosable) << test.tile;
        EXPECT_EQ(isShown(test.tile + "/sprLocked"), test.isLocked) << test.tile;
        EXPECT_EQ(text(test.tile + "/lblCaption"), test.caption) << test.tile;
    }
}

TEST_F(HeroOverlaysTest, HiringDuringTheSpinDoesNothing) {
    open("pop_recruit");
    tap("layer_c_mage/btnCareer");
    EXPECT_FALSE(isEnabled("btnRefresh"));
    // Pressed while the candidates still spin. The team is checked only after the wait, so a hire
    // that was merely delayed would be noticed as well.
    tap("layerHero1/btnSelect");
    waitForTheSpin();
    EXPECT_TRUE(game().getSavedTeam().empty());
    EXPECT_TRUE(isEnabled("btnRefresh"));
}

TEST_F(HeroOverlaysTest, TheBagListsWhatTheCareerMayWearInThatSlot) {
    const int sid = hire("c_ranger");
    for (const char* item : {"hood_1", "helm_1", "worn_leather", "boots_1"}) give(item);
    open("pop_role_equipment", RoleSidParams{sid});
    wait(100);
    // The hat slot is chosen on opening: the helm is not for rangers, and the hood asks for level 3.
    ASSERT_EQ(findAll("listBag/lblName").size(), 1);
    EXPECT_EQ(text("listBag/lblName"), game().getItemName(ItemKey("hood_1")));
    EXPECT_FALSE(isShown("listBag/btnEquip"));
    EXPECT_TRUE(isShown("listBag/lblLevelRequire"));

    // Choosing another slot has to rebuild the list, which now offers one item that can be put on.
    tap("layerEquipBody/btnEquipment");
    wait(100);
    EXPECT_EQ(findAll("listBag/btnEquip").size(), 1);
}

TEST_F(HeroOverlaysTest, TheEquipmentPortraitWearsItsHat) {
    const int sid = hire("c_knight");
    // Both conditions make the pictures comparable. Without a hat they would be the same anyway,
    // and a helmet_visible of the hero's own could outweigh the setting that is switched below.
    ASSERT_FALSE(saved(sid).equipment["hat"].empty());
    ASSERT_FALSE(game().get("team").asList().at(0).asRecord().contains("helmet_visible"));
    // Each call sets the option itself and writes its own file. That matters because both calls
    // are arguments of one comparison, and C++ does not fix which of them runs first.
    const auto portrait = [&](bool isHelmetShown, const std::string& file) {
        game().set("helmet_visible", isHelmetShown);
        open("pop_role_equipment", RoleSidParams{sid});
        wait(500);
        const Path picture = options().home / file;
        EXPECT_TRUE(app().display.capture(picture));
        // Closing the overlay lets the second picture start from a freshly opened one.
        tap("btnClose");
        untilOverlay("");
        return readFile(picture);
    };
    EXPECT_NE(portrait(true, "with.png"), portrait(false, "without.png"));
}

TEST_F(HeroOverlaysTest, ConfirmNeedsAChoiceAndAPointToSpend) {
    const int sid = hire("c_knight", 3);
    edit(sid, [](RoleData& hero) { hero.upgrade_point = 1; });
    open("pop_upgrade", RoleSidParams{sid});
    // A point alone is not enough: the button waits until a section is chosen.
    EXPECT_FALSE(isEnabled("btnConfirm"));
    tap("layerSection3/btnSelected");
    EXPECT_TRUE(isEnabled("btnConfirm"));

    // The point was spent elsewhere while the overlay stood open.
    edit(sid, [](RoleData& hero) { hero.upgrade_point = 0; });
    const RoleData before = saved(sid);
    tap("btnConfirm");
    untilOverlay("");
    EXPECT_EQ(saved(sid).toValue(), before.toValue());

    // Without a point the overlay does not stay.
    openOverlay(app(), "pop_upgrade", RoleSidParams{sid});
    EXPECT_EQ(app().scenes.overlayName(), "pop_upgrade");
    EXPECT_FALSE(isEnabled("btnConfirm"));
    wait(1000);
    EXPECT_EQ(app().scenes.overlayName(), "");
}

TEST_F(HeroOverlaysTest, TheSheetOpensForARoleWhosePictureIsMissing) {
    RoleData stranger = game().careerData.at("m_wolf");
    // Changes a copy, so the career table keeps its own sprite. The new name leads to no picture,
    // and the sheet must still open and show the name with an empty picture group.
    stranger.sprite = "../../documents/settings";
    open("pop_role_info", RoleInfoParams{stranger});
    EXPECT_TRUE(node("layerRole")->asGroup()->children().empty());
    EXPECT_EQ(text("lblName"), app().mgr_lang.getString("career.m_wolf"));

    // The same role with its own sprite fills the group, which shows that the emptiness above came
    // from the sprite and not from the sheet.
    open("pop_role_info", RoleInfoParams{game().careerData.at("m_wolf")});
    EXPECT_FALSE(node("layerRole")->asGroup()->children().empty());
}

}  // namespace
}  // namespace gm
