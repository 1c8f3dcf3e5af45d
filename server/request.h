// What a handler reads from a request and what it answers.
#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/value.h"

namespace httplib {
struct Request;
}

namespace gm {

/// A request that the server will not carry out. Thrown before anything is written, or inside the write, which
/// is then rolled back: either way nothing changes.
class Refusal : public std::runtime_error {
public:
    Refusal(int status, const std::string& reason) : std::runtime_error(reason), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

inline constexpr int BAD_REQUEST = 400;
inline constexpr int FORBIDDEN = 403;
inline constexpr int NOT_FOUND = 404;
inline constexpr int CONFLICT = 409;
inline constexpr int TOO_LARGE = 413;

template <class... Args>
[[noreturn]] void refuse(int status, fmt::format_string<Args...> format, Args&&... args) {
    throw Refusal(status, fmt::format(format, std::forward<Args>(args)...));
}

struct Reply {
    int status = 200;
    std::string body;
    std::string type = "text/plain";

    /// A raw answer such as "1", with no line break.
    static Reply raw(std::string text) { return {.body = std::move(text)}; }
    static Reply json(const Value& value);
};

/// The parameters of a request, from its query and its form body alike. An absent one reads as "".
class Query {
public:
    static constexpr std::size_t SHORT_TEXT = 100;

    explicit Query(const httplib::Request& request) : request_(request) {}

    /// One line of at most `limit` bytes; refuses control characters.
    std::string text(std::string_view name, std::size_t limit = SHORT_TEXT) const;
    /// Like text, but it must not be empty.
    std::string required(std::string_view name, std::size_t limit = SHORT_TEXT) const;
    /// Several lines, as a post's text has.
    std::string lines(std::string_view name, std::size_t limit) const;
    /// A whole number within the bounds; refuses anything else.
    std::int64_t number(std::string_view name, std::int64_t lowest, std::int64_t highest) const;
    /// Nothing for an empty parameter.
    std::optional<std::int64_t> optionalNumber(std::string_view name, std::int64_t lowest, std::int64_t highest) const;
    /// A page number: from 1, with a sane top.
    int page() const;

    const std::string& body() const;
    /// The part of the path that the route's pattern captures.
    std::string captured() const;
    std::string header(std::string_view name) const;

private:
    const httplib::Request& request_;
};

/// Whether both are the same, taking as long whatever they hold, so that a key cannot be guessed by timing.
bool isSameSecret(std::string_view given, std::string_view expected);

}  // namespace gm
