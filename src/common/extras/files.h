// Whole files written, copied and made from templates: the general file utilities that the screens do not use. Files
// are read with readFile and JSON decoded with decodeJson.
#pragma once

#include <functional>

#include "base/file.h"
#include "base/value.h"

namespace gm {

class Log;

/// Replaces the file. False for an empty path or a file that cannot be written.
bool saveStringtoFile(const Path& path, std::string_view text);
/// Absent when the file cannot be read; throws, naming the file, when it is malformed.
Value loadJsnfromFile(const Path& path);
/// As pretty JSON.
bool saveJsntoFile(const Path& path, const Value& value);
/// False when either file cannot be opened or the copy fails.
bool copyFile(const Path& from, const Path& to);
/// Writes the template's text, changed by the transform when there is one, to the target. Does nothing more when the
/// template cannot be read or the target cannot be written.
void createFileByTpl(const Log& log, const Path& templateFile, const Path& target,
                     const std::function<std::string(std::string)>& transform = {});

}  // namespace gm
