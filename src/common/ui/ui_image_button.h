// A button and a picture holder that are made in code, without a layout.
#pragma once

#include <variant>

#include "base/event_signal.h"
#include "common/ui/ui_text.h"

namespace gm {

class ImageButton;

/// None, a node, or the path of a picture under "res".
using ButtonImage = std::variant<std::monostate, NodePtr, std::string>;

enum class ButtonPhase { Press, Release };

struct ButtonEvent {
    std::string id;
    bool isActive = true;
    ImageButton* target = nullptr;
    ButtonPhase phase = ButtonPhase::Press;
};

/// A callback's result says whether the touch is swallowed. With onEvent, onPress and onRelease are not called.
struct ImageButtonOptions {
    std::string id;
    double x = 0, y = 0;
    ButtonImage defaultImage, over, disabled;
    std::optional<Size> imageSize;  ///< For pictures given by path.
    std::string text;
    std::string font;
    double size = DEFAULT_PIECE_TEXT_SIZE;
    ByteColor textColor;
    double offset = 0;            ///< Of the text, downward.
    std::optional<Size> textBox;  ///< Makes the text wrap.
    TouchListener onPress, onRelease;
    std::function<bool(const ButtonEvent&)> onEvent;
    bool enabled = true;
};

/// Shared by the buttons inside something that is dragged. They leave every touch to it as well.
struct DragParent {
    Signal<ImageButton&> btnPress;
    std::weak_ptr<Node> currentButton;
};

class ImageButton : public Group {
public:
    ImageButton(Services& services, ImageButtonOptions options);

    std::shared_ptr<DragParent> inDragParent;
    std::optional<ByteColor> textColor;  ///< Replaces that of the options from the next setText on.

    void setText(std::string text);
    const std::string& textContent() const { return text_->text(); }
    void setEnabled(bool isEnabled);
    bool isActive() const { return isActive_; }

private:
    void onRemoved() override { options_ = {}; }
    void restoreDefault();
    void showPressed(bool isPressed);
    bool press(const TouchEvent& event);
    bool follow(const TouchEvent& event);
    bool report(ButtonPhase phase, const TouchEvent& event);

    ImageButtonOptions options_;
    NodePtr default_, over_, disabled_;
    std::shared_ptr<Text> text_;
    bool isActive_;
    bool isHeld_ = false;
};

std::shared_ptr<ImageButton> newButton(Services& services, ImageButtonOptions options);
/// A group at that place, holding the picture. Throws when there is no such picture.
GroupPtr newDisplayObject(Services& services, const std::string& filename, Point at = {},
                          std::optional<Size> size = {});

}  // namespace gm
