/*
 * Builds a button from up to three pictures and a text, and turns touches on it into press and
 * release reports. The onTouch handler set in the constructor sends a beginning touch to press and
 * later phases to follow; both set the pressed look and call back through report. Between the two,
 * the press is remembered in isHeld_ together with a touch capture, or in the drag parent's
 * currentButton when there is one. setEnabled drops a held press and brings back the resting look
 * through restoreDefault.
 */
#include "common/ui/ui_image_button.h"

#include "base/error.h"
#include "common/mgr_res.h"
#include "common/services.h"
#include "common/ui/mgr_tui.h"

namespace gm {
namespace {

constexpr double PRESSED_SCALE = 1.1;
constexpr double DISABLED_ALPHA = 0.5;

ImagePtr loadImage(Services& services, const std::string& path, std::optional<Size> size) {
    const ImagePtr image = services.mgr_res.newImage(path);
    if (!image) fail("there is no picture \"{}\"", path);
    if (size) image->setSize(*size);
    return image;
}

}  // namespace

ImageButton::ImageButton(Services& services, ImageButtonOptions options)
    : options_(std::move(options)), isActive_(options_.enabled) {
    const auto addImage = [&](const ButtonImage& source) -> NodePtr {
        if (std::holds_alternative<std::monostate>(source)) return nullptr;
        const auto* path = std::get_if<std::string>(&source);
        const NodePtr image = path ? loadImage(services, *path, options_.imageSize) : std::get<NodePtr>(source);
        image->moveTo({});
        insert(image);
        return image;
    };
    default_ = addImage(options_.defaultImage);
    over_ = addImage(options_.over);
    disabled_ = addImage(options_.disabled);

    const Size box = options_.textBox.value_or(Size());
    text_ = add<Text>(
        "", TextStyle{services.mgr_tui.font(options_.font), options_.size * INPUT_FIXED_SIZE, box.width, box.height});
    text_->y = options_.offset;
    setText(options_.text);

    id = options_.id;
    moveTo({options_.x, options_.y});
    restoreDefault();
    onTouch = [this](const TouchEvent& event) {
        if (!isActive_) return false;
        const bool isSwallowed = event.phase == TouchPhase::Began ? press(event) : follow(event);
        return isSwallowed && !inDragParent;
    };
}

void ImageButton::setText(std::string text) {
    text_->setText(std::move(text));
    text_->fill = textColor.value_or(options_.textColor).toColor();
}

void ImageButton::setEnabled(bool isEnabled) {
    if (isEnabled == isActive_) return;
    isActive_ = isEnabled;
    isHeld_ = false;
    releaseTouch();
    restoreDefault();
}

void ImageButton::restoreDefault() {
    setScale(1);
    if (over_) over_->isVisible = false;
    if (disabled_) disabled_->isVisible = !isActive_;
    if (!default_) return;
    // Without a picture for the disabled state the default one stays on show, dimmed to 0.5; with
    // one, the default is hidden and keeps an alpha of 1.
    default_->isVisible = isActive_ || !disabled_;
    default_->alpha = isActive_ || disabled_ ? 1 : DISABLED_ALPHA;
}

void ImageButton::showPressed(bool isPressed) {
    if (!over_) return setScale(isPressed ? PRESSED_SCALE : 1);
    over_->isVisible = isPressed;
    if (default_) default_->isVisible = !isPressed;
}

bool ImageButton::press(const TouchEvent& event) {
    showPressed(true);
    // The callback may disable the button, so isActive_ is read again below; otherwise a disabled
    // button would take hold of the touch.
    const bool isSwallowed = report(ButtonPhase::Press, event);
    if (inDragParent) {
        inDragParent->btnPress.emit(*this);
        inDragParent->currentButton = weak_from_this();
    } else if (isActive_) {
        isHeld_ = true;
        captureTouch();
    }
    return isSwallowed;
}

bool ImageButton::follow(const TouchEvent& event) {
    // A touch that this button does not hold, or no longer holds, changes nothing and counts as
    // swallowed.
    if (inDragParent ? inDragParent->currentButton.lock().get() != this : !isHeld_) return true;
    const bool isInside = contentBounds().contains({event.x, event.y});
    // A phase other than a move ends the touch, so the pressed look goes even when the finger is
    // still inside.
    showPressed(isInside && event.phase == TouchPhase::Moved);
    if (event.phase == TouchPhase::Moved) return true;

    isHeld_ = false;
    releaseTouch();
    if (inDragParent) inDragParent->currentButton.reset();
    // A touch that is cancelled or lifted outside gives no release. The hold is already cleared
    // here, so the callback may change the button freely.
    return isInside && event.phase == TouchPhase::Ended ? report(ButtonPhase::Release, event) : true;
}

bool ImageButton::report(ButtonPhase phase, const TouchEvent& event) {
    // The callback is copied first because removing the button empties options_, which would
    // destroy the function while it runs.
    if (const auto onEvent = options_.onEvent) return onEvent({id, isActive_, this, phase});
    const TouchListener listener = phase == ButtonPhase::Press ? options_.onPress : options_.onRelease;
    return !listener || listener(event);
}

std::shared_ptr<ImageButton> newButton(Services& services, ImageButtonOptions options) {
    return std::make_shared<ImageButton>(services, std::move(options));
}

GroupPtr newDisplayObject(Services& services, const std::string& filename, Point at, std::optional<Size> size) {
    const auto holder = std::make_shared<Group>();
    holder->moveTo(at);
    holder->insert(loadImage(services, filename, size));
    return holder;
}

}  // namespace gm
