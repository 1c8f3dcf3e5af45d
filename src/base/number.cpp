#include "base/number.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

namespace gm {
namespace {

constexpr int SIGNIFICANT_DIGITS = 14;
constexpr double SMALLEST_WITH_EXPONENT = 1e14;
constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

}  // namespace

std::int64_t toInt64(double number) {
    if (std::isnan(number)) return 0;
    // 2 to the 63rd: the doubles at and beyond it, either way, stand for no 64-bit integer but the ends.
    constexpr double BEYOND = 9'223'372'036'854'775'808.0;
    using Limits = std::numeric_limits<std::int64_t>;
    if (number >= BEYOND) return Limits::max();
    if (number <= -BEYOND) return Limits::min();
    return static_cast<std::int64_t>(std::floor(number));
}

int toInt(double number) {
    if (std::isnan(number)) return 0;
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<double>(std::floor(number), Limits::min(), Limits::max()));
}

std::string numberText(double number) {
    // Nearly every number is whole; this way is quicker and never writes "-0".
    if (number == std::floor(number) && std::abs(number) < SMALLEST_WITH_EXPONENT) {
        return std::to_string(static_cast<long long>(number));
    }
    char text[32];
    return {text, std::to_chars(text, std::end(text), number, std::chars_format::general, SIGNIFICANT_DIGITS).ptr};
}

std::optional<double> parseNumber(std::string_view text) {
    const auto first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);

    const double sign = text.front() == '-' ? -1 : 1;
    if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
    const bool isHex = text.starts_with("0x") || text.starts_with("0X");
    if (isHex) text.remove_prefix(2);

    // from_chars alone would also take "inf", "nan", a second sign and hexadecimal fractions.
    const std::string_view allowed = isHex ? "0123456789abcdefABCDEF" : "0123456789.eE+-";
    if (text.empty() || text.front() == '-' || text.find_first_not_of(allowed) != std::string_view::npos) {
        return std::nullopt;
    }
    double number = 0;
    const char* end = text.data() + text.size();
    const auto read =
        std::from_chars(text.data(), end, number, isHex ? std::chars_format::hex : std::chars_format::general);
    if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
    return sign * number;
}

}  // namespace gm
