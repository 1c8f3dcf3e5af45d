/*
 * Checks how a battlefield answers the player: path arrows, highlighted cells, touches, focus,
 * aiming, the camera and the spotlight. The fixture sets one knight and one rat on a small grid
 * that fits the screen. Touches go through the real screen position of a cell, and the field turns
 * them into events that the fixture records and answers through reply. Camera moves, pulses and
 * fades advance only with enterFrame, so the tests run frames by hand before they look at the
 * result.
 */
#include "field_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class FieldInputTest : public FieldTest {
protected:
    FieldInputTest() {
        hireSquad({"c_knight"});
        BattlefieldData bfd = plainField(6, 5);
        bfd.playerPositions = {2, 3};
        bfd.enemies.push_back({*app().mgr_game.getEnemyData("m_rat", 1), {5, 3}});
        showField(std::move(bfd));
        // Touches need cells that are on the screen.
        field->moveTo({-160, -100});  // The whole grid on the screen.
        enemy = field->roles[0];
        hero = field->roles[1];
    }

    // The icon names in walking order; the cast relies on each arrow being an ItemSprite.
    std::vector<std::string> arrows() const {
        std::vector<std::string> icons;
        for (const CellMarks::Mark& arrow : field->movePath()) {
            icons.push_back(std::static_pointer_cast<ItemSprite>(arrow.sprite)->icon());
        }
        return icons;
    }

    UnitPtr enemy, hero;
};

TEST_F(FieldInputTest, ArrowsFollowTheMoveFromTheMoverToTheGoal) {
    struct Case {
        std::vector<Cell> walk;
        std::vector<std::string> icons;
    };
    // An icon names the sides of its cell that the path crosses. In the first walk the mover
    // leaves to the right, cell 2,5 is entered from the left and left upwards, 2,4 is entered from
    // below and left to the right, and 3,4 is entered from the left. A walk of a single cell gets
    // the plain downward start.
    const Case cases[] = {
        {{{1, 5}, {2, 5}, {2, 4}, {3, 4}}, {"path_start_right", "path_left_up", "path_right_down", "path_left_end"}},
        {{{3, 1}, {3, 2}, {3, 3}, {2, 3}}, {"path_start_down", "path_up_down", "path_left_up", "path_right_end"}},
        {{{4, 4}, {5, 4}, {6, 4}}, {"path_start_right", "path_left_right", "path_left_end"}},
        {{{4, 4}}, {"path_start_down"}},
    };
    for (const Case& test : cases) {
        std::vector<std::string> icons;
        for (std::size_t i = 0; i < test.walk.size(); ++i) icons.push_back(arrowIcon(test.walk, i));
        EXPECT_EQ(icons, test.icons);
    }

    // Units block the way; the arrows are dropped one by one as the mover walks.
    field->createMovePath({4, 3}, {6, 3});
    // The rat on 5,3 bars the straight way, so the path runs 4,3, 4,2, 5,2, 6,2, 6,3: five arrows,
    // the first on the mover's own cell.
    EXPECT_THAT(arrows(),
                ElementsAre("path_start_up", "path_right_down", "path_left_right", "path_left_down", "path_up_end"));
    EXPECT_EQ(field->movePath().front().cell, (Cell{4, 3}));
    field->dropFirstArrow();
    EXPECT_EQ(field->movePath().size(), 4u);
    // The goal is the rat's own cell, so there is no path, and the arrows of the earlier one are
    // gone as well.
    field->createMovePath({1, 1}, {5, 3});
    EXPECT_THAT(field->movePath(), IsEmpty());
}

