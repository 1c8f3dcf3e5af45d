// Turns a record from outside (a data file, a reply, the save) into typed values, or says exactly what is wrong.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/value.h"

namespace gm {

/// A checked view of a record, which must outlive it. A missing or mistyped field throws, naming the place and the
/// field. The forms with a fallback accept a missing field, but not a mistyped one. Numbers may be written as texts
/// and texts as numbers, since servers and saves mix them; a blank text counts as a missing number.
class Fields {
public:
    /// `where` names the record for error messages, such as "dat/items.jsn: sword_1".
    Fields(const Value& record, std::string where);
    Fields(Value&&, std::string) = delete;

    const Record& record() const { return *record_; }
    const std::string& where() const { return where_; }
    bool has(std::string_view name) const { return record_->contains(name); }
    const Value& operator[](std::string_view name) const { return (*record_)[name]; }

    std::string text(std::string_view name) const;
    std::string text(std::string_view name, std::string_view fallback) const;
    double number(std::string_view name) const;
    double number(std::string_view name, double fallback) const;
    std::optional<double> optionalNumber(std::string_view name) const;
    /// A number, rounded down.
    int whole(std::string_view name) const;
    int whole(std::string_view name, int fallback) const;
    bool flag(std::string_view name, bool fallback = false) const;
    const List& list(std::string_view name) const;
    /// Empty when the field is missing.
    const List& optionalList(std::string_view name) const;
    Fields child(std::string_view name) const;
    /// The records of a list.
    std::vector<Fields> children(std::string_view name) const;

    [[noreturn]] void reject(std::string_view name, std::string_view reason) const;

private:
    [[noreturn]] void rejectKind(std::string_view name, std::string_view expected) const;

    const Record* record_;
    std::string where_;
};

/// The records of a list, each named by `where` and its position.
std::vector<Fields> recordsOf(const Value& list, const std::string& where);

}  // namespace gm
