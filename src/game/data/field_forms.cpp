/*
 * Turns the loosely written fields of data records into typed lists, maps, amounts and ranges.
 * Text, JSON lists and JSON objects are first reduced to one sequence of items with an optional
 * key; the list and map readers then decide what a key means and which items they refuse. Bad
 * input ends in a rejection that throws with the field's name, so code after such a check relies
 * on the checked value. Whole numbers are read through the name reader and ranges through the pair
 * reader.
 */
#include "game/data/field_forms.h"

#include "base/error.h"
#include "base/number.h"
#include "common/pair_list.h"
#include "common/text_utils.h"

namespace gm {
namespace {

constexpr std::string_view ANIMATION_PREFIX = "ani_";

/// The items of a field in text order, each a key (absent for a bare item) and a value.
struct Item {
    // An absent key marks a bare item, which is how the readers tell "a" from "1:a".
    Value key, value;
};

// A list gives bare items, an object gives keyed ones, and text may mix both: "a|hp:10" becomes a
// bare a, then hp with 10. A plain number such as 5 counts as one bare item, so a field with a
// single entry need not be text.
std::vector<Item> itemsOf(const Value& field) {
    std::vector<Item> items;
    if (field.isRecord() && field.wasMadeAsRecord()) {
        for (const auto& [key, value] : field.asRecord()) items.push_back({key, fixType(value)});
    } else if (field.isList()) {
        for (const Value& value : field.asList()) items.push_back({{}, fixType(value)});
    } else if (field.isText()) {
        for (const Value& item : splitTo(field.asText(), "|")) {
            const List parts = item.isText() ? splitTo(item.asText(), ":") : List{item};
            if (parts.size() == 1) items.push_back({{}, parts[0]});
            if (parts.size() > 1) items.push_back({parts[0], parts[1]});
        }
    } else if (!field.isAbsent()) {
        items.push_back({{}, field});
    }
    return items;
}

std::vector<Item> itemsOf(const Fields& fields, std::string_view name) {
    const Value& field = fields[name];
    // Without this check a boolean would pass as one bare item. It is refused here because the
    // other overload does not know the field's name.
    if (field.isBool()) fields.reject(name, "expected a text, found a boolean");
    return itemsOf(field);
}

}  // namespace

void requireOwnId(const Fields& fields, std::string_view key) {
    if (!fields.has("id")) return;
    const std::string own = fields.text("id");
    if (own != key) fields.reject("id", fmt::format("\"{}\" differs from the key", own));
}

// The number 2 counts as true, but the text "2" is refused: text must be one of four spellings
// once trimmed and lowercased. Blank text gives the fallback, as an absent field does.
bool readFlag(const Fields& fields, std::string_view name, bool fallback) {
    const Value& value = fields[name];
    if (value.isAbsent()) return fallback;
    if (value.isBool()) return value.asBool();
    if (value.isNumber()) return value.asNumber() != 0;
    if (value.isText()) {
        const std::string text = toLower(trimStr(value.asText()));
        if (text.empty()) return fallback;
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
    }
    // Unknown text ends here as well as lists and records. No return follows, so the function
    // depends on reject never coming back.
    fields.reject(name, fmt::format("expected a boolean, found {}", value.kindName()));
}

// Going through readNames skips empty items and honours positions: "2:7|1:4" gives 4, 7.
std::vector<int> readNumbers(const Fields& fields, std::string_view name) {
    std::vector<int> numbers;
    for (const std::string& text : readNames(fields, name)) {
        const auto number = parseNumber(text);
        if (!number) fields.reject(name, fmt::format("\"{}\" is not a number", text));
        numbers.push_back(toInt(*number));
    }
    return numbers;
}

Names readNames(const Fields& fields, std::string_view name) {
    // Positions, where given, order the names; the names without one follow in text order.
    std::vector<std::pair<double, std::string>> placed;
    for (const Item& item : itemsOf(fields, name)) {
        if (item.value.isTable()) fields.reject(name, "expected names, found a table");
        const std::string text = item.value.toText();
        if (text.empty()) continue;
        const auto position = item.key.isAbsent() ? std::optional<double>() : item.key.toNumber();
        if (!item.key.isAbsent() && !position)
            fields.reject(name, fmt::format("\"{}\" is no position", item.key.toText()));
        // A name without a position is placed at infinity, behind the numbered ones: "2:b|c|1:a"
        // gives a, b, c.
        placed.emplace_back(position.value_or(HUGE_VAL), text);
    }
    // The sort must be stable, because bare names all share one position and would otherwise lose
    // their order.
    std::ranges::stable_sort(placed, {}, &std::pair<double, std::string>::first);
    Names names;
    for (auto& [position, text] : placed) names.push_back(std::move(text));
    return names;
}

Record readPairs(const Fields& fields, std::string_view name) {
    Record pairs;
    PairList bare;
    for (const Item& item : itemsOf(fields, name)) {
        if (item.key.isAbsent()) {
            bare.append(item.value);
        } else {
            pairs.set(item.key.toText(), item.value);
        }
    }
    // Bare items come second and yield to keys that were written out, so an explicit key keeps its
    // value wherever it stands in the text.
    for (const auto& [key, value] : bare.entries) {
        if (!pairs.contains(key)) pairs.set(key, value);
    }
    return pairs;
}

// A repeated name keeps its last value.
NameMap readNameMap(const Fields& fields, std::string_view name) {
    NameMap map;
    for (const Item& item : itemsOf(fields, name)) {
        if (item.key.isAbsent()) fields.reject(name, fmt::format("\"{}\" has no name", item.value.toText()));
        map.insert_or_assign(item.key.toText(), item.value.toText());
    }
    return map;
}

Amounts readAmounts(const Fields& fields, std::string_view name) {
    Amounts amounts;
    for (const Item& item : itemsOf(fields, name)) {
        const auto amount = item.value.toNumber();
        // Both halves are required: "hp" fails for want of a name, "hp:x" for want of a number.
        if (item.key.isAbsent() || !amount) {
            fields.reject(name, fmt::format("\"{}\" is not a name and an amount", item.value.toText()));
        }
        amounts.append(item.key.toText(), *amount);
    }
    return amounts;
}

std::optional<Range> readRange(const Fields& fields, std::string_view name) {
    const Record pairs = readPairs(fields, name);
    // An empty field means no range, while a half-written one such as "min:1" is an error.
    if (pairs.empty()) return {};
    const auto min = pairs["min"].toNumber(), max = pairs["max"].toNumber();
    if (!min || !max) fields.reject(name, "expected min:a|max:b");
    return Range{toInt(*min), toInt(*max)};
}

std::vector<Cell> readOffsets(const Fields& fields, std::string_view name) {
    const Value& field = fields[name];
    if (field.isAbsent()) return {};
    if (!field.isText()) fields.reject(name, fmt::format("expected offsets x#y, found {}", field.kindName()));
    std::vector<Cell> cells;
    try {
        for (const Point& offset : parseOffsets(field.asText())) cells.push_back({toInt(offset.x), toInt(offset.y)});
    } catch (const Error& error) {
        // parseOffsets sees only the text, so its error is raised again with the name of the
        // field.
        fields.reject(name, error.what());
    }
    return cells;
}

AnimationSets readAnimationSets(const Fields& fields) {
    AnimationSets sets;
    for (const auto& [key, value] : fields.record()) {
        // A field "ani_walk" holding "a|b" is stored under walk with the names a and b.
        if (key.starts_with(ANIMATION_PREFIX)) sets[getSuffix(key, ANIMATION_PREFIX)] = readNames(fields, key);
    }
    return sets;
}

NameMap parseNameMap(std::string_view text) {
    NameMap map;
    for (const Item& item : itemsOf(Value(text))) {
        // Items without a key are dropped here, whereas readNameMap throws on them.
        if (!item.key.isAbsent()) map.insert_or_assign(item.key.toText(), item.value.toText());
    }
    return map;
}

Names splitAt(std::string_view text, char separator) {
    Names pieces;
    if (text.empty()) return pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // For the last piece end is npos, which as a length means the rest of the text. "a||b"
        // gives a, an empty piece and b; "a|" ends with an empty piece.
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace gm
