// The checks of one language file against English, the language that all others are translated from.
#pragma once

#include "check_content/content.h"

namespace gm {

class Font;

/// Reports each key of English that the file lacks: the game would show the English text there.
void checkKeys(Content& content, const std::string& file, const Record& english, const Record& texts);
/// Reports each text whose placeholders and line breaks differ from those of the same key in English.
void checkPlaceholders(Content& content, const std::string& file, const Record& english, const Record& texts);

/// A text that the server sends to players, with its translations: language code ("en" is English) to text.
struct Translations {
    std::string file, key;
    Record byLanguage;
};

/// Reports each of the six languages that lacks the text, and each translation whose placeholders and line breaks
/// differ from those of English.
void checkTranslations(Content& content, const Translations& text);
/// Reports each character of the texts that the font cannot draw, once for the file.
void checkGlyphs(Content& content, const std::string& file, const Record& texts, const Font& font);

}  // namespace gm
