/*
 * A typed read looks its field up, checks its kind and converts it; a mismatch ends in reject,
 * which puts where_ in front of the message. child and recordsOf lengthen where_ on the way down,
 * so an error deep inside names its whole path. record_ only points into the caller's data, and
 * nested Fields point into that same data.
 */
#include "base/fields.h"

#include "base/error.h"
#include "base/number.h"

namespace gm {

Fields::Fields(const Value& record, std::string where) : where_(std::move(where)) {
    // Uses the member where_, because the parameter has already been moved from.
    if (!record.isRecord()) fail("{}: expected a record, found {}", where_, record.kindName());
    record_ = &record.asRecord();
}

std::string Fields::text(std::string_view name) const {
    const Value& value = (*this)[name];
    if (!value.isText() && !value.isNumber()) rejectKind(name, "a text");
    return value.toText();
}

std::string Fields::text(std::string_view name, std::string_view fallback) const {
    return has(name) ? text(name) : std::string(fallback);
}

double Fields::number(std::string_view name) const {
    const auto number = (*this)[name].toNumber();
    if (!number) rejectKind(name, "a number");
    return *number;
}

double Fields::number(std::string_view name, double fallback) const {
    return optionalNumber(name).value_or(fallback);
}

std::optional<double> Fields::optionalNumber(std::string_view name) const {
    const Value& value = (*this)[name];
    // Only an absent field or an empty text means no number; anything else goes to number(), which
    // throws when it does not convert.
    if (value.isAbsent() || (value.isText() && value.asText().empty())) return std::nullopt;
    return number(name);
}

int Fields::whole(std::string_view name) const {
    // toInt floors and clamps to the range of int: 2.7 gives 2, and -0.5 gives -1.
    return toInt(number(name));
}
int Fields::whole(std::string_view name, int fallback) const {
    return toInt(number(name, fallback));
}

bool Fields::flag(std::string_view name, bool fallback) const {
    const Value& value = (*this)[name];
    if (value.isAbsent()) return fallback;
    if (!value.isBool()) rejectKind(name, "a boolean");
    return value.asBool();
}

const List& Fields::list(std::string_view name) const {
    const Value& value = (*this)[name];
    if (!value.isList()) rejectKind(name, "a list");
    return value.asList();
}

const List& Fields::optionalList(std::string_view name) const {
    // Static, because the returned reference must stay valid after the call.
    static const List NONE;
    return has(name) ? list(name) : NONE;
}

Fields Fields::child(std::string_view name) const {
    return {(*this)[name], fmt::format("{}: {}", where_, name)};
}

std::vector<Fields> Fields::children(std::string_view name) const {
    return recordsOf((*this)[name], fmt::format("{}: {}", where_, name));
}

void Fields::reject(std::string_view name, std::string_view reason) const {
    fail("{}: {}: {}", where_, name, reason);
}

void Fields::rejectKind(std::string_view name, std::string_view expected) const {
    reject(name, fmt::format("expected {}, found {}", expected, (*this)[name].kindName()));
}

std::vector<Fields> recordsOf(const Value& list, const std::string& where) {
    if (!list.isList()) fail("{}: expected a list, found {}", where, list.kindName());
    std::vector<Fields> records;
    for (const Value& record : list.asList()) {
        // The size before insertion plus one counts from 1, so the first record under "items" is
        // named "items[1]".
        records.emplace_back(record, fmt::format("{}[{}]", where, records.size() + 1));
    }
    return records;
}

}  // namespace gm
