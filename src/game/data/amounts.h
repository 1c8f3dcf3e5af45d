// Numbers by name: a role's stats, an item's properties, a recipe's materials, a battle's drops.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

/// Keeps the order in which names were added. A name that is absent differs from one that holds 0.
class Amounts {
public:
    struct Entry {
        std::string name;
        double amount = 0;
        bool operator==(const Entry&) const = default;
    };

    Amounts() = default;
    Amounts(std::initializer_list<Entry> entries) : entries_(entries) {}

    std::optional<double> find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name).has_value(); }
    /// 0 when absent.
    double operator[](std::string_view name) const { return find(name).value_or(0); }
    void set(std::string_view name, double amount);
    void add(std::string_view name, double amount) { set(name, (*this)[name] + amount); }
    /// Keeps a further entry for a name already held, as data texts such as "q:2|q:3" do; `find` sees the first.
    void append(std::string name, double amount) { entries_.push_back({std::move(name), amount}); }
    void erase(std::string_view name);

    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    bool operator==(const Amounts&) const = default;

private:
    std::vector<Entry> entries_;
};

/// Item key to units; "coin" stands for coins.
using AwardTable = Amounts;

}  // namespace gm
