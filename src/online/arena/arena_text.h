// Names from the server on the arena's screens, which must not spill into the line below.
#pragma once

#include <string>

namespace gm {

class TuiLabel;

/// Shows the text on one line of the label, cut short with "…" where it would need another.
void showOneLine(TuiLabel& label, std::string text);

}  // namespace gm
