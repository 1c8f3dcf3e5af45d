// Developer output: the console, "debug.log" and "error.log". Logging never fails its caller.
#pragma once

#include <functional>
#include <source_location>

#include "base/file.h"
#include "base/value.h"

namespace gm {

class BuildConfig;
class Clock;
class Device;

/// A value spread over lines. Its own entries are level 1; those from `levelLimit` on give way to a line saying so.
std::string dumpValue(const Value& value, std::optional<int> levelLimit = {});

class Log {
public:
    /// Receives each console line, without its line break. An empty one keeps the console quiet.
    using Console = std::function<void(std::string_view line)>;
    static void standardOutput(std::string_view line);

    /// The first value of an error, which also notes where the error was reported.
    struct Located {
        template <class T>
        Located(const T& value, std::source_location where = std::source_location::current())
            : value(value), where(where) {}

        Value value;
        std::source_location where;
    };

    Log(const BuildConfig& cfg, const Device& device, const Path& documents, const Clock& clock,
        Console console = standardOutput);

    /// A bare console line.
    void print(std::string_view line) const;

    template <class... Values>
    void debug(const Values&... values) const {
        writeDebug(List{Value(values)...});
    }

    /// Goes to the console with `errorprint` and to the error log with `errorlog`.
    template <class... Values>
    void error(const Located& first, const Values&... rest) {
        writeError(List{first.value, Value(rest)...}, first.where);
    }

private:
    void writeDebug(List values) const;
    void writeError(List values, const std::source_location& where);

    const Clock& clock_;
    Console console_;
    bool printsErrors_;
    Path errorFile_;  ///< Empty when errors are not kept.
    std::string execFileName_;
};

}  // namespace gm
