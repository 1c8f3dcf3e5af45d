/*
 * Follows an expression through its stages: splitting into tokens, ordering them into reverse
 * Polish form, and working out the value. The last test covers input that must throw an Error with
 * a telling message.
 */
#include "common/extras/rpn.h"

#include <gmock/gmock.h>

#include "base/error.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(ExtrasRpn, SplitsAndOrdersTokens) {
    // "&~" stays one token although "&" is also an operator alone.
    EXPECT_THAT(splitExpr(" 2*(hp+10) =x&~0 "), ElementsAre("2", "*", "(", "hp", "+", "10", ")", "=", "x", "&~", "0"));
    // The point is a token of its own, which is why calculateRPN later refuses "2.5" with a
    // missing operator.
    EXPECT_THAT(splitExpr("2.5"), ElementsAre("2", ".", "5"));
    EXPECT_THAT(splitExpr(""), ElementsAre(""));
    EXPECT_THAT(toRPN("1 + 2 * 3"), ElementsAre("1", "2", "3", "*", "+"));
    // Powers group from the right: 3 ^ 2 is 9 first, then 2 ^ 9 is 512.
    EXPECT_THAT(toRPN("2 ^ 3 ^ 2"), ElementsAre("2", "3", "2", "^", "^"));
    EXPECT_THAT(toRPN("sqrt(16) + 1"), ElementsAre("16", "sqrt", "1", "+"));
    // Without a separator, a run of blanks counts as one break; a given separator keeps the empty
    // piece between two commas.
    EXPECT_THAT(string_split("a  b c"), ElementsAre("a", "b", "c"));
    EXPECT_THAT(string_split("a,,b", ","), ElementsAre("a", "", "b"));
    // The pieces are added behind those already in the list passed in.
    EXPECT_THAT(string_split("", ",", {"kept"}), ElementsAre("kept", ""));
}

TEST(ExtrasRpn, WorksOutNumbersAndTruths) {
    const Record variables = {{"hp", 7}, {"a", 2}, {"name", "Wren"}};
    struct Case {
        std::string_view expression;
        Value value;
    };
    // Division and subtraction group from the left: 8 / 4 / 2 is 1, not 4. Unknown names and names
    // holding text give false rather than an error, and 1 / 0 yields a value that equals itself.
    for (const Case& c : {Case{"1 + 2 * 3", 7},
                          Case{"2 ^ 3 ^ 2", 512},
                          Case{"8 / 4 / 2", 1},
                          Case{"10 - 4 - 3", 3},
                          Case{"sqrt(16) + 1", 5},
                          Case{"cos(0)", 1},
                          Case{"exp(0) * 3", 3},
                          Case{"hp * 2", 14},
                          Case{"(a + 1) = 3", true},
                          Case{"2 * 3 = 6", true},
                          Case{"(1 + 1) = 3", false},
                          Case{"~0", true},
                          Case{"~5", false},
                          Case{"1 & 0", false},
                          Case{"0 | 2", true},
                          Case{"missing", false},
                          Case{"name", false},
                          Case{"~missing", true},
                          Case{"", false},
                          Case{"(1 + 2) * (3 + 4)", 21},
                          Case{"(1 / 0) = (1 / 0)", true}}) {
        EXPECT_EQ(calculateRPN(c.expression, variables), c.value) << c.expression;
    }
}

TEST(ExtrasRpn, RefusesWhatIsNotOneWellFormedExpression) {
    struct Case {
        std::string_view expression, message;
    };
    for (const Case& c :
         {Case{"(1 + 2", "Mismatched parentheses!"}, Case{"1 + 2)", "Mismatched parentheses!"},
          Case{"sqrt 4", "Attempt to use function as variable!"}, Case{"1, 2", "Expected ( before argument separator!"},
          Case{"2.5", "Missing operator!"}, Case{"2 3", "Missing operator!"}, Case{"- 1", "Missing operand!"},
          Case{"1 +", "Missing operand!"}, Case{"(1 = 1) + 1", "Arithmetic on a truth value!"}}) {
        // The message is matched in part, so it may carry more text around the expected words.
        EXPECT_THAT([&] { calculateRPN(c.expression, {}); }, ThrowsMessage<Error>(HasSubstr(c.message)))
            << c.expression;
    }
}

}  // namespace
}  // namespace gm
