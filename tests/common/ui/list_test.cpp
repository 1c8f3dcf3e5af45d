/*
 * Checks a scrolling list through its public calls and through touches: how rows are packed and
 * numbered, when a touch is a press or a scroll, when the arrow shows and what a frame costs to
 * draw. makeList writes a small row layout into the scratch resource folder, and onItemCreate
 * loads it at the height that the record gives. Row positions are read back as centres within the
 * scrolled content. Scrolls take time, so a test waits before it reads where the content has come
 * to rest.
 */
#include <chrono>

#include "common/ui/ui_customlist.h"
#include "ui_test.h"

namespace gm {
namespace {

using testing::ElementsAre;

/// A list of 300 x 400 in the top-left corner. A record is its row's height; 0 makes no row.
class ListTest : public UiTest {
protected:
    CustomList<double>& makeList(bool isGrid = false) {
        write("row.tui", R"({"type": "group", "id": "root", "boxsize": [100, 100, 1], "children": [
            {"type": "button", "id": "btnRow", "imagedefault": ["", "images/ui/btn_square.png"]}]})");
        const auto list = scene.add<CustomList<double>>(
            app(), CustomListOptions{.size = {300, 400}, .isGrid = isGrid, .arrowfile = "images/arrow_down.png"});
        list->moveTo({150, 200});
        list->onItemCreate = [this](double height, const TuiListener& listener) {
            return height > 0 ? app().mgr_tui.load("row.tui", listener, {Size{300, height}}) : nullptr;
        };
        return *list;
    }

    static std::vector<Point> places(const ListView& list) {
        std::vector<Point> places;
        for (int index = 1; index <= list.count(); ++index) places.push_back(list.row(index).position());
        return places;
    }
};

TEST_F(ListTest, KeepsRowsPackedThroughInsertsAndRemovals) {
    auto& list = makeList();
    for (const double height : {100, 0, 50, 80}) list.add(height);
    // Centres of rows stacked from 0: 100 high gives 50, then 50 high gives 100 + 25 = 125, then
    // 80 high gives 150 + 40 = 190.
    EXPECT_THAT(places(list), ElementsAre(Point{150, 50}, Point{150, 125}, Point{150, 190}));
    EXPECT_EQ(list.indexOf(2), 2) << "the row that was not made used up a serial number";

    list.removeItem(2);
    // An index below the first row inserts at the front, so the 20 becomes row 1 and pushes the
    // others down: 10, 20 + 50 = 70, 120 + 40 = 160.
    list.insertItem(-5, 20);
    EXPECT_THAT(places(list), ElementsAre(Point{150, 10}, Point{150, 70}, Point{150, 160}));
    EXPECT_EQ(list.scrollView().scrollSize().height, 200);
    // The serial number of a removed row is not handed on to the row inserted after it.
    EXPECT_EQ(list.indexOf(2), -1);

    std::vector<int> leaving;
    list.onItemRemove = [&](TuiObject&, int index) { leaving.push_back(index); };
    list.clear();
    // The list is already empty here, so this must neither fail nor add a fourth report; clear
    // itself reports from the last row to the first.
    list.removeItem(1);
    EXPECT_THAT(leaving, ElementsAre(3, 2, 1));
}

TEST_F(ListTest, AGridPutsTwoCellsOnALine) {
    auto& list = makeList(true);
    for (int cell = 0; cell < 4; ++cell) list.add(60);
    EXPECT_THAT(places(list), ElementsAre(Point{150, 30}, Point{300, 30}, Point{150, 90}, Point{300, 90}));
    EXPECT_EQ(list.scrollView().scrollSize().height, 170);
}

TEST_F(ListTest, AShortDragPressesAndALongOneScrolls) {
    auto& list = makeList();
    for (int row = 0; row < 10; ++row) list.add(100);
    std::vector<int> pressed;
    list.onItemEvent = [&](int index, double, const TuiEvent&) {
        pressed.push_back(index);
        // The row is removed from inside its own event, so the list has to survive losing the row
        // it is still handling.
        list.removeItem(index);
    };
    // A move of 15 units still counts as a press, while the 100 units further down count as a
    // scroll and press nothing.
    drag({150, 157}, {150, 142});
    tap(Point{150, 150});
    EXPECT_THAT(pressed, ElementsAre(2, 2)) << "the third row has become the second";

    drag({150, 160}, {150, 60});
    EXPECT_EQ(pressed.size(), 2u);
    EXPECT_LT(list.scrollView().contentPosition().y, -50);
    EXPECT_EQ(list.row(2).node("btnRow").y, list.row(2).node("btnRow").orgY);
}

TEST_F(ListTest, TheArrowShowsUntilTheEndIsReached) {
    auto& list = makeList();
    const Node& arrow = *list.children().back();
    list.add(380);
    EXPECT_FALSE(arrow.isVisible);
    list.add(620);
    EXPECT_TRUE(arrow.isVisible);
    list.scrollToTail();
    wait(400);
    // The content is 380 + 620 = 1000 high and the view 400, so the end lies at 400 - 1000 = -600.
    EXPECT_EQ(list.scrollView().contentPosition().y, -600);
    EXPECT_FALSE(arrow.isVisible);
}

TEST_F(ListTest, RowsOutOfViewCostNoDrawing) {
    auto& list = makeList();
    for (int row = 0; row < 1000; ++row) list.add(50);
    list.scrollTo(500);
    wait(400);
    EXPECT_EQ(list.scrollView().contentPosition().y, -499 * 50) << "the row goes to the top";
    app().display.draw();
    // A view of 400 holds eight rows of 50; the upper limit leaves room for a few draws more, but
    // not for the thousand rows.
    EXPECT_THAT(app().display.lastDrawCount(), testing::AllOf(testing::Ge(8), testing::Le(12)));

    // A fling glides on at the full frame rate; no frame of it draws more than the rows in view.
    for (const double y : {350, 300, 250, 200}) {
        app().display.touch(y == 350 ? TouchPhase::Began : TouchPhase::Moved, {150, y});
        step();
    }
    app().display.touch(TouchPhase::Ended, {150, 200});
    const double flungFrom = list.scrollView().contentPosition().y;
    int mostDrawn = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 60; ++frame) {
        step();
        app().display.draw();
        mostDrawn = std::max(mostDrawn, app().display.lastDrawCount());
    }
    // A second of frames must take less than a second to make and draw, even under the sanitizers.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_LT(list.scrollView().contentPosition().y, flungFrom - 400);
    EXPECT_LE(mostDrawn, 12);
}

}  // namespace
}  // namespace gm