TEST_F(FieldInputTest, SelectionsPulseAndClearAllButThoseKept) {
    // The repeated 2,2 is harmless, and columns 0 and 7 lie outside a grid six cells wide and are
    // ignored.
    for (const Cell cell : {Cell{1, 1}, Cell{2, 2}, Cell{2, 2}, Cell{0, 1}, Cell{7, 1}, Cell{3, 3}})
        field->addSelect(cell);
    EXPECT_TRUE(field->isSelect({2, 2}));
    EXPECT_FALSE(field->isSelect({0, 1}));
    // A cell to keep that was never selected, such as 4,4, does not become selected by it.
    field->clearSelection({{2, 2}, {4, 4}});
    EXPECT_TRUE(field->isSelect({2, 2}));
    EXPECT_FALSE(field->isSelect({1, 1}));
    EXPECT_FALSE(field->isSelect({3, 3}));

    // The pulse turns at 0.4 on the way down and above 0.8 on the way up; it starts at 0.3 falling.
    field->addSelect({1, 1});
    std::vector<double> turns;
    double last = 0.3, direction = -1;
    for (int frame = 0; frame < 120; ++frame) {
        field->enterFrame();
        const double alpha = field->markPlane->children().front()->alpha;
        // A negative product means that alpha moved against the expected direction, so the value
        // before it was the turning point.
        if ((alpha - last) * direction < 0) turns.push_back(last), direction = -direction;
        last = alpha;
    }
    ASSERT_GE(turns.size(), 2u);
    // The first frame falls from 0.3 to 0.29, already below 0.4, so the pulse turns there and
    // climbs until it has just passed 0.8.
    EXPECT_NEAR(turns[0], 0.29, 1e-9);
    EXPECT_GT(turns[1], 0.8);
    EXPECT_LT(turns[1], 0.81 + 1e-9);

    // Cells to aim at look apart from cells to walk to.
    const auto icons = [&] {
        std::vector<std::string> names;
        for (const NodePtr& mark : field->markPlane->children()) {
            names.push_back(std::static_pointer_cast<ItemSprite>(mark)->icon());
        }
        return names;
    };
    field->setTouchStyle(TouchStyle::Aim);
    field->addSelect({3, 3});
    EXPECT_THAT(icons(), testing::Each(std::string("selected_target")));
    // Nothing is selected anew here, so the change of style must repaint the marks already shown.
    field->setTouchStyle(TouchStyle::Focus);
    EXPECT_THAT(icons(), testing::Each(std::string("selected")));

    field->clearSelection();
    field->isSelectionDisabled = true;
    field->addSelect({1, 1});
    EXPECT_FALSE(field->isSelect({1, 1}));
}

