/*
 * Decodes one character, taking its length from the lead byte and rejecting malformed sequences.
 */
#include "base/utf8.h"

#include <bit>

namespace gm {

Utf8Character firstCharacter(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) return {lead, 1, true};

    // Leading one bits give the length: 0xC3 gives 2, while a stray continuation byte gives 1 and
    // is rejected.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length < 2 || length > 4 || length > text.size()) return {};
    char32_t code = lead & (0x7F >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80) return {};
        code = code << 6 | (byte & 0x3F);
    }
    // Rejects overlong forms: C0 80 decodes to 0, below the two-byte minimum 0x80.
    constexpr char32_t SMALLEST_OF_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < SMALLEST_OF_LENGTH[length] || code > 0x10FFFF || isSurrogate) return {};
    return {code, length, true};
}

}  // namespace gm
