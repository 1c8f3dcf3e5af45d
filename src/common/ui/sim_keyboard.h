// The on-screen keyboard of the desktop simulator, where the text-input pieces use no native fields: letters, digits,
// punctuation and spaces, typed into a buffer that is copied into the current input after every key.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/shapes.h"
#include "platform/display/text.h"

namespace gm {

struct Services;

struct KeyboardOptions {
    FontPtr font;  ///< Of the keys' labels; the system font when null.
    std::function<void()> onShow, onHide;
};

/// What the keyboard types into.
struct KeyboardInput {
    std::function<std::string()> getText;
    std::function<void(const std::string&)> setText;
};

/// Made hidden, at the top of the stage. It slides up from the bottom of the screen when its area is tapped, and
/// away after Enter. Its keys' ids are "key_" and the key's letter or digit, its other character in hexadecimal
/// ("key_2E" for a point), or its name: shift, backspace, symbols, alphas, space, enter.
class SimulatorKeyboard {
public:
    enum class KeyType { Input, Control, Modifier, Special };
    enum class KeyAction { None, Alphas, Symbols, Shift, Backspace, Enter };

    struct Key {
        std::string label;
        KeyType intent = KeyType::Input;
        KeyAction action = KeyAction::None;
        std::optional<std::string> input;  ///< What it types, when that is not its label.
        double wp = 10;                    ///< Width, in percent of the keys' area.
        double size = 15;
        bool drawLowerCase = false;
    };
    using Layout = std::vector<std::vector<Key>>;

    /// Letters, and symbols with digits, in four rows each.
    static const Layout& alphaLayout();
    static const Layout& symbolLayout();

    explicit SimulatorKeyboard(Services& services, KeyboardOptions options = {});
    ~SimulatorKeyboard();
    SimulatorKeyboard(const SimulatorKeyboard&) = delete;
    SimulatorKeyboard& operator=(const SimulatorKeyboard&) = delete;

    /// Makes the input current at once. A tap on the area then gives what was typed to the input of another area, if
    /// that was current, takes up the text that this input shows and shows the keyboard.
    void registerInput(Node& area, KeyboardInput input);
    void show();
    void hide();
    bool isShown() const { return isShown_; }

    const std::string& getBuffer() const { return buffer_; }
    void setBuffer(std::string text) { buffer_ = std::move(text); }
    void clearBuffer() { buffer_.clear(); }
    bool isShifted() const { return isShifted_; }
    bool showsSymbols() const { return !alpha_->isVisible; }

    Group& view() const { return *view_; }

private:
    GroupPtr drawLayout(const Layout& layout);
    NodePtr drawKey(const Key& key, Box place);
    void press(const Key& key, Rect& face);
    void copyToInput();

    Services& services_;
    KeyboardOptions options_;
    Size screen_;
    GroupPtr view_;
    GroupPtr alpha_, symbol_;
    std::string buffer_;
    std::optional<KeyboardInput> input_;
    const Node* inputArea_ = nullptr;  ///< Tells one input from another; never followed.
    bool isShifted_ = false;
    bool isShown_ = false;
};

}  // namespace gm
