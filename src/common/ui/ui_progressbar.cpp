#include "common/ui/ui_progressbar.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "common/ui/ui_label.h"

namespace gm {

ProgressBar::ProgressBar(TuiObject& node, Mode mode) : mode(mode), node_(node.handle<TuiObject>()) {}

void ProgressBar::setProgress(double value, double maximum) {
    current_ = std::max(0.0, std::min(value, maximum));
    max_ = maximum;

    TuiObject& bar = node_->node("sprBar");
    bar.isVisible = current_ > 0;
    if (bar.isVisible) {
        bar.xScale = current_ / max_;
        bar.x = (bar.xScale - 1) * bar.tui_content_width / 2;
    }

    if (!node_->tui_all("lblCaption")) return;
    TuiLabel& caption = node_->label("lblCaption");
    if (mode == Mode::Value) {
        // Experience comes in shares of a battle's award: the caption shows whole points only.
        caption.setTextParams({std::floor(current_), std::floor(max_)});
    } else {
        // Multiplying first keeps 29 of 100 from becoming 28.999.
        const int percent = current_ > 0 ? std::max(1, toInt(current_ * 100 / max_)) : 0;
        caption.setText(std::to_string(percent) + "%");
    }
}

}  // namespace gm
