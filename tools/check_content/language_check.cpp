// Every language file says all that English says, with the same placeholders, in letters that the game's font can
// draw.
#include "check_content/language_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>
#include <set>

#include "base/utf8.h"
#include "check_content/content.h"
#include "platform/display/font.h"
#include "platform/platform.h"

namespace gm {
namespace {

const std::string ENGLISH = "lang/lang_default.jsn";
/// The codes under which the server writes each text; the game picks its own language among them.
const std::vector<std::string_view> SERVER_LANGUAGES = {"zh-Hans", "zh-Hant", "en", "ja", "ko", "sp"};

/// What a text fills in or breaks on: "{1}", "{name}" or "{caption.sword}", printf's "%s", and line breaks.
std::vector<std::string> placeholdersOf(const std::string& text) {
    // Static, so the pattern is compiled once. "Hi {name}<br>%1$d" yields "{name}", a line break
    // and "%1$d"; a percent sign before other characters, as in "5% off", is not matched.
    static const std::regex PLACEHOLDER(R"(\{[^{}]*\}|%(\d+\$)?[sd@]|<br>|\n)");
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), PLACEHOLDER); match != std::sregex_iterator();
         ++match) {
        // Both spellings of a line break become one, so a translation may use "<br>" where English
        // has a newline.
        found.push_back(match->str() == "<br>" ? "\n" : match->str());
    }
    // Sorting lets a translation reorder its placeholders, while repeats still count: "{2} {1}"
    // equals "{1} {2}", but "{1}" alone does not equal "{1} {1}".
    std::ranges::sort(found);
    return found;
}

std::string listed(const std::vector<std::string>& placeholders) {
    if (placeholders.empty()) return "none";
    std::vector<std::string> shown;
    // A line break is spelled out in words, because main prints each problem on a line of its own.
    for (const std::string& placeholder : placeholders)
        shown.push_back(placeholder == "\n" ? "a line break" : placeholder);
    return fmt::format("{}", fmt::join(shown, ", "));
}

}  // namespace

/// Each missing character is named once a file, at the first text that holds it.
void checkGlyphs(Content& content, const std::string& file, const Record& texts, const Font& font) {
    // Filled by the last operand of the test below, so it takes in just the characters that the
    // font lacks. A character missing from forty texts gives one report, at the first key met.
    std::set<char32_t> reported;
    for (const auto& [key, text] : texts) {
        if (!text.isText()) continue;
        const std::string_view whole = text.asText();
        // The header does not advance; the body adds the character's byte length before any
        // continue, so that skipping a character cannot stall the loop.
        for (std::size_t at = 0; at < whole.size();) {
            const Utf8Character character = firstCharacter(whole.substr(at));
            const std::string_view letter = whole.substr(at, character.length);
            at += character.length;
            if (!character.isValid) {
                content.report({file, key}, "is not UTF-8");
                // Past a bad byte the character boundaries are in doubt, so the rest of this text
                // is skipped; the next text is still read.
                break;
            }
            // Line breaks and other controls are laid out, not drawn.
            if (character.code < U' ' || font.provides(character.code) || !reported.insert(character.code).second)
                continue;
            content.report({file, key}, fmt::format("the font has no glyph for U+{:04X} \"{}\"",
                                                    static_cast<std::uint32_t>(character.code), letter));
        }
    }
}

void checkKeys(Content& content, const std::string& file, const Record& english, const Record& texts) {
    for (const auto& entry : english) {
        if (!texts.contains(entry.first))
            content.report({file, entry.first}, "is missing, so English shows in its place");
    }
}

void checkPlaceholders(Content& content, const std::string& file, const Record& english, const Record& texts) {
    for (const auto& [key, text] : texts) {
        const Value& source = english[key];
        if (!text.isText() || !source.isText()) continue;
        const std::vector<std::string> wanted = placeholdersOf(source.asText());
        const std::vector<std::string> given = placeholdersOf(text.asText());
        if (given != wanted)
            content.report({file, key}, fmt::format("holds {} where English holds {}", listed(given), listed(wanted)));
    }
}

void checkTranslations(Content& content, const Translations& text) {
    const Place place{text.file, text.key};
    for (const std::string_view language : SERVER_LANGUAGES) {
        if (!text.byLanguage[language].isText()) content.report(place, fmt::format("has no text in {}", language));
    }
    const Value& source = text.byLanguage["en"];
    // The loop above has already reported the lack, as "en" is among the codes it goes through.
    if (!source.isText()) return;
    const std::vector<std::string> wanted = placeholdersOf(source.asText());
    // Goes through the codes present, not SERVER_LANGUAGES, so a translation under a further code
    // is compared too.
    for (const auto& [language, translation] : text.byLanguage) {
        if (!translation.isText() || language == "en") continue;
        const std::vector<std::string> given = placeholdersOf(translation.asText());
        if (given != wanted) {
            content.report(
                place, fmt::format("holds {} in {} where English holds {}", listed(given), language, listed(wanted)));
        }
    }
}

namespace {

void checkLanguages(Content& content) {
    // Read once for all files and outside the attempts below: if English cannot be read, the whole
    // check ends in main's attempt.
    const Record english = content.read(ENGLISH).asRecord();
    const FontPtr font = content.app().platform.systemFont();
    for (const std::string& file : content.files(".jsn")) {
        if (!file.starts_with("lang/")) continue;
        content.attempt({file}, [&] {
            const Record texts = content.read(file).asRecord();
            // English is not compared with itself, but its glyphs are checked like those of the
            // others.
            if (file != ENGLISH) {
                checkKeys(content, file, english, texts);
                checkPlaceholders(content, file, english, texts);
            }
            checkGlyphs(content, file, texts, *font);
        });
    }
}

const ContentCheck CHECK = checkLanguages;

}  // namespace
}  // namespace gm
