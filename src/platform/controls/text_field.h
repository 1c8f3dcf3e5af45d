// A field or box that the player types into.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/text.h"
#include "platform/keyboard.h"

namespace gm {

class Platform;
class Rect;

enum class InputPhase { Began, Editing, Submitted, Ended };
enum class InputType { Default, Number };

struct InputEvent {
    InputPhase phase = InputPhase::Began;
    std::string text;           ///< The whole text, with Editing and Submitted.
    int startPosition = 0;      ///< With Editing: the first letter that changed, counted from 1.
    std::string newCharacters;  ///< With Editing: empty when letters were deleted.
};

struct TextFieldOptions {
    Size size;
    std::string text;
    FontPtr font;  ///< The system font when null.
    double fontSize = 16;
    Color textColor = Color::fromBytes(0x2b, 0x22, 0x38);
    TextAlign align = TextAlign::Left;  ///< A multi-line box is always aligned left.
    InputType inputType = InputType::Default;
    bool isMultiLine = false;
    bool isSecure = false;
    bool hasBackground = true;
};

/// Centred on its origin. A touch gives it the keyboard and places the caret. Enter submits a single line, and starts
/// a new line in a box. Text that does not fit scrolls to keep the caret in view.
class TextField : public Container {
public:
    TextField(Platform& platform, TextFieldOptions options);

    /// Hears what the player does; setText is not reported.
    std::function<void(const InputEvent&)> onInput;

    std::string text() const;
    void setText(std::string_view text);
    void setTextColor(Color color);
    /// Takes the keyboard.
    void focus();
    bool hasFocus() const;
    const TextFieldOptions& options() const { return options_; }
    /// Where the caret is on the screen.
    Box caretBounds() const;

    void paint(Canvas& canvas) override;

protected:
    void onRemoved() override;

private:
    friend class Keyboard;

    /// A run of the shown letters that stands on one line.
    struct Row {
        std::size_t begin = 0, end = 0;
    };

    void setFocused(bool isFocused);
    void enter(std::string_view typed);
    void compose(std::string_view composing);
    void press(EditKey key);
    void replace(std::size_t begin, std::size_t end, const std::vector<std::string>& letters);
    void moveCaret(std::size_t position);
    bool touch(const TouchEvent& event);
    void report(const InputEvent& event);

    void layOut();
    void breakRows();
    void scrollToCaret(Point caret);
    double widthOf(std::size_t begin, std::size_t end) const;
    std::size_t rowOf(std::size_t position) const;
    Point placeOf(std::size_t position) const;
    std::size_t positionNear(Point place) const;

    Platform& platform_;
    TextFieldOptions options_;
    std::vector<std::string> letters_;    ///< One UTF-8 sequence each.
    std::vector<std::string> composing_;  ///< Shown at the caret.
    std::vector<std::string> shown_;      ///< The letters, or their masks, with what is being composed.
    std::vector<Row> rows_;
    std::size_t caret_ = 0;
    double caretMovedAt_ = 0;
    double rowHeight_ = 0;
    Point scroll_;
    std::shared_ptr<Text> ruler_;  ///< Never drawn; measures runs of letters.
    GroupPtr page_;
    GroupPtr lines_;
    std::shared_ptr<Rect> caretMark_;
};

}  // namespace gm
