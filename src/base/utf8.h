// Walking UTF-8 text that may come from anywhere.
#pragma once

#include <string_view>

namespace gm {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

struct Utf8Character {
    char32_t code = REPLACEMENT_CHARACTER;
    std::size_t length = 1;  ///< In bytes.
    bool isValid = false;
};

/// The first character of a text that is not empty. A malformed one reads as one byte, the replacement character.
Utf8Character firstCharacter(std::string_view text);

}  // namespace gm
