/*
 * Reads small tables from separated text and writes them back in the same notation. Reading cuts
 * the text into items, cuts each item into its parts, and types the pieces on the way, so "10"
 * arrives as a number. Bare items and list elements are tied to the keys "1", "2" and so on, which
 * both directions rely on.
 */
#include "common/pair_list.h"

#include "base/error.h"
#include "base/number.h"
#include "common/text_utils.h"

namespace gm {
namespace {

/// An item's parts: none when it is empty, one when it is bare, else a key, a value and some to ignore.
List partsOf(const Value& item, std::string_view pairSeparator) {
    // An item that was already typed as a number or boolean is no longer text, so it is passed on
    // whole as its own single part.
    return item.isText() ? splitTo(item.asText(), pairSeparator) : List{item};
}

void appendTo(Record& table, Value item) {
    // The first free number is taken, not the count: with "1" and "3" in use, the item goes to
    // "2".
    int position = 1;
    while (table.contains(std::to_string(position))) ++position;
    table.set(std::to_string(position), std::move(item));
}

void dropTrailingGaps(List& list) {
    while (!list.empty() && list.back().isAbsent()) list.pop_back();
}

void writePair(std::string& text, std::string_view key, const Value& value) {
    // Leaving before the separator is added avoids an empty item: a list of a, absent and c
    // becomes "1:a|3:c".
    if (value.isAbsent()) return;
    if (!text.empty()) text += '|';
    text += fmt::format("{}:{}", key, value.isTable() ? fmt::format("[{}]", table2Str(value)) : value.toText());
}

}  // namespace

Value fixType(const Value& value) {
    if (!value.isText()) return value;
    if (const auto number = parseNumber(value.asText())) return *number;
    // The lowered text serves only for the comparison: "TRUE" becomes a boolean, while "Sword"
    // keeps its capital.
    const std::string lower = toLower(value.asText());
    return lower == "true" || lower == "false" ? Value(lower == "true") : value;
}

bool testValue(const Value& value) {
    if (value.isBool()) return value.asBool();
    if (value.isNumber()) return value.asNumber() > 0;
    if (value.isText()) return !value.asText().empty();
    if (value.isList()) return !value.asList().empty();
    return value.isRecord();
}

List PairList::list() const {
    List items;
    while (const Value* item = entries.find(std::to_string(items.size() + 1))) items.push_back(*item);
    return items;
}

void PairList::append(Value item) {
    appendTo(entries, std::move(item));
}

PairList parseTable(std::string_view text, const Separators& separators) {
    PairList table;
    for (const Value& item : splitTo(text, separators.item)) {
        const List parts = partsOf(item, separators.pair);
        // "hp:10|sword|shield" gives the keys hp, sword, shield and the entries hp=10, 1=sword,
        // 2=shield. An empty item adds an absent key and no entry, so keys can be longer than
        // entries.
        table.keys.push_back(parts.empty() ? Value() : parts[0]);
        if (parts.size() == 1) table.append(parts[0]);
        if (parts.size() > 1) {
            const bool holdsLists = !separators.list.empty();
            // With "," as the list separator, "a:x,y" stores the list x, y, and "a:x" still stores
            // a list, of one element. Parts after the second are ignored.
            table.entries.set(parts[0].toText(), holdsLists ? Value(partsOf(parts[1], separators.list)) : parts[1]);
        }
    }
    dropTrailingGaps(table.keys);
    return table;
}

List parseList(std::string_view text, const Separators& separators) {
    List list;
    for (const Value& item : splitTo(text, separators.item)) {
        const List parts = partsOf(item, separators.pair);
        // "a||b:2" gives a, an absent value, and a record with b=2.
        if (parts.size() > 1) {
            list.emplace_back(Record{{parts[0].toText(), parts[1]}});
        } else {
            list.push_back(parts.empty() ? Value() : parts[0]);
        }
    }
    dropTrailingGaps(list);
    return list;
}

std::vector<std::string> parseTexts(std::string_view text) {
    std::vector<std::string> texts;
    for (const Value& item : parseList(text)) {
        // Pairs arrive as records and are left out with the gaps: "a|b:2|7" gives "a" and "7".
        if (!item.isAbsent() && !item.isTable()) texts.push_back(item.toText());
    }
    return texts;
}

std::string table2Str(const Value& table) {
    std::string text;
    if (table.isRecord()) {
        for (const auto& [key, value] : table.asRecord()) writePair(text, key, value);
    } else if (table.isList()) {
        int position = 0;
        for (const Value& element : table.asList()) writePair(text, std::to_string(++position), element);
    }
    return text;
}

List splitTo(std::string_view text, std::string_view separator) {
    List pieces;
    // Trimming comes before typing, so " 10 " is seen as a number.
    for (const std::string& piece : splitString(text, separator)) pieces.push_back(fixType(trimStr(piece)));
    return pieces;
}

Record splitToRecord(std::string_view text, std::string_view separator, const std::vector<std::string_view>& names) {
    Record record;
    auto name = names.begin();
    for (const std::string& piece : splitString(text, separator)) {
        // With the names id and count, the pieces x, 5 and y become id=x, count=5 and 1=y. When
        // there are fewer pieces than names, the remaining names are not set.
        if (name == names.end()) {
            appendTo(record, fixType(piece));
        } else {
            record.set(*name++, fixType(piece));
        }
    }
    return record;
}

std::vector<Point> parseOffsets(std::string_view text) {
    std::vector<Point> offsets;
    for (const std::string& item : splitString(text, "|")) {
        const List parts = splitTo(item, "#");
        if (parts.empty()) continue;
        // The size is tested first because parts[1] exists only from two parts on. "0#x" throws,
        // and a third part is ignored.
        if (parts.size() < 2 || !parts[0].isNumber() || !parts[1].isNumber()) fail("\"{}\" is not an offset x#y", item);
        offsets.push_back({parts[0].asNumber(), parts[1].asNumber()});
    }
    return offsets;
}

}  // namespace gm
