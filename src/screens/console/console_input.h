// The console's line of input: what its keys type, how a line splits into words, and the GM word kept out of sight.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gm {

inline constexpr std::size_t CONSOLE_INPUT_MAX = 32;

/// The input after a press of the key of that name, cut to CONSOLE_INPUT_MAX characters. "shift" and "enter" leave
/// it as it is; so does "backspace" on an empty input.
std::string pressKey(std::string input, std::string_view key);

/// The names of every key that the keyboard must have: the letters in both cases, the digits, the marks, and the
/// keys that do more than type.
std::vector<std::string> consoleKeys();

/// The words between single blanks, two blanks in a row giving an empty word, each lower-cased.
std::vector<std::string> consoleWords(std::string_view line);

/// The line with the second word of "gm" turned into stars, as it may be shown and remembered.
std::string maskGmWord(std::string_view line);

}  // namespace gm
