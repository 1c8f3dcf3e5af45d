// The checks of one language file against English, the language that all others are translated from.
#pragma once

#include "check_content/content.h"

namespace gm {

/// Reports each key of English that the file lacks: the game would show the English text there.
void checkKeys(Content& content, const std::string& file, const Record& english, const Record& texts);
/// Reports each text whose placeholders and line breaks differ from those of the same key in English.
void checkPlaceholders(Content& content, const std::string& file, const Record& english, const Record& texts);

}  // namespace gm
