// Whole files as bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gm {

using Path = std::filesystem::path;

/// Nothing when the file cannot be opened or read.
std::optional<std::string> readFile(const Path& path);

/// Whatever happens, a crash or a full disk included, the file holds either its old bytes or all the new ones.
[[nodiscard]] bool writeFileAtomically(const Path& path, std::string_view bytes);

/// Whether a name from outside stays below the folder it is joined to: not absolute, no "..", no backslash.
bool isSafeRelativePath(std::string_view path);

}  // namespace gm
