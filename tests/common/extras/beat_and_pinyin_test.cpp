/*
 * Checks two helpers that have nothing to do with each other: one turns a place in a ranking into
 * a percentage, the other strips, looks up and writes the tone marks of pinyin. The ranking is
 * tried on a small table with known results, then on the shipped table for its shape alone.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "base/error.h"
#include "base/random.h"
#include "common/core_fixture.h"
#include "common/extras/mgr_beat.h"
#include "common/extras/mgr_pinyin.h"

namespace gm {
namespace {

using testing::ElementsAre;

class ExtrasBeat : public CoreFixture {
protected:
    ExtrasBeat() {
        // The beat member is already built when this body runs, so the file has to be there before
        // init, not before the constructor.
        putFile(ownResources / "dat/percent.jsn", "[0.1, 0.3, 0.6, 0.9]");
        beat.init();
    }

    Random random{7};
    BeatPercentile beat{DataFiles(ownResources), random, log};
};

bool hasAtMostTwoDecimals(double percent) {
    // Most hundredths have no exact binary form, so the product is compared with some tolerance.
    return std::abs(percent * 100 - std::round(percent * 100)) < 1e-6;
}

TEST_F(ExtrasBeat, TheEndsTakeTheirEntriesAndTheMiddleADrawBetweenMidpoints) {
    struct Case {
        int position;
        double percent;
    };
    // 0.1 × 100 leaves a trace that a plain remainder of 0.01 takes for a whole hundredth: 9.99 instead of 10.
    for (const Case& c : {Case{1, 0}, Case{0, 0}, Case{2, 10}, Case{5, 90}}) {
        EXPECT_EQ(beat.getBeat(c.position, 4), c.percent) << c.position;
    }
    for (int draw = 0; draw < 50; ++draw) {
        // Place 3 falls on the entry 0.3. The midpoints to its neighbours 0.1 and 0.6 are 0.2 and
        // 0.45, so the draw lies between 20 and 45, and its lowest value is a hundredth of that
        // span above 20.
        const double percent = beat.getBeat(3, 4);
        EXPECT_GE(percent, 20.25);
        EXPECT_LE(percent, 45);
        EXPECT_TRUE(hasAtMostTwoDecimals(percent)) << percent;
    }
    EXPECT_THAT(console, testing::HasSubstr("beat-beat%0.01"));
    EXPECT_THROW(beat.getBeat(7, 4), Error);
}

TEST_F(ExtrasBeat, TheShippedTableRisesFromNoneToAll) {
    BeatPercentile shipped(files, random, log);
    shipped.init();
    const std::vector<double>& table = shipped.percent();
    ASSERT_GE(table.size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(table));
    EXPECT_EQ(table.front(), 0);
    EXPECT_EQ(table.back(), 1);
    const int places = static_cast<int>(table.size());
    EXPECT_EQ(shipped.getBeat(places + 1, places), 100);
}

TEST(ExtrasPinyin, LooksUpSyllablesAndSpellsTheirTones) {
    const Pinyin pinyin(DataFiles("res"));
    // Without its marks ü is spelt v.
    EXPECT_EQ(pinyin.getPinYinNoSymbol("hǎo lǜ ā"), "hao lv a");
    // The number is not the tone but the place, counted from 1, of the letter that carries the
    // mark: the a in "hao" is the second letter, the one in "chuang" the fourth.
    EXPECT_EQ(pinyin.getPinYin("hǎo"), (PinyinSyllable{"hao", 2}));
    EXPECT_EQ(pinyin.getPinYin("chuāng"), (PinyinSyllable{"chuang", 4}));
    EXPECT_EQ(pinyin.getPinYin("xiu"), (PinyinSyllable{"xiu", 3}));
    EXPECT_EQ(pinyin.getPinYin("er"), (PinyinSyllable{"er", 1}));
    EXPECT_THAT(*pinyin.getPinYinAllTune("hao"), ElementsAre("hāo", "háo", "hǎo", "hào"));
    EXPECT_THAT(*pinyin.getPinYinAllTune("lv"), ElementsAre("lǖ", "lǘ", "lǚ", "lǜ"));
    EXPECT_THAT(*pinyin.getPinYinAllTune("jiǒng"), ElementsAre("jiōng", "jióng", "jiǒng", "jiòng"));
    // No syllable, no text, a lone letter, a digit and a capital all give an empty result.
    for (const char* nothing : {"hax", "", "i", "7", "Hao"}) {
        EXPECT_FALSE(pinyin.getPinYin(nothing)) << nothing;
        EXPECT_FALSE(pinyin.getPinYinAllTune(nothing)) << nothing;
    }
}

}  // namespace
}  // namespace gm
