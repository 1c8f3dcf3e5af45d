// The keyboard: which text field has it, and the way keys and typed text reach that field.
#pragma once

#include <memory>
#include <string_view>

namespace gm {

class TextField;

enum class EditKey { Left, Right, Up, Down, Home, End, Backspace, Delete, Enter };

/// Without a focused field every key is swallowed and none acts.
class Keyboard {
public:
    /// Null takes the focus away from every field.
    void setFocus(TextField* field);
    std::shared_ptr<TextField> focus() const;

    /// Finished text: typed, pasted or confirmed in an input method.
    void type(std::string_view text);
    /// What an input method is still composing. It shows at the caret and is not yet part of the text.
    void compose(std::string_view text);
    void press(EditKey key);

private:
    std::weak_ptr<TextField> focus_;
};

}  // namespace gm
