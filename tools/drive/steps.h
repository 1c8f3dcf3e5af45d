// The language of drive files: one step a line. "scripts/drive --help" lists the steps.
#pragma once

#include <string_view>

namespace gm {

class Driver;

/// Throws at the first step that fails, with `name`, the line's number and the reason.
void playSteps(Driver& driver, std::string_view steps, std::string_view name = "steps");

}  // namespace gm
