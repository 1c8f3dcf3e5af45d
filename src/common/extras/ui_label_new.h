// A system-font label drawn as embossed text: a light and a dark copy beside it make it look pressed into the surface.
#pragma once

#include "common/ui/ui_label.h"

namespace gm {

struct Services;

struct EmbossedLabelOptions {
    std::string font;  ///< A font under "res"; the system font when "".
    double fontsize = 14;
    std::string text;
    TextAlign halign = TextAlign::Center;
    Color color = {255, 255, 255, 255};  ///< Channels from 0 to 255.
    bool wrap = false;
    Size boxsize;  ///< Its width always, its height only with `wrap`.
};

/// Centred on its origin, at the size it is given. The copies take the inverse of the colour as written, which the
/// display holds to 0 to 1: dark for a channel of 1 or more, light for one of 0.
class EmbossedLabel : public TuiLabel {
public:
    EmbossedLabel(Services& services, EmbossedLabelOptions options);

    void setText(std::string text, std::optional<double> wrapWidth = {}) override;
    const std::string& getText() const override { return text_->text(); }
    double getTextWidth() const override { return text_->textWidth(); }
    /// An embossed text has no outline.
    void clearStroke() {}
    void clear() { removeSelf(); }
    const EmbossedLabelOptions& data() const { return options_; }

private:
    Node& textNode() const override { return *text_; }

    EmbossedLabelOptions options_;
    std::shared_ptr<Text> highlight_, shadow_, text_;
};

std::shared_ptr<EmbossedLabel> newLabel(Services& services, EmbossedLabelOptions options);

}  // namespace gm
