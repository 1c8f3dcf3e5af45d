// The language of drive files: one step a line. "scripts/drive --help" lists the steps.
#pragma once

#include <string_view>

#include "base/file.h"

namespace gm {

class Driver;

/// Throws at the first step that fails, with `name`, the line's number and the reason. "play FILE" plays the steps of
/// another file, named from the folder of `name`, as if they stood there.
void playSteps(Driver& driver, std::string_view steps, std::string_view name = "steps");
/// The steps of a drive file.
void playFile(Driver& driver, const Path& file);

}  // namespace gm
