// Many screenshots side by side, each under its name.
#pragma once

#include <vector>

#include "base/file.h"

namespace gm {

/// Writes "sheet_1.png" onwards into the folder, eight pictures to a sheet.
void writeContactSheets(const std::vector<Path>& pictures, const Path& folder);

}  // namespace gm
