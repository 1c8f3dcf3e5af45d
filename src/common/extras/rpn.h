// A small language of numbers, truth values and named variables: "hp * 2 = 14 & ~dead", worked out in reverse Polish
// order. Only whole numbers can be written, and there is no unary minus. "=", "&" and "|" bind as tightly as "*".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/value.h"

namespace gm {

/// Appends to the list the pieces between separators, which are runs of white space by default. An empty text gives
/// one empty piece.
std::vector<std::string> string_split(std::string_view text, std::optional<std::string_view> separator = {},
                                      std::vector<std::string> list = {});
/// Runs of letters and digits, the single characters of "+-*/^()", and whatever lies between them.
std::vector<std::string> splitExpr(std::string_view expression);
/// The tokens in reverse Polish order. Throws for a function without "(", and for parentheses that do not pair.
std::vector<std::string> toRPN(std::string_view expression);
/// A number or a truth value. A name takes its variable's value as a number, and is false without one. Throws as
/// toRPN does, and for an operator short of operands, values left without an operator ("2.5") and arithmetic on a
/// truth value.
Value calculateRPN(std::string_view expression, const Record& variables);

}  // namespace gm
