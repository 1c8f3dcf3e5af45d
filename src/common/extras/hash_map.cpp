#include "common/extras/hash_map.h"

#include <fmt/core.h>

#include "base/error.h"

namespace gm {

HashMap::HashMap(HashMapClass& mapClass) : class_(mapClass), map_id_(++mapClass.Instance_num) {}

std::string HashMap::markerName() const {
    return fmt::format("hashmap_{}_@@key_", map_id_);
}

void HashMap::setElement(const Key& key, Value value) {
    if (const auto* text = std::get_if<std::string>(&key)) {
        map_strIskey_.insert_or_assign(*text, std::move(value));
        return;
    }
    const TablePtr& table = std::get<TablePtr>(key);
    if (!table) fail("{}:setElement() - invalid key", class_.cname);
    table->set(markerName(), addElement_(table, std::move(value)));
}

int HashMap::addElement_(TablePtr key, Value value) {
    ++element_count_;
    map_key_[element_count_] = std::move(key);
    map_value_[element_count_] = std::move(value);
    return element_count_;
}

std::optional<int> HashMap::slotOf(const TablePtr& table) const {
    if (!table) return std::nullopt;
    const std::optional<double> slot = (*table)[markerName()].toNumber();
    if (!slot) return std::nullopt;
    return static_cast<int>(*slot);
}

std::optional<bool> HashMap::findKey(const Key& key) const {
    if (const auto* text = std::get_if<std::string>(&key)) {
        const auto found = map_strIskey_.find(*text);
        return found != map_strIskey_.end() && found->second != Value(false);
    }
    const TablePtr& table = std::get<TablePtr>(key);
    if (!table) return std::nullopt;
    return slotOf(table).has_value();
}

Value HashMap::getValue(const Key& key) const {
    if (const auto* text = std::get_if<std::string>(&key)) {
        const auto found = map_strIskey_.find(*text);
        return found == map_strIskey_.end() ? Value() : found->second;
    }
    const std::optional<int> slot = slotOf(std::get<TablePtr>(key));
    if (!slot) return {};
    const auto found = map_value_.find(*slot);
    return found == map_value_.end() ? Value() : found->second;
}

std::optional<std::pair<std::string, Value>> HashMap::delElement(const Key& key) {
    if (const auto* text = std::get_if<std::string>(&key)) {
        const auto found = map_strIskey_.find(*text);
        if (found == map_strIskey_.end()) return std::pair{*text, Value()};
        std::pair entry{found->first, std::move(found->second)};
        map_strIskey_.erase(found);
        return entry;
    }
    const TablePtr& table = std::get<TablePtr>(key);
    if (const std::optional<int> slot = slotOf(table)) {
        table->erase(markerName());
        map_key_.erase(*slot);
        map_value_.erase(*slot);
    }
    return std::nullopt;
}

}  // namespace gm
