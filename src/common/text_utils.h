// Small operations on texts.
#pragma once

#include <cstdint>

#include "base/value.h"

namespace gm {

/// Without blanks at either end. Tabs and line breaks stay.
std::string_view trimStr(std::string_view text);
/// ASCII letters only.
std::string toLower(std::string_view text);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

/// What follows the first `prefix.size()` bytes, whatever they are: ("pcBody", "pc") gives "Body".
std::string getSuffix(std::string_view text, std::string_view prefix);
/// What precedes the last `suffix.size()` bytes, whatever they are: ("dmg_max", "_max") gives "dmg".
std::string getPrefix(std::string_view text, std::string_view suffix);

/// The pieces between separators, empty ones included; "" and " " have none, and an empty separator gives single
/// bytes. A `max` above 0 drops the pieces beyond it.
std::vector<std::string> splitString(std::string_view text, std::string_view separator, int max = 0);
/// Whether the value's text is one of the pieces of "a,b,c".
bool enumString(const Value& value, std::string_view csv);

/// Form encoding of a text or number; "" for an absent value and for false.
std::string urlencode(const Value& value);

/// Rounded down, with commas between thousands. Takes numeric texts too; anything else reads as 0.
std::string formatNumber(const Value& number);

struct TimeSuffixes {
    std::string_view days = "d ", hours = "h", minutes = "m", seconds = "s";
};
/// "1d 2h5s": the parts that are not 0. "" below one second.
std::string getTimeStringBySec(double seconds, const TimeSuffixes& suffixes = {});
/// Noon, in local time, of the day of a moment given in seconds since 1970.
std::int64_t fixDayTime(std::int64_t time);

/// The characters of a UTF-8 text. Bytes that belong to none are dropped.
std::vector<std::string> utf8_str2Tab(std::string_view text);
int utf8_getUTFLen(std::string_view text);
bool utf8_compare(std::string_view a, std::string_view b);
/// The bytes that the first `count` characters take; the first character always counts.
int utf8_getUTFLenWithCount(std::string_view text, int count);

}  // namespace gm
