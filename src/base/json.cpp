/*
 * Converts between JSON text and Value trees. Decoding first escapes raw line breaks inside texts,
 * then lets the nlohmann parser send events to ValueBuilder, which keeps a stack of open tables
 * and hands each finished one to its parent. Encoding walks the tree recursively with Writer,
 * which appends to a single string. Malformed input leaves the parser as an exception thrown by
 * fail.
 */
#include "base/json.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "base/error.h"
#include "base/number.h"
#include "base/utf8.h"

namespace gm {
namespace {

/// Copying and freeing a Value recurse, so a hostile text must not nest it deeply enough to overflow the stack.
constexpr std::size_t MAX_DEPTH = 100;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

/// Builds Values straight from the parser's events, keeping the members' order.
class ValueBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Value result;

    bool null() override { return put({}); }
    bool boolean(bool flag) override { return put(flag); }
    bool number_integer(number_integer_t number) override { return put(number); }
    bool number_unsigned(number_unsigned_t number) override { return put(number); }
    bool number_float(number_float_t number, const string_t&) override { return put(number); }
    bool string(string_t& text) override { return put(std::move(text)); }
    bool binary(binary_t&) override { return put({}); }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    // The name waits in its own table until put() uses it. A nested table has a separate key, so
    // the outer name survives until the nested one closes.
    bool key(string_t& name) override {
        open_.back().key = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        const std::string_view message = error.what();
        // Drops the library's bracketed prefix from the message. Since fail throws, decodeJson
        // need not check what sax_parse returns.
        fail("{}", message.substr(message.find("] ") + 2));
    }

private:
    struct Table {
        bool isRecord = false;
        List elements;
        std::vector<Record::Entry> members;
        // Maps a name to its index in members, which stays right when the vector grows and moves
        // its entries.
        std::unordered_map<std::string, std::size_t> positions;
        std::string key;
    };

    bool open(bool isRecord) {
        // Checked before the push, so 100 tables may be open at once and the 101st throws.
        if (open_.size() == MAX_DEPTH) fail("nested more than {} deep", MAX_DEPTH);
        open_.push_back({.isRecord = isRecord});
        return true;
    }

    bool close() {
        Table table = std::move(open_.back());
        // The table must be off the stack before put(), which would otherwise add the finished
        // value to the table itself and not to its parent.
        open_.pop_back();
        return put(table.isRecord ? Value(Record(std::move(table.members))) : Value(std::move(table.elements)));
    }

    // Stores a finished value in the innermost open table, or as the result when none is open. A
    // list keeps nulls as absent elements, so later positions do not shift; a record skips them.
    bool put(Value value) {
        if (open_.empty()) {
            result = std::move(value);
        } else if (Table& table = open_.back(); !table.isRecord) {
            table.elements.push_back(std::move(value));
        } else if (!value.isAbsent()) {
            // A repeated name keeps its first position but takes the last value:
            // {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
            const auto [position, isNew] = table.positions.emplace(table.key, table.members.size());
            if (isNew) table.members.emplace_back(std::move(table.key), Value());
            table.members[position->second].second = std::move(value);
        }
        return true;
    }

    std::vector<Table> open_;
};

/// Saves may hold raw line breaks inside their texts, which strict JSON forbids.
std::string escapeLineBreaksInTexts(std::string_view json) {
    std::string strict;
    strict.reserve(json.size());
    bool isInText = false;
    bool isEscaped = false;
    for (const char byte : json) {
        if (isInText && (byte == '\n' || byte == '\r')) {
            strict += byte == '\n' ? "\\n" : "\\r";
        } else {
            strict += byte;
        }
        if (byte == '"' && !isEscaped) isInText = !isInText;
        // A backslash that is itself escaped escapes nothing: in "a\\" the second one clears the
        // flag, so the quote after it closes the text.
        isEscaped = byte == '\\' && !isEscaped;
    }
    return strict;
}

/// The library's writer has neither our number texts nor the save's line breaks, and would need a copy of the tree.
class Writer {
public:
    explicit Writer(const JsonStyle& style) : style_(style) {}

    std::string out;

    void write(const Value& value) {
        if (value.isText()) return writeText(value.asText());
        if (value.wasMadeAsRecord()) return writeRecord(value.asRecord());
        if (value.isList()) return writeList(value.asList());
        // JSON has no notation for infinity or NaN.
        const bool isNull = value.isAbsent() || (value.isNumber() && !std::isfinite(value.asNumber()));
        out += isNull ? "null" : value.toText();
    }

private:
    void writeList(const List& list) {
        writeTable('[', list, ']', [this](const Value& element) { write(element); });
    }

    void writeRecord(const Record& record) {
        std::vector<const Record::Entry*> members;
        members.reserve(record.size());
        for (const Record::Entry& member : record) members.push_back(&member);
        // Sorts pointers, so the record keeps its own order and no entry is copied.
        if (style_.sortKeys) std::ranges::sort(members, {}, &Record::Entry::first);
        writeTable('{', members, '}', [this](const Record::Entry* member) {
            writeText(member->first);
            out += style_.pretty ? ": " : ":";
            write(member->second);
        });
    }

    // Shared by lists and records. An empty table stays on one line as [] or {}, while a pretty
    // [1,2] puts each element on its own line, one tab deeper than the brackets.
    template <class Items, class WriteItem>
    void writeTable(char opening, const Items& items, char closing, WriteItem writeItem) {
        out += opening;
        ++depth_;
        for (const auto& item : items) {
            // The first item is recognised by its address, so the items must be stored
            // contiguously and the loop must take them by reference.
            if (&item != items.data()) (out += ',') += style_.afterComma;
            breakLine();
            writeItem(item);
        }
        --depth_;
        if (!items.empty()) breakLine();
        out += closing;
    }

    void breakLine() {
        if (style_.pretty) (out += '\n').append(depth_, '\t');
    }

    void writeText(std::string_view text) {
        out += '"';
        while (!text.empty()) {
            const Utf8Character character = firstCharacter(text);
            if (character.code == '"' || character.code == '\\') {
                (out += '\\') += text.front();
            } else if (character.code == '\n') {
                out += "\\n";
            } else if (character.code < ' ' || !character.isValid) {
                out += fmt::format("\\u{:04x}", static_cast<unsigned>(character.code));
            } else {
                out += text.substr(0, character.length);
            }
            // The length is at least 1 even for a malformed byte, so the loop always ends.
            text.remove_prefix(character.length);
        }
        out += '"';
    }

    const JsonStyle& style_;
    std::size_t depth_ = 0;
};

}  // namespace

Value decodeJson(std::string_view text) {
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
    // Blank text returns here because the parser would report it as an error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
    ValueBuilder builder;
    nlohmann::json::sax_parse(escapeLineBreaksInTexts(text), &builder);
    // A member is not moved implicitly on return; without std::move the whole tree would be
    // copied.
    return std::move(builder.result);
}

std::string encodeJson(const Value& value, const JsonStyle& style) {
    Writer writer(style);
    writer.write(value);
    return std::move(writer.out);
}

}  // namespace gm
