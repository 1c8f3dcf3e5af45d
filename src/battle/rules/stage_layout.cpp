/*
 * Answers yes-or-no, numeric and anchor questions about a layout record by looking a key up and
 * testing the value found, so an absent key gives false, nothing or 0 rather than an error.
 */
#include "battle/rules/stage_layout.h"

#include <string>

#include "common/pair_list.h"

namespace gm::stage_layout {

bool isOn(const Record& layout, std::string_view key) {
    const Value* value = layout.find(key);
    return value && !(value->isBool() && !value->asBool());
}

bool isSet(const Record& layout, std::string_view key) {
    const Value* value = layout.find(key);
    return value && testValue(*value);
}

std::optional<double> number(const Record& layout, std::string_view key) {
    const Value* value = layout.find(key);
    return value ? value->toNumber() : std::nullopt;
}

double anchorValue(const Record& layout, std::string_view anchor, char axis) {
    // For anchor "left" and axis 'x' the key looked up is "left_x".
    return number(layout, std::string(anchor) + '_' + axis).value_or(0);
}

std::optional<std::string> anchorOf(const Record& layout, std::string_view key) {
    if (!isSet(layout, key)) return {};
    return layout[key].toText();
}

}  // namespace gm::stage_layout
