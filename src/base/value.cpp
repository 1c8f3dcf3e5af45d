/*
 * Implements a dynamic value held in one variant, and a record kept as a flat vector of key and
 * value pairs. Looking up a missing key, or a key on something that is no record, gives a shared
 * absent value, so lookups can be chained without checks in between. The as accessors throw
 * through failKind on a wrong kind, while the edit accessors first turn an absent value or an
 * empty table into the kind asked for. Empty lists and empty records count as one value in the
 * kind tests, the accessors and equality.
 */
#include "base/value.h"

#include <algorithm>

#include "base/error.h"
#include "base/number.h"

namespace gm {
namespace {

// Static storage lets operator[], asList and asRecord return a reference even when there is
// nothing of their own to refer to.
const Value ABSENT;
const List EMPTY_LIST;
const Record EMPTY_RECORD;

[[noreturn]] void failKind(std::string_view expected, const Value& found) {
    fail("expected {}, found {}", expected, found.kindName());
}

}  // namespace

Record::Record() = default;

// Going through set means a repeated key keeps its first place but takes the last value: {a: 1},
// {b: 2}, {a: 3} gives a = 3, b = 2.
Record::Record(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) set(key, value);
}

// Keys are not compared here. With a duplicate, find would see only the first of the two.
Record::Record(std::vector<Entry> entries) : entries_(std::move(entries)) {}

// The pointer leads into the vector, so adding or erasing an entry may invalidate it.
const Value* Record::find(std::string_view key) const {
    for (const Entry& entry : *this) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

Value* Record::find(std::string_view key) {
    // as_const selects the const overload; without it this function would call itself.
    return const_cast<Value*>(std::as_const(*this).find(key));
}

const Value& Record::operator[](std::string_view key) const {
    const Value* value = find(key);
    return value ? *value : ABSENT;
}

void Record::set(std::string_view key, Value value) {
    if (value.isAbsent()) return erase(key);
    if (Value* held = find(key)) {
        *held = std::move(value);
    } else {
        entries_.emplace_back(std::string(key), std::move(value));
    }
}

void Record::erase(std::string_view key) {
    // Erasing shifts the later entries down, which keeps their order. An unknown key changes
    // nothing.
    const auto entry = std::ranges::find(entries_, key, &Entry::first);
    if (entry != entries_.end()) entries_.erase(entry);
}

std::size_t Record::size() const {
    return entries_.size();
}
bool Record::empty() const {
    return entries_.empty();
}
const Record::Entry* Record::begin() const {
    return entries_.data();
}
const Record::Entry* Record::end() const {
    return entries_.data() + entries_.size();
}

// With equal sizes and distinct keys, one direction is enough. A key missing from the other record
// reads as absent there and so differs from a stored value.
bool Record::operator==(const Record& other) const {
    return size() == other.size() &&
           std::ranges::all_of(entries_, [&](const Entry& entry) { return entry.second == other[entry.first]; });
}

bool Value::isEmptyTable() const {
    if (const auto* list = std::get_if<List>(&data_)) return list->empty();
    const auto* record = std::get_if<Record>(&data_);
    return record && record->empty();
}

bool Value::isList() const {
    return std::holds_alternative<List>(data_) || isEmptyTable();
}
bool Value::isRecord() const {
    return std::holds_alternative<Record>(data_) || isEmptyTable();
}

std::string_view Value::kindName() const {
    // Indexed by the variant's alternative, so the names must follow the order in data_: index 2
    // is double, "a number".
    constexpr std::string_view NAMES[] = {"nothing", "a boolean", "a number", "a text", "a list", "a record"};
    return NAMES[data_.index()];
}

bool Value::asBool() const {
    if (!isBool()) failKind("a boolean", *this);
    return std::get<bool>(data_);
}

double Value::asNumber() const {
    if (!isNumber()) failKind("a number", *this);
    return std::get<double>(data_);
}

const std::string& Value::asText() const {
    if (!isText()) failKind("a text", *this);
    return std::get<std::string>(data_);
}

const List& Value::asList() const {
    if (const auto* list = std::get_if<List>(&data_)) return *list;
    // An empty record passes this test and is answered with the shared empty list.
    if (!isEmptyTable()) failKind("a list", *this);
    return EMPTY_LIST;
}

const Record& Value::asRecord() const {
    if (const auto* record = std::get_if<Record>(&data_)) return *record;
    if (!isEmptyTable()) failKind("a record", *this);
    return EMPTY_RECORD;
}

List& Value::editList() {
    if (auto* list = std::get_if<List>(&data_)) return *list;
    if (!isAbsent() && !isEmptyTable()) failKind("a list", *this);
    // Only an absent value or an empty record gets here, so replacing the content loses no
    // entries.
    return data_.emplace<List>();
}

Record& Value::editRecord() {
    if (auto* record = std::get_if<Record>(&data_)) return *record;
    if (!isAbsent() && !isEmptyTable()) failKind("a record", *this);
    return data_.emplace<Record>();
}

const Value& Value::operator[](std::string_view key) const {
    const auto* record = std::get_if<Record>(&data_);
    return record ? (*record)[key] : ABSENT;
}

std::optional<double> Value::toNumber() const {
    if (isNumber()) return asNumber();
    return isText() ? parseNumber(asText()) : std::nullopt;
}

std::string Value::toText() const {
    if (isText()) return asText();
    if (isNumber()) return numberText(asNumber());
    if (isBool()) return asBool() ? "true" : "false";
    return {};
}

bool Value::operator==(const Value& other) const {
    // The variant calls a list and a record unequal by their index alone; the second test makes []
    // equal {}.
    return data_ == other.data_ || (isEmptyTable() && other.isEmptyTable());
}

}  // namespace gm