TEST_F(FieldInputTest, ATouchOnACellGoesToTheEventThatItMeans) {
    hero->focused();
    step();

    // A highlighted cell is focused, or aimed at; the unit standing there follows.
    field->addSelect({3, 3});
    touchCell({3, 3});
    EXPECT_EQ(sent<field_event::FocusTo>().back().cell, (Cell{3, 3}));
    field->addSelect({5, 3});
    field->setTouchStyle(TouchStyle::Aim);
    touchCell({5, 3});
    EXPECT_EQ(sent<field_event::Aim>().back().cell, (Cell{5, 3}));
    EXPECT_EQ(sent<field_event::RoleAimed>().back().role, enemy);
    // The aimed cell is remembered after the event, until the hero takes the focus back below.
    EXPECT_EQ(field->aimPos(), (Cell{5, 3}));

    // Elsewhere a touch tells the host, and one on the unit's own cell gives it the focus again.
    events.clear();
    touchCell({4, 1});
    EXPECT_EQ(sent<field_event::Touched>().back().cell, (Cell{4, 1}));
    touchCell(hero->pos);
    ASSERT_EQ(sent<field_event::RoleFocused>().size(), 1u);
    EXPECT_EQ(sent<field_event::RoleFocused>().back().role, hero);
    EXPECT_FALSE(field->aimPos());
    // The touch on the hero's own cell sent no Touched, so the one from 4,1 is still the only one.
    EXPECT_THAT(sent<field_event::Touched>(), testing::SizeIs(1));

    // A touch beside the grid takes the nearest cell; a locked field takes none.
    const Point corner = field->localToContent({-10, field->bfd.itemHeight * 4.5});
    tap(corner);
    EXPECT_EQ(sent<field_event::Touched>().back().cell, (Cell{1, 5}));
    events.clear();
    field->lock();
    touchCell({4, 1});
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(FieldInputTest, TheActingUnitOwnsTheTouchesWhenAScriptFocusedABystander) {
    // Speed decides who comes first, so the number of steps is chosen to make the hero the acting
    // unit in either order.
    field->incCurrent(field->actionList.front() == hero ? 1 : 2);
    ASSERT_EQ(field->actingRole(), hero);
    hero->active();
    field->focusTo(enemy->pos);
    ASSERT_EQ(field->getFocusedRole(), enemy);

    events.clear();
    touchCell(hero->pos);
    // The hero's cell is recognised by who is acting, not by who has the focus; otherwise this
    // touch would be passed on as Touched.
    EXPECT_THAT(sent<field_event::Touched>(), IsEmpty());
    EXPECT_EQ(field->getFocusedRole(), hero);
}

TEST_F(FieldInputTest, FocusMovesCursorAndCameraAndHandsTheUnitOverOnlyWhenTheHostAgrees) {
    // The host refuses only FocusTo. focusTo still returns true, but the unit does not become
    // focused.
    reply = [](const BattleFieldEvent& event) { return !std::holds_alternative<field_event::FocusTo>(event); };
    EXPECT_TRUE(field->focusTo(enemy->pos));
    EXPECT_FALSE(enemy->isFocused);
    EXPECT_THAT(sent<field_event::RoleFocused>(), IsEmpty());

    reply = [](const BattleFieldEvent&) { return true; };
    field->addSelect({1, 1});
    field->focusTo(enemy->pos);
    EXPECT_TRUE(enemy->isFocused);
    // A focus that the host accepts also clears the highlighted cells.
    EXPECT_FALSE(field->isSelect({1, 1}));
    // The camera glides, so it needs frames to arrive before the position is compared.
    for (int frame = 0; frame < 120; ++frame) field->enterFrame();
    // The framed cell lands on the layer's origin, which the fixture put in the middle of the screen.
    const Point framed = field->localToContent(field->cellCentre(enemy->pos));
    EXPECT_NEAR(framed.x, layer->localToContent({0, 0}).x, 1e-9);
    EXPECT_NEAR(framed.y, layer->localToContent({0, 0}).y, 1e-9);
}

TEST_F(FieldInputTest, AnAimAtACellOffTheScreenBringsItIntoViewAndOneInViewLeavesTheCameraAlone) {
    const Point shown = field->position();
    field->aim(enemy->pos);
    for (int frame = 0; frame < 120; ++frame) field->enterFrame();
    // An exact comparison, since the camera must not stir at all when the cell is already in view.
    EXPECT_EQ(field->position(), shown);

    // Moved 300 to the right, the rat's cell leaves the screen; the aim then only has to bring it
    // back inside, not to the middle.
    field->moveTo({shown.x + 300, shown.y});
    field->aim(enemy->pos);
    for (int frame = 0; frame < 120; ++frame) field->enterFrame();
    const Point aimed = field->localToContent(field->cellCentre(enemy->pos));
    const Size screen = app().display.contentSize();
    EXPECT_GT(aimed.x, 0);
    EXPECT_LT(aimed.x, screen.width);
    EXPECT_GT(aimed.y, 0);
    EXPECT_LT(aimed.y, screen.height);
}

TEST_F(FieldInputTest, TheSpotlightPicksUnitsOutAndFadesAfterASecond) {
    field->spotlight({enemy->pos});
    // Knight and rat stand in the same row and normally share a parent, so a different parent
    // shows that the rat was lifted out.
    const Group* row = hero->parent();
    EXPECT_NE(enemy->parent(), row);
    // Sorting must not put a lit unit back into its row early.
    field->sortLayer();
    EXPECT_NE(enemy->parent(), row);

    // It holds for a second, then fades by 0.005 a frame from 0.666.
    for (int frame = 0; frame < 50; ++frame) field->enterFrame(), clock().advance(20);
    int frames = 0;
    while (enemy->parent() != row && frames < 1000) field->enterFrame(), clock().advance(20), ++frames;
    // 0.666 / 0.005 = 133.2, so the fade takes 134 frames, plus the one that starts it. The limit
    // of 1000 in the loop keeps a fade that never ends from hanging the test.
    EXPECT_NEAR(frames, 1 + 134, 1);
    EXPECT_EQ(enemy->parent(), row);
}

}  // namespace
}  // namespace gm
