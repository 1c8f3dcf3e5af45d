// The battle HUD: the action buttons, the info panel, the log and the names that come with the field.
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/text_utils.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/nine_slice.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "game/data/battle_records.h"
#include "game/data/field_forms.h"
#include "platform/display/display.h"
#include "scene_fixture.h"

namespace gm {
namespace {

// Tests open a battle with openWithSkills, wait until the hero may choose, and then read the
// action bar by position. Positions count from 1 and run skills first, then the bag, then the end
// button.
class BattleHudTest : public SceneTest {
protected:
    // The options pass through to SceneTest so that a derived fixture can choose the language;
    // with TEST_F the default applies.
    explicit BattleHudTest(LaunchOptions options = {}) : SceneTest(std::move(options)) {}

    /// A knight who knows those skills, alone against a rat.
    UnitPtr openWithSkills(const std::vector<std::string>& skills, BattlefieldData bfd = plainField(6, 6)) {
        // A copy, so that renaming the knight and emptying his skills leaves the career table as
        // it was.
        RoleData knight = app().mgr_game.careerData.at("c_knight");
        knight.career = knight.id;
        knight.name = NameRecord{"m", 1, 1};
        // The career's own skills must go first, or they would take positions ahead of the ones
        // asked for. The unit may still end up with more than the list, so tests look positions up
        // in getActiveSkills().
        knight.skill.clear();
        for (const std::string& skill : skills) knight.skill.push_back({.id = skill});
        app().mgr_game.setSquad({app().mgr_game.addToTeam(std::move(knight))});
        addEnemy(bfd, "m_rat", {6, 1});
        open(std::move(bfd));
        return untilHeroChooses();
    }
    /// The whole button at that position; every one has a name, whether or not its push button shows.
    TuiObject& button(int position) {
        // The lookup starts from the name because btnAction is hidden during a cooldown. The
        // label's parent is the root that also holds btnAction, iconDisabled, layerCD and lblCD.
        // The position must exist, as the node is dereferenced unchecked.
        return static_cast<TuiObject&>(*node(fmt::format("layerBottom/lblName:{}", position))->parent());
    }
    std::string name(int position) { return static_cast<TuiLabel&>(button(position).node("lblName")).getText(); }
    bool isEnabled(int position) { return static_cast<TuiButton&>(button(position).node("btnAction")).getEnabled(); }
};

TEST_F(BattleHudTest, AUnitWithMoreThanEightSkillsShowsTheFirstEightTheBagAndTheEnd) {
    const std::vector<std::string> skills = {"shield_bash", "taunt", "cleave", "shield_slam", "rally",
                                             "sun_cleave",  "pin",   "volley", "pierce",      "smite"};
    const UnitPtr hero = openWithSkills(skills);
    // With fewer than ten skills the bar would not have to leave enough out, and the counts below
    // would prove nothing.
    ASSERT_GE(hero->getActiveSkills().size(), 10U);
    // Eight skills, the bag and the end make 10, however many more skills the hero has.
    EXPECT_EQ(buttonCount(), 10);
    // Positions count from 1 and the list from 0, so button 8 shows the skill at index 7.
    EXPECT_EQ(name(8), app().mgr_lang.getString("skill." + hero->getActiveSkills()[7].id + ".name"));
    EXPECT_EQ(name(9), "Bag");
    EXPECT_EQ(name(10), "Wait");
    EXPECT_TRUE(isEnabled(10));
}

TEST_F(BattleHudTest, TheButtonsShowCooldownsWeaponsAndWhetherItemsMayBeUsed) {
    const UnitPtr hero = openWithSkills({"shield_bash", "pin"});
    const std::vector<SkillEntry> skills = hero->getActiveSkills();
    // Index 0 becomes position 1. An id that the hero lacks would give size + 1, which is the
    // bag's position, so ask for skills he has.
    const auto positionOf = [&](std::string_view id) {
        return static_cast<int>(std::ranges::find(skills, id, &SkillEntry::id) - skills.begin()) + 1;
    };
    // The bag follows the last skill and the end follows the bag: two skills put them at 3 and 4.
    // This holds up to eight skills, beyond which the bar shows no more of them.
    const int bag = static_cast<int>(skills.size()) + 1;
    ASSERT_EQ(buttonCount(), bag + 1);
    // The knight has no bow for the shot, and this field allows no items.
    EXPECT_TRUE(isEnabled(positionOf("shield_bash")));
    EXPECT_FALSE(isEnabled(positionOf("pin")));
    EXPECT_TRUE(button(positionOf("pin")).node("iconDisabled").isVisible);
    EXPECT_FALSE(isEnabled(bag));
    EXPECT_TRUE(isEnabled(bag + 1));

    // This has to change the unit's own entry; the list called skills above is a copy, used here
    // for positions.
    std::ranges::find(hero->roleData.skill, "shield_bash", &SkillEntry::id)->cd = 2;
    // The cooldown was written straight into the record, so the unit enters the selected state
    // again to have its buttons filled anew before they are read.
    hero->secondaryState.switchState(PS_S_SELECTED);
    TuiObject& cooling = button(positionOf("shield_bash"));
    EXPECT_TRUE(cooling.node("layerCD").isVisible);
    EXPECT_EQ(static_cast<TuiLabel&>(cooling.node("lblCD")).getText(), "2");
    // During a cooldown the layer with the number takes the push button's place, unlike a skill
    // that lacks its weapon, which keeps a disabled button and an icon.
    EXPECT_FALSE(cooling.node("btnAction").isVisible);
}

TEST_F(BattleHudTest, TheInfoPanelShowsOnePipForUpToThreeActionPoints) {
    const UnitPtr hero = openWithSkills({"shield_bash"});
    // Four is one more than the pips can tell: pip == points then fails for 0 to 3, so the loop
    // expects none of them to show.
    for (const int points : {0, 1, 3, 4}) {
        hero->ap = points;
        // The points are set directly on the unit, so the panel is asked to show it again for each
        // value.
        scene().showInfoPanel(hero);
        for (int pip = 0; pip <= 3; ++pip) EXPECT_EQ(isShown(fmt::format("sprAP{}", pip)), pip == points) << points;
    }
    EXPECT_EQ(text("layerInfo/lblName"), app().mgr_game.getNameString(*hero->roleData.name));
}

TEST_F(BattleHudTest, TheLogKeepsItsLast18Lines) {
    openWithSkills({"shield_bash"});
    // The log's panel is the first child of layerLog, and its children are the background and one
    // node for each line. The reference is kept while lines are added, so the count below is of
    // the same panel.
    const Group& panel = *node("layerLog")->asGroup()->children().front()->asGroup();
    // Opening the battle may already have logged something, so this count is held to the limit and
    // not to an exact number.
    const std::size_t before = panel.children().size();
    // Nineteen is one more than the log keeps, so at least one line must go, even if the log was
    // empty before.
    for (int line = 1; line <= 19; ++line) scene().log(fmt::format("line {}", line));
    // The background stays below the lines.
    EXPECT_EQ(panel.children().size(), 1 + 18U);
    EXPECT_LE(before, 1 + 18U);
}

// One row of the field's names. isShown is false unless a row sets it, so just the row with usable
// names has to say true.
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
    // The extension hangs under layerMapTitle, so its arrival can be told from that layer's number
    // of children.
    bfd.extend_ui = ExtendUi{.tui = names.extension, .parent = "layerMapTitle"};
    openWithSkills({"shield_bash"}, std::move(bfd));
    EXPECT_EQ(node("layerBG")->asGroup()->children().size(), names.isShown ? 1U : 0U);
    // The title layer has two children of its own, and an extension that loads makes the third.
    EXPECT_EQ(node("layerMapTitle")->asGroup()->children().size(), names.isShown ? 3U : 2U);
    // Compares two truths: a good name must be the music playing, and a refused one must not be,
    // whatever plays in its place.
    EXPECT_EQ(app().mgr_audio.musicId() == names.bgm, names.isShown);
}

// The empty first argument leaves the suite without a prefix, and the last one names each test
// after its row. The three refused rows climb out of the folder, start at the root or hold a
// backslash.
INSTANTIATE_TEST_SUITE_P(
    , BattleNamesTest,
    ::testing::Values(NamesCase{"Shipped", "bg_fell.png", "battle_fell", "ui_dim.tui", true},
                      NamesCase{"UpOutOfTheFolder", "../images/bg_fell.png", "../audio/bgm_map", "../res/ui_dim.tui"},
                      NamesCase{"FromTheRoot", "/images/bg_fell.png", "/tmp/x", "/res/ui_dim.tui"},
                      NamesCase{"WithABackslash", "scene\\bg_fell.png", "a\\b", "res\\ui_dim.tui"}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return info.param.name; });

/// The action buttons in each language, over every skill that a hero may have.
class ActionNamesTest : public ::testing::WithParamInterface<std::string>, public BattleHudTest {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam() may be read here.
    // The language has to be in the options by the time the base class is constructed.
    ActionNamesTest() : BattleHudTest(LaunchOptions{.language = GetParam()}) {}

