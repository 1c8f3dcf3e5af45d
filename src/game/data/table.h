// The records of one data file, by id.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "base/error.h"

namespace gm {

/// Walks in file order. A record keeps its address for the whole run, however the table grows.
template <class T>
class Table {
public:
    /// `kind` names the records in error messages, such as "skill".
    explicit Table(std::string kind) : kind_(std::move(kind)) {}

    const T* find(std::string_view id) const {
        const auto found = positions_.find(id);
        return found == positions_.end() ? nullptr : &records_[found->second];
    }
    const T& at(std::string_view id) const {
        const T* record = find(id);
        if (!record) fail("there is no {} \"{}\"", kind_, id);
        return *record;
    }
    bool contains(std::string_view id) const { return positions_.contains(id); }

    /// Takes the place of a record with the same id.
    const T& add(T record) {
        const auto [place, isNew] = positions_.emplace(record.id, records_.size());
        if (isNew) return records_.emplace_back(std::move(record));
        return records_[place->second] = std::move(record);
    }

    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }
    std::size_t size() const { return records_.size(); }

private:
    std::string kind_;
    std::deque<T> records_;
    std::map<std::string, std::size_t, std::less<>> positions_;
};

}  // namespace gm
