/*
 * Makes labels and text inputs that are placed by a bounds box. newText picks the kind of input: a
 * plain TextInput that fails on use when there are no bounds, a drawn box with its own keyboard on
 * the simulator, or the platform's text field on a device. BoundsLabel serves both newLabel and
 * the simulator's input, which shows the typed text in one. It lines its text up again after each
 * change, because the position depends on the text's width.
 */
#include "common/ui/ui_text.h"

#include "base/error.h"
#include "common/cfg.h"
#include "common/services.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/sim_keyboard.h"
#include "platform/device.h"
#include "platform/display/shapes.h"
#include "platform/palette.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr int LAST_APPLE_VERSION_WITHOUT_BACKGROUND = 4;
constexpr double BOX_MARGIN = 2;
constexpr double BOX_CORNER_RADIUS = 2;
constexpr Color BOX_COLOR = Color::fromBytes(180, 180, 180);
constexpr Color BOX_OUTLINE_COLOR = Color::fromBytes(140, 140, 140);

// It does not return, which is why the getters below can end with it and give no value.
[[noreturn]] void failWithoutBounds() {
    fail("the text piece was made without bounds");
}

Box boundsOf(const TextInputOptions& options) {
    if (!options.bounds) failWithoutBounds();
    return *options.bounds;
}

// The bounds must be set, as they are read here without a test; newText sees to that before it
// makes a device input.
TextFieldOptions fieldOptions(Services& services, const TextInputOptions& options) {
    const Device& device = services.device;
    // This is only the default: an iOS device up to major version 4 goes without a background, and
    // a value in the options overrides it.
    const bool hasBackground = !device.hasIosName() || device.majorVersion > LAST_APPLE_VERSION_WITHOUT_BACKGROUND;
    const TextAlign align = options.align == PieceAlign::Center  ? TextAlign::Center
                            : options.align == PieceAlign::Right ? TextAlign::Right
                                                                 : TextAlign::Left;
    // A given size is halved, so 28 becomes 14, while the default size is used as it is. Multiline
    // pieces fall to the left alignment.
    return {.size = {options.bounds->width, options.bounds->height},
            .text = options.text,
            .font = services.mgr_tui.font(options.font),
            .fontSize = options.size ? *options.size / 2 : DEFAULT_PIECE_TEXT_SIZE,
            .textColor = options.textColor.toColor(),
            .align = align,
            .inputType = options.inputType,
            .isMultiLine = options.isMultiLine,
            .isSecure = options.isSecure,
            .hasBackground = options.hasBackground.value_or(hasBackground)};
}

class DeviceTextInput : public TextInput {
public:
    DeviceTextInput(Services& services, const TextInputOptions& options)
        : field_(add<TextField>(services.platform, fieldOptions(services, options))) {
        field_->moveTo(options.bounds->centre());
        // The handler keeps its own copy of the listener, because the options may be gone by the
        // time input arrives.
        field_->onInput = [&keyboard = services.platform.keyboard(),
                           listener = options.onInputEvent](const InputEvent& event) {
            // The focus is dropped before the listener hears of the submission, so a listener that
            // focuses another field is not undone.
            if (event.phase == InputPhase::Submitted) keyboard.setFocus(nullptr);
            if (listener) listener(event);
        };
    }

    void setText(std::string text) override { field_->setText(text); }
    std::string getText() const override { return field_->text(); }
    void setTextColor(ByteColor color) override { field_->setTextColor(color.toColor()); }
    void setFocus(bool) override { field_->focus(); }
    Point getPos() const override { return field_->position(); }
    void setPos(Point position) override { field_->moveTo(position); }

private:
    std::shared_ptr<TextField> field_;
};

}  // namespace

BoundsLabel::BoundsLabel(Services& services, const TextInputOptions& options)
    : bounds_(boundsOf(options)), align_(options.align) {
    if (services.cfg.flag("debuglabel")) {
        const Box& box = bounds_;
        // The first corner is repeated to close the outline.
        add<Line>(std::vector<Point>{
            {box.x, box.y}, {box.right(), box.y}, {box.right(), box.bottom()}, {box.x, box.bottom()}, {box.x, box.y}});
    }
    TextStyle style = {.font = services.mgr_tui.font(options.font),
                       .size = options.size.value_or(DEFAULT_PIECE_TEXT_SIZE) * INPUT_FIXED_SIZE};
    // Only multiline labels get the box's size. The others stay unwrapped, and updateAlign places
    // them by their own width.
    if (align_ == PieceAlign::Multiline) {
        style.width = bounds_.width;
        style.height = bounds_.height;
    }
    if (options.shadow) style.outline = options.shadowColor.toColor();
    obj_ = add<Text>("", std::move(style));
    setTextColor(options.textColor);
    setText(options.text);
    // The height can be measured only once the text is set. A top of 10 and a height of 20 put the
    // centre at 20; later calls of setText move the label only sideways.
    obj_->y = bounds_.y + obj_->height() / 2;
}

