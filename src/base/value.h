// The dynamic value of JSON, the settings store, pair lists and script variables.
#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace gm {

class Value;
using List = std::vector<Value>;

/// Named values in the order they were added.
class Record {
public:
    using Entry = std::pair<std::string, Value>;

    Record();
    Record(std::initializer_list<Entry> entries);
    /// Takes entries whose keys are known to differ.
    explicit Record(std::vector<Entry> entries);

    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    /// Absent when there is no such entry.
    const Value& operator[](std::string_view key) const;
    /// Storing an absent value removes the entry.
    void set(std::string_view key, Value value);
    void erase(std::string_view key);

    std::size_t size() const;
    bool empty() const;
    const Entry* begin() const;
    const Entry* end() const;

    /// The order of the entries does not matter.
    bool operator==(const Record& other) const;

private:
    std::vector<Entry> entries_;
};

/// Absent, a boolean, a number, a text, a list or a record. Copies are deep. An empty list and an empty record are
/// the same thing, since a save cannot tell them apart.
class Value {
public:
    Value() = default;
    template <std::same_as<bool> Boolean>
    Value(Boolean flag) : data_(flag) {}
    template <class Number>
    requires(std::is_arithmetic_v<Number> && !std::same_as<Number, bool>) Value(Number number)
        : data_(static_cast<double>(number)) {}
    Value(std::string text) : data_(std::move(text)) {}
    Value(std::string_view text) : data_(std::string(text)) {}
    Value(const char* text) : data_(std::string(text)) {}
    Value(List list) : data_(std::move(list)) {}
    Value(Record record) : data_(std::move(record)) {}

    bool isAbsent() const { return std::holds_alternative<std::monostate>(data_); }
    bool isBool() const { return std::holds_alternative<bool>(data_); }
    bool isNumber() const { return std::holds_alternative<double>(data_); }
    bool isText() const { return std::holds_alternative<std::string>(data_); }
    bool isList() const;
    bool isRecord() const;
    bool isTable() const { return isList() || isRecord(); }
    /// Tells {} from [], which only a writer needs to do.
    bool wasMadeAsRecord() const { return std::holds_alternative<Record>(data_); }
    /// "a number", "nothing" and so on, for error messages.
    std::string_view kindName() const;

    // These throw when the value is of another kind.
    bool asBool() const;
    double asNumber() const;
    const std::string& asText() const;
    const List& asList() const;
    const Record& asRecord() const;

    // For changing in place. An absent value or an empty table becomes the kind asked for; any other kind throws.
    List& editList();
    Record& editRecord();

    /// A record's entry; absent when there is none or this is no record.
    const Value& operator[](std::string_view key) const;

    /// The number, also that of a numeric text.
    std::optional<double> toNumber() const;
    /// The text form of a text, number or boolean; "" for anything else.
    std::string toText() const;

    bool operator==(const Value& other) const;

private:
    bool isEmptyTable() const;

    std::variant<std::monostate, bool, double, std::string, List, Record> data_;
};

}  // namespace gm
