// The battle HUD: the action buttons, the info panel, the log and the names that come with the field.
#include "common/mgr_lang.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "scene_fixture.h"

namespace gm {
namespace {

class BattleHudTest : public SceneTest {
protected:
    /// A knight who knows those skills, alone against a rat.
    UnitPtr openWithSkills(const std::vector<std::string>& skills, BattlefieldData bfd = plainField(6, 6)) {
        RoleData knight = app().mgr_game.careerData.at("c_knight");
        knight.career = knight.id;
        knight.name = NameRecord{"m", 1, 1};
        knight.skill.clear();
        for (const std::string& skill : skills) knight.skill.push_back({.id = skill});
        app().mgr_game.setSquad({app().mgr_game.addToTeam(std::move(knight))});
        addEnemy(bfd, "m_rat", {6, 1});
        open(std::move(bfd));
        return untilHeroChooses();
    }
    /// The whole button at that position; every one has a name, whether or not its push button shows.
    TuiObject& button(int position) {
        return static_cast<TuiObject&>(*node(fmt::format("layerBottom/lblName:{}", position))->parent());
    }
    std::string name(int position) { return static_cast<TuiLabel&>(button(position).node("lblName")).getText(); }
    bool isEnabled(int position) { return static_cast<TuiButton&>(button(position).node("btnAction")).getEnabled(); }
};

TEST_F(BattleHudTest, AUnitWithMoreThanEightSkillsShowsTheFirstEightTheBagAndTheEnd) {
    const std::vector<std::string> skills = {"shield_bash", "taunt", "cleave", "shield_slam", "rally",
                                             "sun_cleave",  "pin",   "volley", "pierce",      "smite"};
    const UnitPtr hero = openWithSkills(skills);
    ASSERT_GE(hero->getActiveSkills().size(), 10U);
    EXPECT_EQ(buttonCount(), 10);
    EXPECT_EQ(name(8), app().mgr_lang.getString("skill." + hero->getActiveSkills()[7].id + ".name"));
    EXPECT_EQ(name(9), "Bag");
    EXPECT_EQ(name(10), "Wait");
    EXPECT_TRUE(isEnabled(10));
}

TEST_F(BattleHudTest, TheButtonsShowCooldownsWeaponsAndWhetherItemsMayBeUsed) {
    const UnitPtr hero = openWithSkills({"shield_bash", "pin"});
    const std::vector<SkillEntry> skills = hero->getActiveSkills();
    const auto positionOf = [&](std::string_view id) {
        return static_cast<int>(std::ranges::find(skills, id, &SkillEntry::id) - skills.begin()) + 1;
    };
    const int bag = static_cast<int>(skills.size()) + 1;
    ASSERT_EQ(buttonCount(), bag + 1);
    // The knight has no bow for the shot, and this field allows no items.
    EXPECT_TRUE(isEnabled(positionOf("shield_bash")));
    EXPECT_FALSE(isEnabled(positionOf("pin")));
    EXPECT_TRUE(button(positionOf("pin")).node("iconDisabled").isVisible);
    EXPECT_FALSE(isEnabled(bag));
    EXPECT_TRUE(isEnabled(bag + 1));

    std::ranges::find(hero->roleData.skill, "shield_bash", &SkillEntry::id)->cd = 2;
    hero->secondaryState.switchState(PS_S_SELECTED);
    TuiObject& cooling = button(positionOf("shield_bash"));
    EXPECT_TRUE(cooling.node("layerCD").isVisible);
    EXPECT_EQ(static_cast<TuiLabel&>(cooling.node("lblCD")).getText(), "2");
    EXPECT_FALSE(cooling.node("btnAction").isVisible);
}

TEST_F(BattleHudTest, TheInfoPanelShowsOnePipForUpToThreeActionPoints) {
    const UnitPtr hero = openWithSkills({"shield_bash"});
    for (const int points : {0, 1, 3, 4}) {
        hero->ap = points;
        scene().showInfoPanel(hero);
        for (int pip = 0; pip <= 3; ++pip) EXPECT_EQ(isShown(fmt::format("sprAP{}", pip)), pip == points) << points;
    }
    EXPECT_EQ(text("layerInfo/lblName"), app().mgr_game.getNameString(*hero->roleData.name));
}

TEST_F(BattleHudTest, TheLogKeepsItsLast18Lines) {
    openWithSkills({"shield_bash"});
    const Group& panel = *node("layerLog")->asGroup()->children().front()->asGroup();
    const std::size_t before = panel.children().size();
    for (int line = 1; line <= 19; ++line) scene().log(fmt::format("line {}", line));
    // The background stays below the lines.
    EXPECT_EQ(panel.children().size(), 1 + 18U);
    EXPECT_LE(before, 1 + 18U);
}

struct NamesCase {
    std::string name, bg, bgm, extension;
    bool isShown = false;
};

class BattleNamesTest : public BattleHudTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(BattleNamesTest, NamesThatComeWithTheFieldStayBelowTheResources) {
    const NamesCase& names = GetParam();
    BattlefieldData bfd = plainField(6, 6);
    bfd.bg = names.bg;
    bfd.bgm = names.bgm;
    bfd.extend_ui = ExtendUi{.tui = names.extension, .parent = "layerMapTitle"};
    openWithSkills({"shield_bash"}, std::move(bfd));
    EXPECT_EQ(node("layerBG")->asGroup()->children().size(), names.isShown ? 1U : 0U);
    EXPECT_EQ(node("layerMapTitle")->asGroup()->children().size(), names.isShown ? 3U : 2U);
}

INSTANTIATE_TEST_SUITE_P(
    , BattleNamesTest,
    ::testing::Values(NamesCase{"Shipped", "bg_fell.png", "battle_fell", "ui_dim.tui", true},
                      NamesCase{"UpOutOfTheFolder", "../images/bg_fell.png", "../audio/bgm_map", "../res/ui_dim.tui"},
                      NamesCase{"FromTheRoot", "/images/bg_fell.png", "/tmp/x", "/res/ui_dim.tui"},
                      NamesCase{"WithABackslash", "scene\\bg_fell.png", "a\\b", "res\\ui_dim.tui"}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gm