void BoundsLabel::setText(std::string text) {
    // text_ keeps the real text, so the space that stands in for an empty one stays out of it.
    text_ = std::move(text);
    obj_->setText(text_.empty() ? " " : text_);  // An empty label is still one line high.
    updateAlign();
}

// The node is placed by its centre, so half the width is added or taken away. In bounds from 100
// to 300, a text 80 wide goes to 140 on the left and to 260 on the right. It must run after each
// change of text, or the edge would drift.
void BoundsLabel::updateAlign() {
    switch (align_) {
        case PieceAlign::Left:
        case PieceAlign::Multiline: obj_->x = bounds_.x + obj_->width() / 2; break;
        case PieceAlign::Right: obj_->x = bounds_.right() - obj_->width() / 2; break;
        case PieceAlign::Center: obj_->x = bounds_.centre().x; break;
    }
}

// newText hands out this base class when there are no bounds. Creating such a piece succeeds, and
// the failure comes with the first call on it.
void TextInput::setText(std::string) {
    failWithoutBounds();
}

std::string TextInput::getText() const {
    failWithoutBounds();
}

void TextInput::setTextColor(ByteColor) {
    failWithoutBounds();
}

void TextInput::setFocus(bool) {
    failWithoutBounds();
}

Point TextInput::getPos() const {
    failWithoutBounds();
}

void TextInput::setPos(Point) {
    failWithoutBounds();
}

SimulatorTextInput::SimulatorTextInput(Services& services, const TextInputOptions& options) {
    const Box bounds = boundsOf(options);
    // A field that sits on a frame of its layout takes the frame's colours: its box only takes the taps.
    const bool hasBackground = options.hasBackground.value_or(true);
    // The margin widens the box on both sides, so bounds of 100 by 20 give 104 by 24 around the
    // same centre.
    const auto box = add<Rect>(Size{bounds.width + 2 * BOX_MARGIN, bounds.height + 2 * BOX_MARGIN},
                               hasBackground ? BOX_COLOR : palette::CLEAR, BOX_CORNER_RADIUS);
    box->moveTo(bounds.centre());
    if (hasBackground) {
        box->strokeWidth = 1;
        box->strokeColor = BOX_OUTLINE_COLOR;
    }
    box_ = box;
    label_ = add<BoundsLabel>(services, options);
    label_->setText("");
    keyboard_ = std::make_unique<SimulatorKeyboard>(services);
    // The callbacks hold the label weakly, so the keyboard does not keep it alive. Once it is
    // gone, reading gives an empty text and writing does nothing.
    keyboard_->registerInput(*box_, {.getText =
                                         [label = std::weak_ptr(label_)] {
                                             const auto shown = label.lock();
                                             return shown ? shown->getText() : "";
                                         },
                                     .setText =
                                         [label = std::weak_ptr(label_)](const std::string& text) {
                                             if (const auto shown = label.lock()) shown->setText(text);
                                         }});
}

// Deleting the keyboard through its unique_ptr needs the full type, which is known here.
SimulatorTextInput::~SimulatorTextInput() = default;

void SimulatorTextInput::onRemoved() {
    // The keyboard goes with the removal, even while someone still holds the piece; setFocus
    // therefore tests for it.
    keyboard_.reset();
}

void SimulatorTextInput::setFocus(bool hasFocus) {
    if (!keyboard_) return;
    if (hasFocus) {
        keyboard_->show();
    } else {
        keyboard_->hide();
    }
}

std::shared_ptr<TextInput> newText(Services& services, const TextInputOptions& options) {
    if (!options.bounds) return std::make_shared<TextInput>();
    std::shared_ptr<TextInput> piece;
    if (services.device.isSimulator) {
        piece = std::make_shared<SimulatorTextInput>(services, options);
    } else {
        piece = std::make_shared<DeviceTextInput>(services, options);
    }
    // The focus is given before the caller has the piece, and so before it is inserted anywhere.
    if (options.focusKeyboard) piece->setFocus(true);
    return piece;
}

// Unlike newText, this fails at once when the bounds are missing, since the label's constructor
// asks for them.
std::shared_ptr<BoundsLabel> newLabel(Services& services, const TextInputOptions& options) {
    return std::make_shared<BoundsLabel>(services, options);
}

}  // namespace gm
