// Reading and writing JSON.
#pragma once

#include <string>
#include <string_view>

#include "base/value.h"

namespace gm {

struct JsonStyle {
    bool pretty = false;  ///< One member a line.
    bool sortKeys = false;
    std::string_view afterComma;  ///< Written after every comma that separates members or elements.
};

/// Gives an absent value for a blank text and throws for a malformed one. A leading byte-order mark and raw line
/// breaks inside texts are accepted; null members are left out.
Value decodeJson(std::string_view text);

/// Numbers keep 14 significant digits. The result always decodes: bytes that are not UTF-8 are replaced, and numbers
/// that are not finite become null.
std::string encodeJson(const Value& value, const JsonStyle& style = {});

}  // namespace gm
