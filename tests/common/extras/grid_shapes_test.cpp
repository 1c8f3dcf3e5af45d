/*
 * Checks small geometry helpers against results worked out by hand: steps on a grid, rectangles
 * that meet, boxes read from text or centred on a point, and points in triangles. Borders count as
 * inside throughout.
 */
#include "common/extras/grid_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/json.h"

namespace gm {
namespace {

TEST(ExtrasShapes, StepsOneCellEachWay) {
    // In the order of MAP_DIRS_8, starting at y - 1 and going round through x + 1. A change to
    // that order has to be made here too.
    const std::vector<Point> steps = {{3, 2}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {2, 3}, {2, 2}};
    for (std::size_t at = 0; at < MAP_DIRS_8.size(); ++at) {
        EXPECT_EQ(getTransPos({3, 3}, MAP_DIRS_8[at]), steps[at]) << MAP_DIRS_8[at];
    }
    for (const std::string_view direction : MAP_DIRS_4) EXPECT_NE(getTransPos({3, 3}, direction), (Point{3, 3}));
    // An unknown direction leaves the position as it was.
    EXPECT_EQ(getTransPos({3, 3}, "upleft"), (Point{3, 3}));
}

TEST(ExtrasShapes, TellsWhetherRectanglesMeet) {
    struct Case {
        Box a, b;
        bool meet;
    };
    for (const Case& c : {Case{{0, 0, 10, 10}, {10, 10, 5, 5}, true},  // a shared corner
                          Case{{0, 4, 10, 2}, {4, 0, 2, 10}, true},    // a cross, no corner inside the other
                          Case{{0, 0, 10, 10}, {2, 2, 3, 3}, true},    // one inside the other
                          Case{{0, 0, 10, 10}, {10, 3, 4, 4}, true},   // a shared edge
                          Case{{0, 0, 10, 10}, {11, 0, 4, 4}, false}, Case{{0, 0, 10, 10}, {0, -5, 10, 4.9}, false}}) {
        EXPECT_EQ(checkRectHitRect(c.a, c.b), c.meet) << c.b.x << "," << c.b.y;
        // The answer must not depend on which rectangle comes first. In the last case the second
        // one ends at -5 + 4.9 = -0.1, just short of the first.
        EXPECT_EQ(checkRectHitRect(c.b, c.a), c.meet) << c.b.x << "," << c.b.y;
    }
    EXPECT_TRUE(checkPointHitRect({10, 0}, {0, 0, 10, 10}));
    EXPECT_FALSE(checkPointHitRect({10.1, 5}, {0, 0, 10, 10}));
}

TEST(ExtrasShapes, ReadsAndCentresRectangles) {
    EXPECT_EQ(encodeJson(strToRect("1,2,3,4")), "[1,2,3,4]");
    // A field that is no number becomes null and keeps its place, and a fifth field stays a text.
    EXPECT_EQ(encodeJson(strToRect("1,x,3,4,5")), R"([1,null,3,4,"5"])");
    // The point becomes the centre: 10 - 4 / 2 = 8 and 20 - 6 / 2 = 17.
    EXPECT_EQ(rectTrans(10, 20, 4, 6), (Box{8, 17, 4, 6}));
}

TEST(ExtrasShapes, FindsPointsInTrianglesOnWholeNumbers) {
    Point a{0, 0}, b{4, 0}, c{0, 4};
    struct Case {
        Point point;
        bool isInside;
    };
    for (const Case& test : {Case{{1.9, 1.9}, true}, Case{{2, 2}, true}, Case{{0, 4}, true}, Case{{3, 2.5}, false},
                             Case{{-0.1, 1}, false}}) {
        // A copy, because isInTriangle rounds the point it is given down in place: (1.9, 1.9)
        // comes back as (1, 1), and (-0.1, 1) as (-1, 1), which is outside.
        Point point = test.point;
        EXPECT_EQ(isInTriangle(point, a, b, c), test.isInside) << test.point.x << "," << test.point.y;
        EXPECT_EQ(point, (Point{std::floor(test.point.x), std::floor(test.point.y)}));
    }
}

}  // namespace
}  // namespace gm
