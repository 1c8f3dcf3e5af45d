// The syllables of Hanyu Pinyin and where each carries its tone mark, read from "dat/pinyin.jsn". The letter ü is
// written v.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/data_files.h"

namespace gm {

struct PinyinSyllable {
    std::string pinyin;    ///< Without tone marks.
    int tunePosition = 0;  ///< The letter, from 1, that carries the mark.
    bool operator==(const PinyinSyllable&) const = default;
};

class Pinyin {
public:
    /// Throws when the tables are missing or malformed.
    explicit Pinyin(const DataFiles& files);

    /// The text with each marked vowel as its plain letter.
    std::string getPinYinNoSymbol(std::string_view text) const;
    /// Nothing for a text that is no syllable, or whose first letter begins none.
    std::optional<PinyinSyllable> getPinYin(std::string_view text) const;
    /// The syllable in the four tones.
    std::optional<std::array<std::string, 4>> getPinYinAllTune(std::string_view text) const;

private:
    std::map<std::string, std::vector<PinyinSyllable>, std::less<>> syllables_;  ///< By first letter.
    std::map<char, std::array<std::string, 4>> tunes_;                           ///< By vowel.
};

}  // namespace gm
