#include "base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace gm {
namespace {

TEST(Random, CoversBothBoundsInEitherOrder) {
    Random random(1);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(random.rand(2, -2));
    EXPECT_EQ(drawn, (std::set{-2, -1, 0, 1, 2}));
}

// Arena fights are resumed from the server's seed, so the sequence must never change between builds.
TEST(Random, GivesAFixedSequence) {
    Random random(0);
    EXPECT_EQ(random.rand(INT_MIN, INT_MAX), INT_MIN + 0xE220A839LL);
    EXPECT_EQ(random.rand(1000), 432);
}

}  // namespace
}  // namespace gm
