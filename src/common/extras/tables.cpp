#include "common/extras/tables.h"

#include <algorithm>

#include "base/fields.h"

namespace gm {
namespace {

/// Calls `visit(key, value)` for each entry in order until it returns false.
template <class Visit>
void forEachEntry(const Value& table, Visit visit) {
    if (table.wasMadeAsRecord()) {
        for (const auto& [key, value] : table.asRecord()) {
            if (!visit(Value(key), value)) return;
        }
    } else if (table.isList()) {
        int position = 0;
        for (const Value& value : table.asList()) {
            if (!visit(Value(++position), value)) return;
        }
    }
}

/// The key and the value of the entry visited at a position from 1.
std::optional<std::pair<Value, Value>> entryAt(const Value& table, int position) {
    std::optional<std::pair<Value, Value>> found;
    forEachEntry(table, [&](const Value& key, const Value& value) {
        if (--position > 0) return true;
        if (position == 0) found.emplace(key, value);
        return false;
    });
    return found;
}

void walk(const Value& table, int level, std::optional<int> depthLimit, std::string_view wanted,
          const std::function<void(const Value&)>& callback) {
    forEachEntry(table, [&](const Value& key, const Value& value) {
        if (!value.isTable()) return true;
        if (key.toText() == wanted) callback(value);
        if (!depthLimit || level + 1 < *depthLimit) walk(value, level + 1, depthLimit, wanted, callback);
        return true;
    });
}

}  // namespace

void tableAction(const Value& table, std::optional<int> depthLimit, std::string_view key,
                 const std::function<void(const Value&)>& callback) {
    walk(table, 1, depthLimit, key, callback);
}

std::size_t table_size(const Value& table) {
    std::size_t size = 0;
    forEachEntry(table, [&](const Value&, const Value&) {
        ++size;
        return true;
    });
    return size;
}

std::optional<int> table_get_index(const Value& table, const Value& wanted) {
    std::optional<int> found;
    int position = 0;
    forEachEntry(table, [&](const Value&, const Value& value) {
        ++position;
        const bool isMatch =
            !value.isTable() && !wanted.isTable() && !wanted.isAbsent() && value.toText() == wanted.toText();
        if (isMatch) found = position;
        return !isMatch;
    });
    return found;
}

Value table_get_by_index(const Value& table, int position) {
    const auto entry = entryAt(table, position);
    return entry ? entry->second : Value();
}

Value table_get_key_by_index(const Value& table, int position) {
    const auto entry = entryAt(table, position);
    return entry ? entry->first : Value();
}

List table_get_keys(const Value& table) {
    List keys;
    forEachEntry(table, [&](const Value& key, const Value&) {
        keys.push_back(key);
        return true;
    });
    return keys;
}

bool tableRemoveValue(List& list, const Value& value) {
    const auto found = std::ranges::find(list, value);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

Value tableFind(const Value& table, const Value& value) {
    Value found;
    forEachEntry(table, [&](const Value& key, const Value& entry) {
        if (entry == value) found = key;
        return found.isAbsent();
    });
    return found;
}

std::optional<List> ArrayDecodeName(const Value& table) {
    if (table.isAbsent()) return std::nullopt;
    const Fields fields(table, "a named array");
    const List& names = fields.list("__ns");
    List rows;
    for (const Value& row : fields.list("__vs")) {
        Record record;
        for (std::size_t at = 0; at < names.size() && at < row.asList().size(); ++at) {
            record.set(names[at].toText(), row.asList()[at]);
        }
        rows.emplace_back(std::move(record));
    }
    return rows;
}

}  // namespace gm
