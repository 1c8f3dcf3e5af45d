#include "common/extras/text_forms.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>

#include "base/error.h"
#include "base/number.h"
#include "common/text_utils.h"

namespace gm {
namespace {

constexpr unsigned char FIRST_WIDE_BYTE = 0xC0;
constexpr unsigned char FIRST_THREE_BYTE = 0xE0;
constexpr unsigned char FIRST_FOUR_BYTE = 0xF0;
constexpr unsigned char LAST_CONTROL = 31;
constexpr unsigned char DELETE = 127;
constexpr int DIGITS_IN_GROUP = 3;
constexpr std::size_t MOST_NUMERAL_DIGITS = 16;

std::string hexOf(unsigned char byte) {
    return fmt::format("{:02X}", byte);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// What "k:v" items give: the key and all after the first ":", or nothing for an item without one.
std::optional<std::pair<std::string, std::string>> itemOf(std::string_view item) {
    const std::size_t colon = item.find(':');
    if (colon == item.npos) return std::nullopt;
    return std::pair{std::string(item.substr(0, colon)), std::string(item.substr(colon + 1))};
}

std::vector<std::string> itemsOf(std::string_view text) {
    return *split(",", text);
}

/// A remainder that is never negative, as the game's arithmetic has it.
double floorMod(double a, double b) {
    return a - std::floor(a / b) * b;
}

int characterLength(unsigned char lead) {
    if (lead < FIRST_WIDE_BYTE) return 1;
    if (lead < FIRST_THREE_BYTE) return 2;
    return lead < FIRST_FOUR_BYTE ? 3 : 4;
}

int characterWidth(unsigned char lead) {
    return lead < FIRST_WIDE_BYTE ? 1 : 2;
}

/// Walks the characters by their lead bytes, as the display width counts them, while `goOn` agrees.
template <class GoOn>
std::size_t walkCharacters(std::string_view text, GoOn goOn) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (!goOn(characterWidth(lead))) break;
        at += std::min<std::size_t>(characterLength(lead), text.size() - at);
    }
    return at;
}

}  // namespace

