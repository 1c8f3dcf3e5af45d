// Lookups by position and by value in lists and records, the general table utilities that the screens do not use.
//
// Entries are visited in order: a list's by position, whose keys are the numbers from 1, a record's as they were
// added. Copies of a Value are deep, so a table is copied by copying it; the debug dump is dumpValue of the log.
#pragma once

#include <functional>
#include <optional>

#include "base/value.h"

namespace gm {

/// Calls back with every table that a table, or a table within it, holds under `key`. The table itself is level 1;
/// one at level n is looked into only while n is below `depthLimit`.
void tableAction(const Value& table, std::optional<int> depthLimit, std::string_view key,
                 const std::function<void(const Value&)>& callback);

/// 0 for what is no table.
std::size_t table_size(const Value& table);
/// The position, from 1, of the first entry whose value has the text of `wanted`. Tables have no such text.
std::optional<int> table_get_index(const Value& table, const Value& wanted);
/// Absent when the position is out of range.
Value table_get_by_index(const Value& table, int position);
Value table_get_key_by_index(const Value& table, int position);
List table_get_keys(const Value& table);
/// Removes the first element equal to the value; false when there is none.
bool tableRemoveValue(List& list, const Value& value);
/// The key of the first entry equal to the value; absent when there is none.
Value tableFind(const Value& table, const Value& value);
/// {"__ns": names, "__vs": rows} as one record a row, from each name to the row's value at its place. Nothing for an
/// absent value.
std::optional<List> ArrayDecodeName(const Value& table);

}  // namespace gm
