// The small lists and tables that data records keep as text, such as "a|b", "hp:10|str:2" and "0#1|1#0".
#pragma once

#include <algorithm>
#include <map>

#include "base/fields.h"
#include "game/cell.h"
#include "game/data/amounts.h"

namespace gm {

using Names = std::vector<std::string>;
/// Texts by name, such as a module by body part or a sound by event.
using NameMap = std::map<std::string, std::string, std::less<>>;
/// The variants of each animation, by its name without "ani_".
using AnimationSets = std::map<std::string, Names, std::less<>>;

/// Both ends included.
struct Range {
    int min = 0, max = 0;
};

inline bool contains(const Names& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

/// A record that names its own id must name the key that it stands under; it throws otherwise.
void requireOwnId(const Fields& fields, std::string_view key);

// A missing field reads as an empty one. A JSON list or object may stand in place of the text.

/// A boolean; numbers and the texts "true" and "false" also do, since servers and old saves write flags so.
bool readFlag(const Fields& fields, std::string_view name, bool fallback = false);
/// Whole numbers, such as the tile ids of "1|2|3".
std::vector<int> readNumbers(const Fields& fields, std::string_view name);
/// "a|b", or with positions: "1:a|2:b".
Names readNames(const Fields& fields, std::string_view name);
/// The "key:value" items, with typed values.
Record readPairs(const Fields& fields, std::string_view name);
NameMap readNameMap(const Fields& fields, std::string_view name);
Amounts readAmounts(const Fields& fields, std::string_view name);
/// "min:1|max:3"; nothing for an empty field.
std::optional<Range> readRange(const Fields& fields, std::string_view name);
/// "0#1|1#0".
std::vector<Cell> readOffsets(const Fields& fields, std::string_view name);
/// Every field whose name begins with "ani_".
AnimationSets readAnimationSets(const Fields& fields);

NameMap parseNameMap(std::string_view text);
/// The pieces between the separators as they are, empty ones included; none for an empty text.
Names splitAt(std::string_view text, char separator);

}  // namespace gm