std::optional<bool> stringToBool(std::string_view text) {
    const std::string lower = toLower(text);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

std::string boolToString(const Value& value) {
    return value.isAbsent() || value == Value(false) ? "false" : "true";
}

std::optional<std::vector<std::string>> split(std::string_view separator, std::string_view text,
                                              std::optional<int> max) {
    if (separator.empty()) return std::nullopt;
    std::vector<std::string> pieces;
    for (std::size_t at = text.find(separator); at != text.npos; at = text.find(separator)) {
        if (max && *max <= static_cast<int>(pieces.size()) + 1) break;
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

Record decodeTable(std::string_view text) {
    Record record;
    for (const std::string& item : itemsOf(text)) {
        if (const auto pair = itemOf(item)) record.set(pair->first, pair->second);
    }
    return record;
}

List decodeTable2(std::string_view text) {
    List list;
    for (const std::string& item : itemsOf(text)) {
        const auto pair = itemOf(item);
        list.push_back(pair ? Value(Record{{"key", pair->first}, {"value", pair->second}}) : Value());
    }
    return list;
}

Record decodeEquipeditemTable(std::string_view text) {
    Record record;
    for (const std::string& item : itemsOf(text)) {
        if (const auto pair = itemOf(item)) {
            record.set(pair->first, pair->second);
        } else {
            record.set(item.substr(0, 2), item);
        }
    }
    return record;
}

std::string encodeEquipeditem(const Record& record) {
    std::string text;
    for (const auto& [key, value] : record) text.append(text.empty() ? "" : ",").append(value.toText());
    return text;
}

std::string escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool isCoded = c == '&' || c == '=' || c == '+' || byte <= LAST_CONTROL || byte == DELETE;
        escaped += isCoded ? "%" + hexOf(byte) : std::string(1, c);
    }
    return replaceAll(escaped, " ", "%20");
}

std::string escapeall(std::string_view text) {
    std::string escaped;
    for (const char c : text) escaped += "%%" + hexOf(static_cast<unsigned char>(c));
    return escaped;
}

std::string unescape(std::string_view text) {
    const std::string plain = replaceAll(text, "+", " ");
    std::string bytes;
    for (std::size_t at = 0; at < plain.size(); ++at) {
        const bool isCode =
            plain[at] == '%' && at + 2 < plain.size() && hexDigit(plain[at + 1]) >= 0 && hexDigit(plain[at + 2]) >= 0;
        if (!isCode) {
            bytes += plain[at];
            continue;
        }
        bytes += static_cast<char>(hexDigit(plain[at + 1]) * 16 + hexDigit(plain[at + 2]));
        at += 2;
    }
    return bytes;
}

std::string HextoStr(std::string_view hex) {
    std::string bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        const int high = hexDigit(hex[at]), low = hexDigit(hex[at + 1]);
        if (high < 0 || low < 0) fail("\"{}\" is not hexadecimal", hex);
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::string StrtoHex(std::string_view text) {
    std::string hex;
    for (const char c : text) hex += hexOf(static_cast<unsigned char>(c));
    return hex;
}

std::string Encrypt(std::string_view key, std::string_view text) {
    if (key.empty()) fail("cannot encrypt with an empty key");
    std::string hex;
    for (std::size_t at = 0; at < text.size(); ++at) {
        hex += hexOf(static_cast<unsigned char>(text[at] ^ key[at % key.size()]));
    }
    return hex;
}

std::string mirrorString(std::string_view text) {
    return {text.rbegin(), text.rend()};
}

double encryStrToNumber(std::string_view text, double add) {
    double sum = 0;
    for (const char c : text) sum += static_cast<unsigned char>(c) + add;
    return sum;
}

std::string comma_value(const Value& number) {
    const std::string text = number.isNumber() ? numberText(number.asNumber()) : number.toText();
    const std::size_t first = text.starts_with('-') ? 1 : 0;
    const std::size_t end = std::min(text.find_first_not_of("0123456789", first), text.size());
    std::string grouped = text.substr(0, first);
    for (std::size_t at = first; at < end; ++at) {
        if (at > first && (end - at) % DIGITS_IN_GROUP == 0) grouped += ',';
        grouped += text[at];
    }
    return grouped + text.substr(end);
}

std::string formatRanking(const Value& number, bool grouped) {
    constexpr int FIRST_PLAIN_TWENTY = 21, FIRST_TEEN = 11, LAST_TEEN = 13;
    const double n = number.toNumber().value_or(0);
    if (n == 0) return "-";
    const std::string digits = grouped ? formatNumber(n) : numberText(n);
    const double lastTwo = floorMod(n, 100);
    if ((n > 3 && n < FIRST_PLAIN_TWENTY) || (lastTwo >= FIRST_TEEN && lastTwo <= LAST_TEEN)) return digits + "th";
    const double last = floorMod(n, 10);
    if (last == 1) return digits + "st";
    if (last == 2) return digits + "nd";
    return digits + (last == 3 ? "rd" : "th");
}

std::string convert_arab_to_chinese(const Value& number) {
    static constexpr std::array<std::string_view, 10> DIGITS = {"零", "一", "二", "三", "四",
                                                                "五", "六", "七", "八", "九"};
    static constexpr std::array<std::string_view, MOST_NUMERAL_DIGITS> UNITS = {
        "", "十", "百", "千", "万", "十", "百", "千", "亿", "十", "百", "千", "兆", "十", "百", "千"};
    const auto section = [](std::size_t place) -> std::string_view {
        return place == 5 ? "万" : place == 9 ? "亿" : place == 13 ? "兆" : "";
    };
    const std::optional<double> value = number.toNumber();
    if (!value) fail("传入参数非正确number类型！");
    const std::string text = number.isNumber() ? fmt::format("{:.0f}", *value) : number.toText();
    std::string numeral;
    bool isZeroPending = false, mayMarkSection = true;
    for (std::size_t k = 0; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) {
        const std::size_t place = text.size() - k;
        if (place > MOST_NUMERAL_DIGITS) fail("{} has more than {} digits", text, MOST_NUMERAL_DIGITS);
        const int digit = text[k] - '0';
        if (digit == 0) {
            if (mayMarkSection && !section(place).empty()) {
                numeral += section(place);
                mayMarkSection = false;
            }
            isZeroPending = true;
            continue;
        }
        if (isZeroPending) numeral += DIGITS[0];
        isZeroPending = false;
        numeral.append(DIGITS[digit]).append(UNITS[place - 1]);
        mayMarkSection = section(place).empty();
    }
    return numeral;
}

double dotVertoNumber(const Value& version, double base) {
    std::string digits = version.toText();
    std::erase_if(digits, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' || c == ' ' || c == '(' ||
               c == ')';
    });
    const std::vector<std::string> parts = splitString(digits, ".");
    if (parts.empty()) return 0;
    const auto numberOf = [](const std::string& part) { return parseNumber(part).value_or(0); };
    double fraction = 0;
    for (std::size_t at = parts.size() - 1; at > 0; --at) fraction = (fraction + numberOf(parts[at])) / base;
    return numberOf(parts.front()) + fraction;
}

int sb_strlen(std::string_view text) {
    int width = 0;
    walkCharacters(text, [&](int characterWidth) {
        width += characterWidth;
        return true;
    });
    return width;
}

std::string sb_strcut(std::string_view text, int width) {
    int taken = 1;
    return std::string(text.substr(0, walkCharacters(text, [&](int characterWidth) {
                                       if (taken > width) return false;
                                       taken += characterWidth;
                                       return true;
                                   })));
}

std::string fixString(std::string_view text, int width) {
    return sb_strlen(text) <= width ? std::string(text) : sb_strcut(text, width) + "...";
}

std::optional<std::pair<std::string, std::string>> splitFileName(std::string_view path) {
    if (path.ends_with('/')) path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    if (slash == path.npos || slash + 1 == path.size()) return std::nullopt;
    return std::pair{std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

Record TQLoadString(std::string_view text) {
    static const std::regex PAIR(R"(([^\s^=]+)=(\S+))");
    Record record;
    for (auto match = std::cregex_iterator(text.begin(), text.end(), PAIR); match != std::cregex_iterator(); ++match) {
        record.set((*match)[1].str(), (*match)[2].str());
    }
    return record;
}

}  // namespace gm
