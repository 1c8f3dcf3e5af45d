// A map whose keys are texts or tables. A table key carries its place in each map that holds it, under a field named
// for the map, so that finding it is one lookup and one table can key several maps.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "base/value.h"

namespace gm {

using TablePtr = std::shared_ptr<Record>;

/// The class that maps are made of: its name, for messages, and how many it has made.
struct HashMapClass {
    std::string cname = "HashMap";
    int Instance_num = 0;
};

class HashMap {
public:
    /// A text, or a table; a null table is no key.
    using Key = std::variant<std::string, TablePtr>;

    explicit HashMap(HashMapClass& mapClass);

    /// Setting a table again gives it a new place; the old one stays, out of reach. Throws for a null table.
    void setElement(const Key& key, Value value);
    /// A text whose value is false counts as missing. Nothing for a null table.
    std::optional<bool> findKey(const Key& key) const;
    Value getValue(const Key& key) const;
    /// A text's entry goes, and is returned; a table gives up its place and its marker, and nothing is returned.
    std::optional<std::pair<std::string, Value>> delElement(const Key& key);

    int map_id() const { return map_id_; }
    /// The field that marks a table as a key of this map.
    std::string markerName() const;

private:
    int addElement_(TablePtr key, Value value);
    std::optional<int> slotOf(const TablePtr& table) const;

    const HashMapClass& class_;
    int element_count_ = 0;
    std::map<int, TablePtr> map_key_;
    std::map<int, Value> map_value_;
    std::map<std::string, Value, std::less<>> map_strIskey_;
    int map_id_;
};

}  // namespace gm
