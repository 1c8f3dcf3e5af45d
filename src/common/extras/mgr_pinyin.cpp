/*
 * Loads syllables by first letter, each with the place of its tone mark, and the four marked forms
 * of each letter. A query first strips tone marks, then looks the plain syllable up, then spells
 * it in all four tones. The tables are checked while loading, and the lookups rely on that.
 */
#include "common/extras/mgr_pinyin.h"

#include <algorithm>

#include "base/fields.h"
#include "common/text_utils.h"

namespace gm {
namespace {

constexpr std::string_view PINYIN_FILE = "dat/pinyin.jsn";
constexpr std::size_t TONES = 4;

}  // namespace

Pinyin::Pinyin(const DataFiles& files) {
    const Value document = files.requireObj(PINYIN_FILE);
    const Fields tables(document, std::string(PINYIN_FILE));
    const Fields syllables = tables.child("PINYIN"), positions = tables.child("PINYIN_TUNE");
    for (const auto& [letter, list] : syllables.record()) {
        const List& places = positions.list(letter);
        // The two lists run in parallel: the place at an index belongs to the syllable at the same
        // index.
        if (places.size() != syllables.list(letter).size()) positions.reject(letter, "must have a place a syllable");
        std::vector<PinyinSyllable>& known = syllables_[letter];
        for (std::size_t at = 0; at < list.asList().size(); ++at) {
            const std::string& pinyin = list.asList()[at].asText();
            // Places count from 1 in bytes. One that is not numeric becomes 0 and is refused
            // below, so getPinYinAllTune can index the syllable with place - 1.
            const int place = static_cast<int>(places[at].toNumber().value_or(0));
            if (place < 1 || place > static_cast<int>(pinyin.size())) positions.reject(letter, "holds a wrong place");
            known.push_back({pinyin, place});
        }
    }
    const Fields tunes = tables.child("TUNES");
    for (const auto& [letter, forms] : tunes.record()) {
        // The map's key is a single char, so a longer key could not be kept whole.
        if (letter.size() != 1 || forms.asList().size() != TONES) tunes.reject(letter, "must hold four forms");
        std::array<std::string, TONES>& marked = tunes_[letter.front()];
        for (std::size_t tone = 0; tone < TONES; ++tone) marked[tone] = forms.asList()[tone].asText();
    }
}

std::string Pinyin::getPinYinNoSymbol(std::string_view text) const {
    std::string plain(text);
    for (const std::string& character : utf8_str2Tab(text)) {
        for (const auto& [letter, forms] : tunes_) {
            // Searches the characters of the original text but replaces in the copy, so the
            // replacing does not disturb the loop.
            if (std::ranges::find(forms, character) != forms.end()) plain = replaceAll(plain, character, {&letter, 1});
        }
    }
    return plain;
}

std::optional<PinyinSyllable> Pinyin::getPinYin(std::string_view text) const {
    const std::string plain = getPinYinNoSymbol(text);
    // substr(0, 1) of an empty text is empty and does not throw, so the lookup may precede the
    // test for emptiness.
    const auto list = syllables_.find(std::string_view(plain).substr(0, 1));
    if (plain.empty() || list == syllables_.end()) return std::nullopt;
    const auto found = std::ranges::find(list->second, plain, &PinyinSyllable::pinyin);
    if (found == list->second.end()) return std::nullopt;
    return *found;
}

std::optional<std::array<std::string, 4>> Pinyin::getPinYinAllTune(std::string_view text) const {
    const std::optional<PinyinSyllable> syllable = getPinYin(text);
    if (!syllable) return std::nullopt;
    // For "hao" with place 2 this is 'a', and a first form "ā" then spells "hāo".
    const char vowel = syllable->pinyin[syllable->tunePosition - 1];
    const auto forms = tunes_.find(vowel);
    if (forms == tunes_.end()) return std::nullopt;
    std::array<std::string, TONES> spelled;
    for (std::size_t tone = 0; tone < TONES; ++tone) {
        spelled[tone] = replaceAll(syllable->pinyin, {&vowel, 1}, forms->second[tone]);
    }
    return spelled;
}

}  // namespace gm
