/*
 * Gives handlers checked access to a request's parameters and turns bad input into a refusal that
 * names the parameter. The readers build on each other: required and optionalNumber go through
 * text, number through optionalNumber, and page through number, so the length and control
 * character checks hold for all of them.
 */
#include "server/request.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>

#include "base/json.h"

namespace gm {
namespace {

constexpr int HIGHEST_PAGE = 100000;

bool isControl(char c) {
    // The cast matters where char is signed: the bytes of UTF-8 letters would be negative there
    // and count as control characters.
    return static_cast<unsigned char>(c) < ' ' || c == '\x7f';
}

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

std::string checked(std::string_view name, std::string value, std::size_t limit) {
    if (value.size() > limit) refuse(BAD_REQUEST, "{} is longer than {} bytes.", name, limit);
    return value;
}

}  // namespace

Reply Reply::json(const Value& value) {
    return {.body = encodeJson(value), .type = "application/json"};
}

std::string Query::text(std::string_view name, std::size_t limit) const {
    std::string value = checked(name, request_.get_param_value(std::string(name).c_str()), limit);
    if (std::ranges::any_of(value, isControl)) refuse(BAD_REQUEST, "{} holds a control character.", name);
    return value;
}

std::string Query::required(std::string_view name, std::size_t limit) const {
    std::string value = text(name, limit);
    if (value.empty()) refuse(BAD_REQUEST, "{} is missing.", name);
    return value;
}

// For longer messages: like text, but line breaks and tabs are let through.
std::string Query::lines(std::string_view name, std::size_t limit) const {
    std::string value = checked(name, request_.get_param_value(std::string(name).c_str()), limit);
    if (std::ranges::any_of(value, [](char c) { return isControl(c) && !isLineBreak(c) && c != '\t'; })) {
        refuse(BAD_REQUEST, "{} holds a control character.", name);
    }
    return value;
}

std::optional<std::int64_t> Query::optionalNumber(std::string_view name, std::int64_t lowest,
                                                  std::int64_t highest) const {
    const std::string value = text(name);
    if (value.empty()) return std::nullopt;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars stops at the first character that does not fit, so "12a" parses as 12 and only
    // the end comparison refuses it. A number too large for 64 bits sets error.
    if (error != std::errc() || end != value.data() + value.size()) {
        refuse(BAD_REQUEST, "{} is not a whole number.", name);
    }
    if (number < lowest || number > highest) refuse(BAD_REQUEST, "{} is not from {} to {}.", name, lowest, highest);
    return number;
}

std::int64_t Query::number(std::string_view name, std::int64_t lowest, std::int64_t highest) const {
    const auto number = optionalNumber(name, lowest, highest);
    if (!number) refuse(BAD_REQUEST, "{} is missing.", name);
    return *number;
}

int Query::page() const {
    // The upper limit keeps the value well within int, so the cast loses nothing.
    return static_cast<int>(number("page", 1, HIGHEST_PAGE));
}

const std::string& Query::body() const {
    return request_.body;
}

std::string Query::captured() const {
    // Entry 0 is the whole match; entry 1 is the route pattern's first group.
    return request_.matches.size() > 1 ? request_.matches[1].str() : "";
}

std::string Query::header(std::string_view name) const {
    return request_.get_header_value(std::string(name).c_str());
}

bool isSameSecret(std::string_view given, std::string_view expected) {
    // An unset secret matches nothing, not even an empty one; this also keeps the modulo below
    // from dividing by zero.
    if (expected.empty()) return false;
    // Differences are gathered without an early exit, so the time taken does not tell where the
    // first wrong byte is. The length counts as a difference of its own: "abcabc" against "abc"
    // agrees in every wrapped byte, yet the 1 set here remains.
    unsigned difference = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i) {
        difference |= static_cast<unsigned char>(given[i]) ^ static_cast<unsigned char>(expected[i % expected.size()]);
    }
    return difference == 0;
}

}  // namespace gm
