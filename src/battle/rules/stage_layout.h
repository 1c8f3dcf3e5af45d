// Reading the switches and positions of a map point's `stage_layout`.
#pragma once

#include <optional>
#include <string_view>

#include "base/value.h"

namespace gm::stage_layout {

/// Present with any value but false.
bool isOn(const Record& layout, std::string_view key);
/// True, a number above 0 or a text that is not empty.
bool isSet(const Record& layout, std::string_view key);
/// Nothing when absent or not a number.
std::optional<double> number(const Record& layout, std::string_view key);
/// The position of a named anchor: its "_x" or "_y" value, 0 when it has none.
double anchorValue(const Record& layout, std::string_view anchor, char axis);
/// The name of the anchor that `key` names, or nothing when it names none.
std::optional<std::string> anchorOf(const Record& layout, std::string_view key);

}  // namespace gm::stage_layout
