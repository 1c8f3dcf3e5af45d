// Texts taken apart, encoded and fitted: the general text utilities that the screens do not use.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/value.h"

namespace gm {

/// True or false for "true" or "false" in any letter case; nothing for anything else.
std::optional<bool> stringToBool(std::string_view text);
/// "false" for false and for no value, "true" for anything else.
std::string boolToString(const Value& value);

/// The pieces at every occurrence of the separator, the empty ones included: "" gives one empty piece. A `max` is the
/// number of pieces, the last holding the rest unsplit. Nothing for an empty separator.
std::optional<std::vector<std::string>> split(std::string_view separator, std::string_view text,
                                              std::optional<int> max = {});

/// "k:v,k2:v2" as a record of texts; the value is all after the first ":", and items without one are dropped.
Record decodeTable(std::string_view text);
/// The same items as records {key, value} by position; an item without ":" leaves its place absent.
List decodeTable2(std::string_view text);
/// As decodeTable, but a bare item is kept under its first two characters: "sw01" under "sw".
Record decodeEquipeditemTable(std::string_view text);
/// The values' texts joined with ",".
std::string encodeEquipeditem(const Record& record);

/// "&", "=", "+" and control characters as "%XX", then blanks as "%20".
std::string escape(std::string_view text);
/// Every byte as "%%" and its two hexadecimal digits.
std::string escapeall(std::string_view text);
/// "+" as a blank, then "%XX" as its byte.
std::string unescape(std::string_view text);
/// The bytes of pairs of hexadecimal digits; a last odd digit is ignored. Throws for anything but such digits.
std::string HextoStr(std::string_view hex);
std::string StrtoHex(std::string_view text);
/// Each byte exclusive-or the key's byte at the same place, the key repeated, in hexadecimal. Throws for an empty key.
std::string Encrypt(std::string_view key, std::string_view text);
/// The bytes in reverse order.
std::string mirrorString(std::string_view text);
/// The sum of each byte plus `add`.
double encryStrToNumber(std::string_view text, double add);

/// Commas between the groups of three of the leading run of digits of a number or its text: "-1234.5" gives
/// "-1,234.5".
std::string comma_value(const Value& number);
/// "1st", "12th", "22nd", "113th"; with `grouped`, "1,001st". "-" for 0.
std::string formatRanking(const Value& number, bool grouped = false);
/// The Chinese numeral of a whole number of up to 16 digits, or of its text; "" for 0. Throws for what is no number.
std::string convert_arab_to_chinese(const Value& number);
/// "1.2.3" as 1.23: letters and blanks dropped, each further part a digit of `base` below the first. 0 for nothing.
double dotVertoNumber(const Value& version, double base = 10);

/// Display width: 1 for a byte below 0xC0, 2 for a character that begins with a byte from 0xC0 on.
int sb_strlen(std::string_view text);
/// The leading characters while the width taken so far is below `width`; a wide one may go one over.
std::string sb_strcut(std::string_view text, int width);
/// The text when it fits the width, else its cut followed by "...".
std::string fixString(std::string_view text, int width);

/// The folder and the name of a path; one trailing "/" is ignored. Nothing when no "/" comes before a name.
std::optional<std::pair<std::string, std::string>> splitFileName(std::string_view path);
/// Every "key=value" in a text: a key without blanks, "^" or "=", and a value without blanks.
Record TQLoadString(std::string_view text);

}  // namespace gm
