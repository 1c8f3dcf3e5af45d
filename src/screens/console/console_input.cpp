/*
 * Turns key names into typed text, a finished line into command words, and a gm line into one that
 * can be shown. The functions keep no state: the caller passes the input in and stores what comes
 * back. typedBy and consoleKeys share NAMED_KEYS, so a mark added there is both typed and listed.
 */
#include "screens/console/console_input.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/text_utils.h"

namespace gm {
namespace {

struct KeyText {
    std::string_view key, text;
};

/// "slash" types a backslash and "backslant" a slash, as the keyboard has always done.
constexpr std::array<KeyText, 10> NAMED_KEYS = {{{"colon", ":"},
                                                 {"slash", "\\"},
                                                 {"sub", "-"},
                                                 {"underline", "_"},
                                                 {"backslant", "/"},
                                                 {"comma", ","},
                                                 {"dot", "."},
                                                 {"space", " "},
                                                 {"at", "@"},
                                                 {"shift", ""}}};

constexpr std::string_view UPPER_CASE_KEY = "u_";
constexpr char MASK = '*';

// Named keys are looked up first, then "enter" and the "u_" names; any other name types itself:
// "u_q" gives Q and "7" gives 7.
std::string typedBy(std::string_view key) {
    for (const KeyText& named : NAMED_KEYS) {
        if (named.key == key) return std::string(named.text);
    }
    if (key == "enter") return "";
    if (key.starts_with(UPPER_CASE_KEY)) {
        std::string letter(key.substr(UPPER_CASE_KEY.size()));
        for (char& c : letter) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return letter;
    }
    return std::string(key);
}

}  // namespace

std::string pressKey(std::string input, std::string_view key) {
    if (key == "backspace") {
        if (!input.empty()) input.pop_back();
    } else {
        input += typedBy(key);
    }
    // Cut after appending, so on a full input further keys change nothing, while backspace still
    // works.
    if (input.size() > CONSOLE_INPUT_MAX) input.resize(CONSOLE_INPUT_MAX);
    return input;
}

std::vector<std::string> consoleKeys() {
    std::vector<std::string> keys;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        keys.emplace_back(1, letter);
        keys.push_back(std::string(UPPER_CASE_KEY) + letter);
    }
    for (char digit = '0'; digit <= '9'; ++digit) keys.emplace_back(1, digit);
    for (const KeyText& named : NAMED_KEYS) keys.emplace_back(named.key);
    keys.insert(keys.end(), {"backspace", "enter"});
    return keys;
}

std::vector<std::string> consoleWords(std::string_view line) {
    std::vector<std::string> words;
    for (;;) {
        const std::size_t blank = line.find(' ');
        // With no blank left, blank is npos and substr takes the whole rest, so even an empty line
        // gives one empty word.
        words.push_back(toLower(line.substr(0, blank)));
        if (blank == std::string_view::npos) return words;
        line.remove_prefix(blank + 1);
    }
}

std::string maskGmWord(std::string_view line) {
    std::string masked(line);
    const std::size_t first = line.find(' ');
    if (first == std::string_view::npos || toLower(line.substr(0, first)) != "gm") return masked;
    // The min turns npos into the line's end. Only the second word is starred, one star a
    // character: "gm abc x" becomes "gm *** x".
    const std::size_t end = std::min(line.find(' ', first + 1), line.size());
    for (std::size_t at = first + 1; at < end; ++at) masked[at] = MASK;
    return masked;
}

}  // namespace gm
