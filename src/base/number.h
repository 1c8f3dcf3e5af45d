// Numbers as the game rounds, writes and reads them, whatever the locale.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gm {

/// Halves go up, also below zero (unlike std::round).
inline double roundHalfUp(double number) {
    return std::floor(number + 0.5);
}

/// Rounds down into the range of int; anything beyond it stops at the ends, and NaN gives 0.
int toInt(double number);
/// The same for std::int64_t, for times and seeds.
std::int64_t toInt64(double number);

/// At most 14 significant digits in the general notation: 3, 0.5, 1e+15.
std::string numberText(double number);

/// A text that is wholly a finite decimal or "0x" number, with optional white space around it.
std::optional<double> parseNumber(std::string_view text);

}  // namespace gm
