// A battle played by touch alone: move, aim, cancel, cast, use an item, end a turn, win and close the result.
#include "platform/display/display.h"
#include "scene_fixture.h"

namespace gm {
namespace {

class BattleByTouchTest : public SceneTest {
protected:
    /// Positions of the action buttons, from 1: the skills, then the bag and the end.
    int bagButton() { return static_cast<int>(std::min<std::size_t>(actor()->getActiveSkills().size(), 8)) + 1; }
    void pressAction(int position) { tap(fmt::format("layerBottom/btnAction:{}", position)); }

    /// What the cells cover on the screen.
    Box onScreen(const std::vector<Cell>& cells) {
        std::optional<Box> around;
        for (const Cell cell : cells) {
            const Point centre = cellOnScreen(*this, cell);
            const Box box{centre.x - 20, centre.y - 20, 40, 40};
            around = around ? boxAround(*around, box) : box;
        }
        return around.value_or(Box{});
    }
    /// The part of the screen between the bars and panels above the field and the bar below it.
    Box openView() {
        double top = 0;
        for (const char* panel : {"pnlTopBar", "pnlActionList", "pnlInner", "pnlPortrait"})
            top = std::max(top, node(panel)->contentBounds().bottom());
        const double bottom = node("pnlBottom")->contentBounds().y;
        return {0, top, app().display.contentSize().width, bottom - top};
    }
    /// Whether the cells stand in the open part of the screen with as much room on either side of them.
    ::testing::AssertionResult isCentredInView(const std::vector<Cell>& cells) {
        const Box box = onScreen(cells), open = openView();
        const double left = box.x - open.x, right = open.right() - box.right();
        const double above = box.y - open.y, below = open.bottom() - box.bottom();
        if (left >= 0 && right >= 0 && above >= 0 && below >= 0 && std::abs(left - right) <= 1 &&
            std::abs(above - below) <= 1)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "room left " << left << ", right " << right << ", above " << above << ", below " << below;
    }
};

TEST_F(BattleByTouchTest, MovesAimsCancelsUsesAnItemEndsATurnAndWins) {
    hireSquad(*this, {"c_ranger"}, 5);
    app().mgr_game.addToInventory(ItemKey("potion_1"), 2, true);
    app().cst.GOD_MODE = true;  // The hero cannot fall, and one blow fells the rat.
    BattlefieldData bfd = plainField(6, 6);
    bfd.allow_item_use = true;
    addEnemy(bfd, "m_rat", {6, 1});
    open(std::move(bfd));

    // Round 1: a walk, an aim taken back, and a potion.
    UnitPtr hero = untilHeroChooses();
    const Cell start = hero->pos;
    const Cell goal{start.x + 1, start.y - 1};
    ASSERT_TRUE(field().isSelect(goal));
    tapCell(goal);
    EXPECT_TRUE(isShown("btnCancelMove"));
    EXPECT_EQ(hero->pos, start);
    tapCell(goal);
    until("the walk", [&] { return hero->pos == goal && hero->secondaryState.inState(PS_S_ACTION_SELECT); });

    pressAction(1);
    EXPECT_TRUE(hero->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET));
    tap("btnCancelSkill");
    untilHeroChooses();
    EXPECT_FALSE(isShown("btnCancelSkill"));

    pressAction(bagButton());
    untilOverlay("pop_battle_bag");
    tap("btnUse");
    untilOverlay("");
    until("the potion's target", [&] { return hero->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET); });
    tapCell(hero->pos);
    until("the rat's turn", [&] { return actor() && actor()->style == Side::Enemy; });
    EXPECT_EQ(app().mgr_game.getItemAmount(ItemKey("potion_1")), 1);

    // Round 2: the hero waits.
    hero = untilHeroChooses();
    EXPECT_EQ(field().round, 2);
    pressAction(bagButton() + 1);
    until("the rat's turn", [&] { return actor() && actor()->style == Side::Enemy; });

    // Round 3: a shot at the rat wins.
    hero = untilHeroChooses();
    const UnitPtr rat = field().getRoleByName("enemy1");
    ASSERT_TRUE(rat);
    pressAction(1);
    tapCell(rat->pos);
    untilOverlay("pop_battle_end");
    EXPECT_FALSE(rat->isAvailabled());
    EXPECT_EQ(app().mgr_game.battlesWon(), 1);
    tap("btnClose");
    untilScene(AFTER_BATTLE);
}

TEST_F(BattleByTouchTest, ASkillBringsTheNearestTargetInItsReachIntoViewOutOfTheBars) {
    hireSquad(*this, {"c_ranger"}, 5);
    BattlefieldData bfd = plainField(6, 24);
    addEnemy(bfd, "m_rat", {1, 20});
    open(std::move(bfd));
    const UnitPtr hero = untilHeroChooses();
    const UnitPtr rat = field().getRoleByName("enemy1");
    ASSERT_TRUE(rat);
    const auto isInView = [&] {
        const Point at = cellOnScreen(*this, rat->pos);
        return at.y > node("pnlTopBar")->contentBounds().bottom() && at.y < node("pnlBottom")->contentBounds().y;
    };
    field().cameraTo({6, 1});
    wait(2000);
    ASSERT_FALSE(isInView());
    pressAction(1);
    ASSERT_TRUE(hero->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET));
    wait(2000);
    EXPECT_TRUE(isInView());
}

TEST_F(BattleByTouchTest, TheCameraShowsWhereTheHeroMayWalkOrAimAndStaysForAWalk) {
    hireSquad(*this, {"c_ranger"}, 5);
    // Wider than the screen: the hero stands in the bottom-left corner, the rat far off to the right.
    BattlefieldData bfd = plainField(24, 6);
    addEnemy(bfd, "m_rat", {24, 1});
    open(std::move(bfd));
    const UnitPtr hero = untilHeroChooses();
    wait(2000);
    const std::vector<Cell> walk = field().selectedCells();
    ASSERT_GT(walk.size(), 1U);
    EXPECT_TRUE(isCentredInView(walk));

    // The farthest cell to walk to is on the screen already: choosing it leaves the camera where it is.
    const Cell far = *std::ranges::max_element(walk, {}, [&](Cell cell) { return cell.x - hero->pos.x; });
    const Point before = field().position();
    tapCell(far);
    wait(2000);
    EXPECT_TRUE(isShown("btnCancelMove"));
    EXPECT_EQ(field().position(), before);

    // With the camera gone off to the rat, choosing a skill brings the hero and its reach back.
    tap("btnCancelMove");
    untilHeroChooses();
    field().cameraTo({24, 1});
    wait(2000);
    ASSERT_FALSE(isCentredInView({hero->pos}));
    pressAction(1);
    ASSERT_TRUE(hero->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET));
    wait(2000);
    const std::vector<Cell> reach = field().selectedCells();
    ASSERT_GT(reach.size(), 1U);
    EXPECT_TRUE(isCentredInView(reach));
}

}  // namespace
}  // namespace gm
