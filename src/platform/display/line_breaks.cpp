/*
 * Cuts UTF-8 text into paragraphs and fills lines greedily from each. wrapLines asks
 * firstLineLength how many characters fit, takes them off the rest and repeats until the paragraph
 * is used up. All widths come from the caller's advance function, which is also told the following
 * character.
 */
#include "platform/display/line_breaks.h"

#include <algorithm>

#include "base/utf8.h"

namespace gm {
namespace {

constexpr std::u32string_view NEVER_FIRST =
    U"!%),.:;?]}’”…‥、。〉》」』】〕〗〜・ー々ゝゞヽヾ！％），．：；？］｝～"
    U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
constexpr std::u32string_view NEVER_LAST = U"([{‘“〈《「『【〔〖（［｛";

/// Keeps a text that was measured and then given exactly that width on one line.
constexpr double WIDTH_TOLERANCE = 1e-6;

bool isAmong(char32_t character, std::u32string_view set) {
    return set.find(character) != std::u32string_view::npos;
}

/// Ideographs, kana, their punctuation and the full-width forms: what is written without spaces.
bool isUnspaced(char32_t character) {
    const auto within = [character](char32_t first, char32_t last) { return character >= first && character <= last; };
    // These letters lie inside the first range below, yet Korean breaks at spaces.
    const bool isHangulLetter = within(0x3130, 0x318F);
    return (within(0x2E80, 0x9FFF) && !isHangulLetter) || within(0xF900, 0xFAFF) || within(0xFF00, 0xFF9F) ||
           within(0x20000, 0x3FFFF);
}

bool mayBreakBetween(char32_t before, char32_t after) {
    // A run of spaces thus stays with the line it follows, and the next line starts with a word.
    if (after == U' ') return false;
    // After a space a line may start with the full stop of ".5", but not with a lone "!".
    if (before == U' ') return after == U'.' || !isAmong(after, NEVER_FIRST);
    if (before == U'-') return after > U'9';  // A sign stays with its number.
    return (isUnspaced(before) || isUnspaced(after)) && !isAmong(after, NEVER_FIRST) && !isAmong(before, NEVER_LAST);
}

std::vector<std::u32string> paragraphsOf(std::string_view utf8) {
    // Starting with one paragraph gives an empty text its one line; a line feed at the very end
    // adds an empty one.
    std::vector<std::u32string> paragraphs(1);
    while (!utf8.empty()) {
        const Utf8Character character = firstCharacter(utf8);
        utf8.remove_prefix(character.length);
        if (character.code == U'\n') {
            paragraphs.emplace_back();
        } else if (character.code == U'\t') {
            paragraphs.back() += U' ';
        } else if (character.code >= U' ') {
            // Other control characters, such as a carriage return, fall away.
            paragraphs.back() += character.code;
        }
    }
    return paragraphs;
}

double advanceAt(std::u32string_view text, std::size_t index, const PenAdvance& advance) {
    return advance(text[index], index + 1 < text.size() ? text[index + 1] : 0);
}

/// How many characters go on the first line, the spaces after it included.
std::size_t firstLineLength(std::u32string_view text, double width, const PenAdvance& advance) {
    std::size_t lastBreak = 0;
    double pen = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Noted before the width check, so a break right in front of the character that overflows
        // still counts.
        if (index > 0 && mayBreakBetween(text[index - 1], text[index])) lastBreak = index;
        pen += advanceAt(text, index, advance);
        // With width 5 and advances of 1, "abc defg" overflows at "e" and returns 4, the break
        // after the space; "abcdefg" has no break and is cut at 5. Spaces may hang over the edge.
        // The first character is accepted however wide it is, or wrapLines would never get to the
        // end.
        if (pen > width + WIDTH_TOLERANCE && index > 0 && text[index] != U' ') return lastBreak > 0 ? lastBreak : index;
    }
    return text.size();
}

}  // namespace

std::vector<WrappedLine> wrapLines(std::string_view utf8, double width, const PenAdvance& advance) {
    std::vector<WrappedLine> lines;
    for (const std::u32string& paragraph : paragraphsOf(utf8)) {
        std::u32string_view rest = paragraph;
        // The body runs once even for an empty paragraph, which keeps blank lines.
        do {
            std::u32string_view line = width > 0 ? rest.substr(0, firstLineLength(rest, width, advance)) : rest;
            // Done before the trimming, so that dropped spaces do not turn up on the next line. A
            // paragraph's last line keeps its spaces.
            rest.remove_prefix(line.size());
            while (!rest.empty() && line.ends_with(U' ')) line.remove_suffix(1);
            double lineWidth = 0;
            // Measured afresh: the trailing spaces are gone, and the last character now counts as
            // having none after it.
            for (std::size_t index = 0; index < line.size(); ++index) lineWidth += advanceAt(line, index, advance);
            lines.push_back({std::u32string(line), lineWidth});
        } while (!rest.empty());
    }
    return lines;
}

}  // namespace gm
