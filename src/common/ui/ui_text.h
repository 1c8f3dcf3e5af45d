// Text pieces placed by a bounds rectangle: the input piece and the label that its simulator form is built on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/ui/tui_object.h"
#include "platform/controls/text_field.h"

namespace gm {

class SimulatorKeyboard;
struct Services;

inline constexpr double INPUT_FIXED_SIZE = 1;
inline constexpr double DEFAULT_PIECE_TEXT_SIZE = 20;

/// Channels from 0 to 255.
struct ByteColor {
    double r = 255, g = 255, b = 255, a = 255;

    Color toColor() const { return Color::fromBytes(r, g, b, a); }
};

enum class PieceAlign { Left, Center, Right, Multiline };

struct TextInputOptions {
    std::optional<Box> bounds;  ///< In the coordinates of the piece's parent.
    std::string text;
    std::string font;            ///< A file under "res", when the configuration names none.
    std::optional<double> size;  ///< A device's field uses half of it.
    ByteColor textColor;
    PieceAlign align = PieceAlign::Center;

    bool focusKeyboard = false;
    std::function<void(const InputEvent&)> onInputEvent;  ///< The simulator reports nothing.
    bool isMultiLine = false;
    InputType inputType = InputType::Default;
    bool isSecure = false;
    std::optional<bool> hasBackground;

    bool shadow = false;  ///< Outlines a label.
    ByteColor shadowColor;
};

/// Hangs from the top of its bounds.
class BoundsLabel : public Group {
public:
    BoundsLabel(Services& services, const TextInputOptions& options);

    void setText(std::string text);
    const std::string& getText() const { return text_; }
    void updateAlign();
    /// The outline keeps its colour.
    void setTextColor(ByteColor color) { obj_->fill = color.toColor(); }
    Text& obj() const { return *obj_; }

private:
    Box bounds_;
    PieceAlign align_;
    std::string text_;
    std::shared_ptr<Text> obj_;
};

/// This class itself is the piece without bounds: an empty group, whose operations throw.
class TextInput : public Group {
public:
    virtual void setText(std::string text);
    virtual std::string getText() const;
    virtual void setTextColor(ByteColor color);
    /// A device's field takes the keyboard whatever the argument.
    virtual void setFocus(bool hasFocus);
    virtual Point getPos() const;
    virtual void setPos(Point position);
};

/// The simulator's form: a label in a grey box, which a tap on the box lets its on-screen keyboard type into. It starts
/// empty. The keyboard goes with the piece.
class SimulatorTextInput : public TextInput {
public:
    SimulatorTextInput(Services& services, const TextInputOptions& options);
    ~SimulatorTextInput() override;

    SimulatorKeyboard& keyboard() const { return *keyboard_; }
    Node& box() const { return *box_; }
    BoundsLabel& label() const { return *label_; }

    void setText(std::string text) override { label_->setText(std::move(text)); }
    std::string getText() const override { return label_->getText(); }
    void setTextColor(ByteColor color) override { label_->setTextColor(color); }
    void setFocus(bool hasFocus) override;
    Point getPos() const override { return position(); }
    void setPos(Point position) override { moveTo(position); }

private:
    void onRemoved() override;

    NodePtr box_;
    std::shared_ptr<BoundsLabel> label_;
    std::unique_ptr<SimulatorKeyboard> keyboard_;
};

std::shared_ptr<TextInput> newText(Services& services, const TextInputOptions& options);

/// A layout's text-input node. Its piece fills the node's box, which sits on the node's position by its anchor.
class TuiInputText : public TuiObject {
public:
    TextInput& piece() const { return *piece_; }

private:
    friend class LayoutLoader;
    std::shared_ptr<TextInput> piece_;
};
/// Throws without bounds.
std::shared_ptr<BoundsLabel> newLabel(Services& services, const TextInputOptions& options);

}  // namespace gm
