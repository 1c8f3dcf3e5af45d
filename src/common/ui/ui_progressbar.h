// Health and experience bars.
#pragma once

#include "common/ui/tui_object.h"

namespace gm {

/// Works a layout node that holds a centred picture "sprBar" and, optionally, a label "lblCaption".
class ProgressBar {
public:
    enum class Mode { Value, Percent };

    explicit ProgressBar(TuiObject& node, Mode mode = Mode::Value);

    Mode mode;

    void setProgress(double value, double maximum);
    double current() const { return current_; }
    double max() const { return max_; }
    TuiObject& node() const { return *node_; }
    void clear() { node_->tui_removeSelf(); }

private:
    TuiPtr node_;
    double current_ = 0;
    double max_ = 0;
};

}  // namespace gm
