// The one kind of failure: an exception whose message says what is wrong and where.
#pragma once

#include <fmt/core.h>

#include <stdexcept>

namespace gm {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> format, Args&&... args) {
    throw Error(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace gm
