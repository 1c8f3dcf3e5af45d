#include "common/text_utils.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "base/number.h"

namespace gm {
namespace {

constexpr double MINUTE = 60;
constexpr double HOUR = 60 * MINUTE;
constexpr double DAY = 24 * HOUR;
constexpr int NOON = 12;
constexpr int DIGITS_IN_GROUP = 3;

bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isLeadByte(unsigned char byte) {
    return byte <= 0x7F || (byte >= 0xC2 && byte <= 0xF4);
}

bool isContinuationByte(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

}  // namespace

std::string_view trimStr(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

std::string toLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (std::size_t at = text.find(from); at != text.npos && !from.empty(); at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string getSuffix(std::string_view text, std::string_view prefix) {
    text.remove_prefix(std::min(prefix.size(), text.size()));
    return std::string(text);
}

std::string getPrefix(std::string_view text, std::string_view suffix) {
    text.remove_suffix(std::min(suffix.size(), text.size()));
    return std::string(text);
}

std::vector<std::string> splitString(std::string_view text, std::string_view separator, int max) {
    std::vector<std::string> pieces;
    if (text.empty() || text == " ") return pieces;
    while (max < 1 || std::ssize(pieces) < max) {
        const std::size_t end = separator.empty() ? 1 : text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        if (end >= text.size()) break;
        text.remove_prefix(end + separator.size());
    }
    return pieces;
}

bool enumString(const Value& value, std::string_view csv) {
    const std::vector<std::string> pieces = splitString(csv, ",");
    return !value.isAbsent() && std::ranges::find(pieces, value.toText()) != pieces.end();
}

std::string urlencode(const Value& value) {
    std::string encoded;
    if (value == Value(false)) return encoded;
    for (const char c : replaceAll(value.toText(), "\n", "\r\n")) {
        if (isAsciiLetterOrDigit(c)) {
            encoded += c;
        } else {
            encoded += c == ' ' ? "+" : fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

std::string formatNumber(const Value& number) {
    const double whole = std::floor(number.toNumber().value_or(0));
    const std::string digits = fmt::format("{:.0f}", std::abs(whole));
    std::string grouped = whole < 0 ? "-" : "";
    for (std::size_t at = 0; at < digits.size(); ++at) {
        if (at > 0 && (digits.size() - at) % DIGITS_IN_GROUP == 0) grouped += ',';
        grouped += digits[at];
    }
    return grouped;
}

std::string getTimeStringBySec(double seconds, const TimeSuffixes& suffixes) {
    std::string text;
    const auto take = [&](double unit, std::string_view suffix) {
        if (seconds < unit) return;
        text.append(numberText(std::floor(seconds / unit))).append(suffix);
        seconds = std::fmod(seconds, unit);
    };
    take(DAY, suffixes.days);
    take(HOUR, suffixes.hours);
    take(MINUTE, suffixes.minutes);
    take(1, suffixes.seconds);
    return text;
}

std::int64_t fixDayTime(std::int64_t time) {
    const std::time_t moment = time;
    std::tm local{};
    localtime_r(&moment, &local);
    local.tm_hour = NOON;
    local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;  // Daylight saving may differ between the moment and noon.
    return std::mktime(&local);
}

std::vector<std::string> utf8_str2Tab(std::string_view text) {
    std::vector<std::string> characters;
    bool isInCharacter = false;
    for (const char byte : text) {
        if (isContinuationByte(byte)) {
            if (isInCharacter) characters.back() += byte;
            continue;
        }
        isInCharacter = isLeadByte(byte);
        if (isInCharacter) characters.emplace_back(1, byte);
    }
    return characters;
}

int utf8_getUTFLen(std::string_view text) {
    return static_cast<int>(std::ranges::count_if(text, isLeadByte));
}

bool utf8_compare(std::string_view a, std::string_view b) {
    return utf8_str2Tab(a) == utf8_str2Tab(b);
}

int utf8_getUTFLenWithCount(std::string_view text, int count) {
    std::size_t bytes = 0;
    for (const std::string& character : utf8_str2Tab(text)) {
        bytes += character.size();
        if (--count <= 0) break;
    }
    return static_cast<int>(bytes);
}

}  // namespace gm
