/*
 * Tests texts for use as addresses, image paths or file names, and builds such names from them.
 * The functions keep no state and look only at the characters, so a positive answer does not mean
 * that the file or address exists. Letters are compared as ASCII, whatever the locale.
 */
#include "common/server_text.h"

#include <algorithm>
#include <array>

namespace gm {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isPathCharacter(char c) {
    // Without the cast, bytes above 127 would be negative where char is signed, and UTF-8 letters
    // would count as control characters.
    return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < ' ';
}

bool hasParentStep(std::string_view name) {
    size_t start = 0;
    while (start <= name.size()) {
        // Without a further slash the piece runs to the end, and start then passes the size and
        // ends the loop. "a/../b" is caught, "a..b" is not.
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool isWebAddress(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || !text.substr(colon).starts_with("://")) return false;
    std::string scheme(text.substr(0, colon));
    std::ranges::transform(scheme, scheme.begin(), lowered);
    return scheme == "http" || scheme == "https";
}

bool isOpenableAddress(std::string_view text) {
    // Only the lower-case spellings: what the system opener is given is matched to the letter.
    constexpr std::array OPENABLE_SCHEMES = {"http://", "https://", "itms-apps://", "itms-appss://", "market://"};
    return std::ranges::any_of(OPENABLE_SCHEMES, [text](std::string_view scheme) { return text.starts_with(scheme); });
}

std::optional<std::string> flagImage(std::string_view country) {
    // Two ASCII letters leave no room for a dot or slash in the path: "DE" gives
    // "images/flag/de.png".
    if (country.size() != 2 || !isAsciiLetter(country[0]) || !isAsciiLetter(country[1])) return std::nullopt;
    return std::string("images/flag/") + lowered(country[0]) + lowered(country[1]) + ".png";
}

bool isResourceName(std::string_view name) {
    // Forward slashes inside are allowed, so "a/b.png" passes, while "/a" and "c:x" do not.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.find(':') != std::string_view::npos) return false;
    if (std::ranges::any_of(name, [](char c) { return static_cast<unsigned char>(c) < ' '; })) return false;
    return !hasParentStep(name);
}

bool isPlainPngName(std::string_view name) {
    constexpr std::string_view EXTENSION = ".png";
    // The extension must be lower case and follow at least one character.
    if (name.size() <= EXTENSION.size() || !name.ends_with(EXTENSION)) return false;
    if (name.front() == '.') return false;
    return std::ranges::none_of(name, isPathCharacter);
}

std::string fileNamePart(std::string_view text) {
    std::string part(text);
    std::ranges::replace_if(part, isPathCharacter, '_');
    // Done after the replacement, and on the first character only: "../a:b" becomes "_._a_b". The
    // length stays the same, and an empty text stays empty.
    if (!part.empty() && part.front() == '.') part.front() = '_';
    return part;
}

}  // namespace gm
