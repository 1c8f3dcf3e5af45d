/*
 * Turns one row of fields into the declaration of a saved property. The type is settled first,
 * since it decides how the default becomes a value: taken as written, compared with "true", or
 * parsed as a table.
 */
#include "common/pair_list.h"
#include "common/text_utils.h"
#include "game/data/game_data.h"

namespace gm {
namespace {

SavePropertyDecl::Type typeNamed(std::string_view name) {
    using Type = SavePropertyDecl::Type;
    if (name == "number") return Type::Number;
    if (name == "string") return Type::String;
    if (name == "boolean" || name == "bool") return Type::Boolean;
    if (name == "table") return Type::Table;
    return Type::Other;
}

/// Bare items alone make a list; any pair makes a record.
Value tableFrom(std::string_view text) {
    const PairList table = parseTable(text);
    // The two counts agree only when no entry is a pair. A table without entries has 0 of both and
    // so starts as an empty list, not as a record.
    List items = table.list();
    if (items.size() == table.entries.size()) return items;
    return table.entries;
}

}  // namespace

SavePropertyDecl SavePropertyDecl::parse(std::string id, const Fields& fields) {
    SavePropertyDecl decl{.id = std::move(id), .key = fields.text("key"), .type = typeNamed(fields.text("type"))};
    if (decl.key.empty()) fields.reject("key", "is empty");
    const Value& initial = fields["default"];
    switch (decl.type) {
        case Type::Number:
        case Type::String:
            // Taken as written: a number default written as text stays text.
            decl.initial = initial.isAbsent() ? Value("") : initial;
            break;
        case Type::Boolean: decl.initial = toLower(initial.toText()) == "true"; break;
        case Type::Table: decl.initial = tableFrom(initial.toText()); break;
        // An unlisted type name is not refused here; such a property starts at the number 0.
        case Type::Other: decl.initial = 0; break;
    }
    return decl;
}

}  // namespace gm