    /// What a hero's career or equipment may give, each once.
    Names heroSkills() {
        Names skills;
        // Drops ids without a record, passive skills, which get no button, and ids already noted,
        // since several careers and items may give the same skill.
        const auto note = [&](const std::string& id) {
            const SkillRecord* skill = app().mgr_game.skillData.find(id);
            if (skill && !skill->is_passive && !contains(skills, id)) skills.push_back(id);
        };
        for (const CareerRecord& career : app().mgr_game.careerData) {
            if (!career.id.starts_with("c_")) continue;
            for (const SkillEntry& skill : career.skill) note(skill.id);
            for (const std::string& skill : career.upgrade_skill) note(skill);
        }
        for (const ItemRecord& item : app().mgr_game.itemsData) std::ranges::for_each(item.skill, note);
        return skills;
    }
    std::string nameOf(std::string_view skill) { return app().mgr_lang.getString(fmt::format("skill.{}.name", skill)); }

    /// Where the text of the name at that position stands, on the screen.
    Box nameBox(int position) {
        // The label can be wider than its text, so its box alone would report overlaps that nobody
        // sees. box.height / name.height() is the scale on the screen: a label 20 high drawn 30
        // high has scale 1.5, so a text 40 wide takes 60, centred in the box.
        const auto& name = static_cast<const TuiLabel&>(button(position).node("lblName"));
        const Box box = name.contentBounds();
        const double width = name.getTextWidth() * box.height / name.height();
        return {box.centre().x - width / 2, box.y, width, box.height};
    }
    TuiPanel& bar() { return static_cast<TuiPanel&>(*node("pnlBottom")); }
    /// Where the middle of the button's round is, on the screen.
    Point centreOf(int position) { return button(position).localToContent({0, 0}); }
    /// Whether the box reaches into the round of the button at that position.
    bool meetsRound(const Box& box, int position) {
        TuiObject& root = button(position);
        const Point centre = centreOf(position);
        // Mapping the points 0 and 1 to the screen and subtracting gives the scale: a round 80
        // wide at scale 1.5 has a radius of 60.
        const double radius = root.node("btnAction").tui_content_width / 2 * (root.localToContent({1, 0}).x - centre.x);
        // Clamping finds the box's point nearest to the centre. For a box from 10 to 50 and a
        // centre at 60, dx is 10; a centre within the box's span gives 0. A box that just touches
        // the round does not count as meeting it.
        const double dx = centre.x - std::clamp(centre.x, box.x, box.right());
        const double dy = centre.y - std::clamp(centre.y, box.y, box.bottom());
        return std::hypot(dx, dy) < radius;
    }
};

TEST_P(ActionNamesTest, EveryNameFitsInTwoLinesWithinItsButtonsWidth) {
    // The layout is loaded by itself, without a battle, since the label's width and font are what
    // matter here.
    const TuiPtr layout = app().mgr_tui.load("ui_action_button.tui", [](const TuiEvent&) { return false; });
    auto& label = static_cast<TuiLabel&>(layout->node("lblName"));
    const double width = label.width();
    Names names = heroSkills();
    // The bag and the end have names under the same kind of key as the skills, so nameOf serves
    // them too.
    names.insert(names.end(), {"bag", "end"});
    // Chinese and Japanese lines may break between any two characters; elsewhere no word is broken.
    const bool breaksWords = GetParam() == "ja" || GetParam().starts_with("zh");
    // Reuses the one label, so each call replaces its text. It also checks the width, because a
    // word that cannot wrap could stay on one line and still stick out.
    const auto lines = [&](const std::string& text) {
        label.setText(text);
        EXPECT_LE(label.getTextWidth(), width) << text;
        return static_cast<const FontLabel&>(label).textObject().lineCount();
    };
    for (const std::string& skill : names) {
        const std::string name = nameOf(skill);
        EXPECT_LE(lines(name), 2) << name;
        if (breaksWords) continue;
        // A name of two words may take two lines, but each word set alone must fit on one; if it
        // needs two, the label had to break it.
        for (const std::string& word : splitString(name, " ")) EXPECT_EQ(lines(word), 1) << word;
    }
}

TEST_P(ActionNamesTest, NoNameMeetsAnotherOrAnotherButton) {
    const UnitPtr hero = openWithSkills({});
    // What the hero knows without a kit. Each kit is added to this base, so that kits do not pile
    // up.
    const std::vector<SkillEntry> weapon = hero->roleData.skill;
    // Taken before the larger kits make the bar grow, for the comparison at the end.
    const double barHeight = bar().boxHeight;
    const auto expectApart = [&](const Names& kit) {
        hero->roleData.skill = weapon;
        for (const std::string& skill : kit) hero->roleData.skill.push_back({.id = skill});
        // Entering the state again fills the bar from the changed skills; the positions measured
        // below depend on it.
        hero->secondaryState.switchState(PS_S_SELECTED);
        const int buttons = buttonCount();
        const double lowRow = centreOf(buttons).y;  // The end button's.
        // y grows downwards, so a first button with a smaller y than the end button means that
        // there are two rows.
        const bool isTwoRows = centreOf(1).y < lowRow;
        for (int position = 1; position <= buttons; ++position) {
            const Box box = nameBox(position);
            // Two rows have their names outside, never in between.
            const double middle = centreOf(position).y;
            // A name moved aside still spans its button's middle, and stays on the screen.
            EXPECT_LT(box.x, centreOf(position).x) << name(position);
            EXPECT_GT(box.right(), centreOf(position).x) << name(position);
            EXPECT_GE(box.x, 0) << name(position);
            EXPECT_GE(box.y, bar().contentBounds().y) << name(position);
            EXPECT_LE(box.right(), app().display.contentSize().width) << name(position);
            // The upper row's names must end above their buttons' middles and the lower row's must
            // start below them, which keeps the space between the rows free.
            if (isTwoRows && middle < lowRow) {
                EXPECT_LT(box.bottom(), middle) << name(position);
            } else if (isTwoRows) {
                EXPECT_GT(box.y, middle) << name(position);
            }
            // Runs over both orders of a pair, because a name meeting another button says nothing
            // about the reverse. The name's own button is left out, as the name may reach into it.
            for (int other = 1; other <= buttons; ++other) {
                if (other == position) continue;
                EXPECT_FALSE(meetsRound(box, other)) << name(position) << " meets " << name(other);
                EXPECT_TRUE(overlapOf(box, nameBox(other)).isEmpty()) << name(position) << " meets " << name(other);
            }
        }
    };
    // Each career's actions as they are learnt: one row, then two, then all.
    for (const CareerRecord& career : app().mgr_game.careerData) {
        if (!career.id.starts_with("c_")) continue;
        Names kit = {career.skill.front().id};
        kit.insert(kit.end(), career.upgrade_skill.begin(), career.upgrade_skill.end());
        // Passive skills go before the kit is cut, so that a count of 3 means three buttons added.
        std::erase_if(kit, [&](const std::string& skill) { return app().mgr_game.skillData.at(skill).is_passive; });
        // Each of these careers needs at least five active skills, or begin() + 5 would pass the
        // end of the kit.
        for (const std::size_t count : {std::size_t{3}, std::size_t{5}, kit.size()}) {
            SCOPED_TRACE(fmt::format("{} with {}", career.id, count));
            expectApart(Names(kit.begin(), kit.begin() + static_cast<std::ptrdiff_t>(count)));
        }
    }
    // The bar that grew for two rows takes its own height again for one.
    EXPECT_GT(bar().boxHeight, barHeight);
    // An empty kit leaves the base alone, the same bar as at the start, so the height must match
    // exactly.
    expectApart({});
    EXPECT_EQ(bar().boxHeight, barHeight);
}

INSTANTIATE_TEST_SUITE_P(, ActionNamesTest, ::testing::Values("en", "sp", "ja", "ko", "zh-Hans", "zh-Hant"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest takes no hyphen in a test's name, so zh-Hans becomes
                             // zhHans.
                             return replaceAll(info.param, "-", "");
                         });

}  // namespace
}  // namespace gm
