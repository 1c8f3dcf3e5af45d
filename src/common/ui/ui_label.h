// A layout's texts, in an outline font or a bitmap font.
#pragma once

#include "common/ui/tui_object.h"
#include "platform/display/bitmap_text.h"

namespace gm {

/// Replaces "{1}" to "{12}", in that order, by the values that are given.
std::string fillTemplate(std::string text, const List& values);

/// What both kinds of text node offer.
class TuiLabel : public TuiObject {
public:
    /// Leaves the template as it is. Only a bitmap label heeds the wrap width.
    virtual void setText(std::string text, std::optional<double> wrapWidth = {}) = 0;
    virtual const std::string& getText() const = 0;
    /// The width of the widest line.
    virtual double getTextWidth() const = 0;
    /// Channels from 0 to 1; more counts as 1, so that 255 gives a full channel.
    void setColor(Color color);

    /// Shows the template, the label's text in the layout or the language files, with its placeholders filled.
    std::string setTextParams(const List& values);

protected:
    friend class LayoutLoader;
    virtual Node& textNode() const = 0;

    std::optional<std::string> template_;  ///< A bitmap label takes its own at the first filling.
};

class FontLabel : public TuiLabel {
public:
    /// The anchor's y counts upward.
    FontLabel(const std::string& text, TextStyle style, Color color, Point anchor);

    void setText(std::string text, std::optional<double> wrapWidth = {}) override;
    const std::string& getText() const override { return text_->text(); }
    double getTextWidth() const override { return text_->textWidth(); }
    void clearStroke();

    const Text& textObject() const { return *text_; }

private:
    Node& textNode() const override { return *text_; }

    std::shared_ptr<Text> text_;
};

class BitmapLabel : public TuiLabel {
public:
    BitmapLabel(const std::string& text, std::shared_ptr<const BitmapFont> font, double anchorX);

    void setText(std::string text, std::optional<double> wrapWidth = {}) override;
    const std::string& getText() const override { return text_->text(); }
    double getTextWidth() const override { return text_->width(); }

private:
    Node& textNode() const override { return *text_; }

    std::shared_ptr<BitmapText> text_;
};

}  // namespace gm
