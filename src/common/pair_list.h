// The text forms in which data files and saves keep small tables: "hp:10|str:2|sword" and "0#1|1#0".
#pragma once

#include "base/value.h"
#include "platform/display/geometry.h"

namespace gm {

/// "true" and "false" in any letter case become booleans, and numeric texts numbers. Anything else stays.
Value fixType(const Value& value);

/// Whether a data value is set: true, a number above 0, or a text or table that is not empty.
bool testValue(const Value& value);

/// Pairs and bare items in one table. Keys are kept as texts, and bare items take the keys "1", "2" and so on, so
/// "a|b" and "1:a|2:b" are the same table.
struct PairList {
    Record entries;
    /// By position in the text: a pair's key, a bare item's value, or absent for an empty item.
    List keys;

    const Value& operator[](std::string_view key) const { return entries[key]; }
    /// The entries "1", "2" and so on, up to the first gap.
    List list() const;
    void append(Value item);
};

struct Separators {
    std::string_view item = "|";
    std::string_view pair = ":";
    std::string_view list;  ///< When given, the value of every pair is split further, into a list.
};

/// Keys and values are trimmed and typed. No text is malformed.
PairList parseTable(std::string_view text, const Separators& separators = {});
/// By position: a bare item's value, a record holding one pair, or absent for an empty item before the last.
List parseList(std::string_view text, const Separators& separators = {});
/// The text forms of the bare items, for the many lists of ids.
std::vector<std::string> parseTexts(std::string_view text);

/// Writes a record or a list as pairs. A nested table is written in brackets, and does not read back.
std::string table2Str(const Value& table);

/// The pieces, trimmed and typed.
List splitTo(std::string_view text, std::string_view separator);
/// The pieces, typed but not trimmed, under the names in turn; those left over under "1", "2" and so on.
Record splitToRecord(std::string_view text, std::string_view separator, const std::vector<std::string_view>& names);
/// "0#1|1#0" as points. Empty items are skipped; throws for an item without two numbers.
std::vector<Point> parseOffsets(std::string_view text);

}  // namespace gm
