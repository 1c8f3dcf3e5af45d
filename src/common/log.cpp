/*
 * Turns values into text and passes the lines to a console callback and to log files. Debug values
 * take a brief form in which a table is just named, while error values that are tables are dumped
 * entry by entry down to a level limit. The constructor decides from the build's flags which
 * outputs are in use, and the later calls test what it stored. A log file is opened anew for each
 * line, so no handle stays open between calls.
 */
#include "common/log.h"

#include <fmt/core.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "base/clock.h"
#include "common/cfg.h"
#include "platform/device.h"

namespace gm {
namespace {

constexpr std::size_t DEBUG_COLUMNS = 6;
constexpr int ERROR_DUMP_LEVELS = 3;
constexpr std::size_t FIRST_INDENT = 2;

/// A table is only named, by where it lives.
std::string briefText(const Value& value) {
    if (value.isAbsent()) return "nil";
    return value.isTable() ? fmt::format("table: {}", static_cast<const void*>(&value)) : value.toText();
}

class Dump {
public:
    explicit Dump(std::optional<int> levelLimit) : levelLimit_(levelLimit) {}

    std::string text;

    // Calls itself through writeEntry for nested tables. List entries are numbered from 1, not
    // from 0.
    void writeEntries(const Value& table, std::size_t indent, int level) {
        if (table.wasMadeAsRecord()) {
            for (const auto& [key, value] : table.asRecord()) writeEntry(key, value, indent, level);
            return;
        }
        int position = 0;
        for (const Value& element : table.asList()) writeEntry(std::to_string(++position), element, indent, level);
    }

private:
    void writeEntry(std::string_view key, const Value& value, std::size_t indent, int level) {
        const std::string head = fmt::format("[{}] => ", key);
        if (value.isText()) return writeLine(indent, fmt::format("{}\"{}\"", head, value.asText()));
        if (!value.isTable()) return writeLine(indent, head + briefText(value));

        // Nested entries are indented past their parent's head: at indent 2 the head "[a] => " has
        // 7 characters, so the closing brace stands at 9 and the entries at 11.
        const std::size_t braceIndent = indent + head.size();
        writeLine(indent, head + briefText(value) + " {");
        // With a limit of 3, entries of levels 1 and 2 are written; a table found at level 2 would
        // open level 3 and gets the notice instead. Without a limit the recursion ends where the
        // data does.
        if (levelLimit_ && level + 1 >= *levelLimit_) {
            writeLine(braceIndent + FIRST_INDENT, fmt::format("more than {} level", *levelLimit_));
        } else {
            writeEntries(value, braceIndent + FIRST_INDENT, level + 1);
        }
        writeLine(braceIndent, "}");
    }

    void writeLine(std::size_t indent, std::string_view line) { text.append(indent, ' ').append(line) += '\n'; }

    std::optional<int> levelLimit_;
};

std::string dateText(const Clock& clock) {
    const std::time_t now = clock.epochSeconds();
    std::tm local{};
    std::array<char, 64> text{};
    // The length that strftime returns becomes the string's length. A date that does not fit into
    // the 64 characters gives 0, and so an empty text.
    return {text.data(), std::strftime(text.data(), text.size(), "%c", localtime_r(&now, &local))};
}

Path logFile(const BuildConfig& cfg, const Device& device, const Path& documents, std::string_view name) {
    return device.hasAndroidName() ? Path(fmt::format("/sdcard/Download/{}.{}", cfg.text("appName"), name))
                                   : documents / name;
}

void writeLogLine(const Path& file, std::ios::openmode mode, std::string_view line) {
    // Binary mode keeps the "\r\n" as it is on each platform. The stream is a temporary that
    // closes with the statement, and a file that cannot be opened is passed over without an
    // exception.
    std::ofstream(file, mode | std::ios::binary) << line << "\r\n";
}

}  // namespace

std::string dumpValue(const Value& value, std::optional<int> levelLimit) {
    if (!value.isTable()) return fmt::format("  {}\n\n", briefText(value));
    Dump dump(levelLimit);
    dump.writeEntries(value, FIRST_INDENT, 1);
    return fmt::format("{} {{\n{}}}\n\n", briefText(value), dump.text);
}

void Log::standardOutput(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

Log::Log(const BuildConfig& cfg, const Device& device, const Path& documents, const Clock& clock, Console console)
    : clock_(clock), console_(std::move(console)), printsErrors_(cfg.flag("errorprint")) {
    // The path doubles as the switch: writeError tests whether it is empty and does not read the
    // flag again.
    if (cfg.flag("errorlog")) errorFile_ = logFile(cfg, device, documents, "error.log");
    if (cfg.flag("debug") && (cfg.flag("debugprint") || cfg.flag("debuglog"))) {
        writeLogLine(logFile(cfg, device, documents, "debug.log"), std::ios::trunc, "logstart:" + dateText(clock));
    }
}

void Log::print(std::string_view line) const {
    // Calling an empty std::function would throw, so a quiet console has to be tested for here.
    if (console_) console_(line);
}

void Log::writeDebug(List values) const {
    // Pads short lists to six columns; a longer list keeps its values.
    if (values.size() < DEBUG_COLUMNS) values.resize(DEBUG_COLUMNS);
    std::string line = "*debug*";
    for (const Value& value : values) line += '\t' + briefText(value);
    print(line);
}

// Absent values at the end are dropped, but the first value stays, so reporting a lone absent
// value still writes "nil".
void Log::writeError(List values, const std::source_location& where) {
    while (values.size() > 1 && values.back().isAbsent()) values.pop_back();
    std::string text;
    for (const Value& value : values) {
        text += (value.isTable() ? dumpValue(value, ERROR_DUMP_LEVELS) : briefText(value)) + '\t';
    }
    if (printsErrors_) {
        // The source file's name is printed when it differs from that of the previous printed
        // error, so a run of errors from one file has a single heading. The full path is compared,
        // though just the last part is shown.
        if (execFileName_ != where.file_name()) {
            execFileName_ = where.file_name();
            print('\n' + Path(execFileName_).filename().string());
        }
        print(fmt::format("Line{}: {}", where.line(), text));
    }
    if (!errorFile_.empty()) {
        writeLogLine(errorFile_, std::ios::app, fmt::format("{} Line:{}: {}", dateText(clock_), where.line(), text));
    }
}

}  // namespace gm
