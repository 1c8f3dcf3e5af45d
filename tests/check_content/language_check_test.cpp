// The checks of a language file against English.
#include "check_content/language_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gm {
namespace {

const std::string FILE = "lang/lang_xx.jsn";
// The keys stand for the things a translation can get wrong: plain text, two numbered
// placeholders, and a line break written as <br>.
const Record ENGLISH = {{"caption.ok", "OK"}, {"tip.got", "Got {1} x{2}"}, {"text.two", "One<br>two"}};

struct Case {
    const char* name;
    Record texts;
    std::vector<std::string> problems;

    friend void PrintTo(const Case& check, std::ostream* out) { *out << check.name; }
};

class LanguageCheckTest : public testing::TestWithParam<Case> {};

TEST_P(LanguageCheckTest, ReportsEachKeyThatDiffersFromEnglish) {
    Content content;
    // Both checks add to one Content, so missing keys come before placeholder problems, and the
    // order counts in the comparison below.
    checkKeys(content, FILE, ENGLISH, GetParam().texts);
    checkPlaceholders(content, FILE, ENGLISH, GetParam().texts);
    EXPECT_THAT(content.problems(), testing::ElementsAreArray(GetParam().problems));
}

// In the first case a key that English lacks goes unreported. In the second, "{2} {1}" passes,
// because the order of placeholders is free. In the third, a real line break counts as the <br> of
// English, so only the lost {2} is reported.
INSTANTIATE_TEST_SUITE_P(
    Files, LanguageCheckTest,
    testing::Values(Case{"complete",
                         {{"caption.ok", "好"}, {"tip.got", "获得{1}×{2}"}, {"text.two", "一<br>二"}, {"extra", "x"}},
                         {}},
                    Case{"lacks two keys",
                         {{"tip.got", "{2} {1}"}},
                         {FILE + ": caption.ok: is missing, so English shows in its place",
                          FILE + ": text.two: is missing, so English shows in its place"}},
                    Case{"a line break as a real one, a placeholder lost",
                         {{"caption.ok", "好"}, {"tip.got", "获得{1}"}, {"text.two", "一\n二"}},
                         {FILE + ": tip.got: holds {1} where English holds {1}, {2}"}}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace gm
