/*
 * Builds modal boxes from tui layouts and takes them from fade-in to fade-out. show() makes a box,
 * open() puts a dark blocker and the loaded layout into it, and presses arrive in onPress(), which
 * runs the caller's callback and decides whether destroy() follows. Buttons work only between the
 * two fades. The list of boxes holds weak handles in order of opening, so it finds the newest one
 * without keeping any alive.
 */
#include "common/ui/mgr_msgbox.h"

#include "common/services.h"
#include "common/transition_sp.h"
#include "common/ui/mgr_tui.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/timers.h"

namespace gm {
namespace {

constexpr double FADE_IN_TIME = 200;
constexpr double FADE_OUT_TIME = 300;
constexpr double BLOCKER_SCALE = 1.5;
constexpr Color BLOCKER_COLOR{0, 0, 0, 0.5};

void setCaption(TuiObject& button, const std::optional<std::string>& caption) {
    // Without a caption option, or without that label in the layout, the button stays as the
    // layout made it.
    if (caption && button.tui_all("lblCaption")) button.label("lblCaption").setText(*caption);
}

}  // namespace

MessageBox::MessageBox(Services& services, Owner owner, MsgBoxOptions options)
    : services_(services), owner_(std::move(owner)), options_(std::move(options)) {}

void MessageBox::open(const std::string& path) {
    const Size screen = services_.display.contentSize();
    // Centred at 1.5 times the screen, the blocker reaches a quarter of the screen past each edge:
    // 200 units on either side of a width of 800.
    const auto blocker = add<Rect>(Size{screen.width * BLOCKER_SCALE, screen.height * BLOCKER_SCALE}, BLOCKER_COLOR);
    blocker->moveTo(services_.display.centre());
    blocker->onTouch = [](const TouchEvent&) { return true; };

    tui_ = services_.mgr_tui.load(path, [this](const TuiEvent& event) {
        if (event.phase == TuiPhase::Ended) onPress(event.id);
        return true;
    });
    // While it fades the box is one picture: its pieces neither show through each other nor cost a blend each.
    const auto picture = add<Snapshot>(screen);
    picture->moveTo(services_.display.centre());
    // The layout becomes a child of the picture, so its position is made relative to it: at (400,
    // 300) in a picture placed at (400, 300) it becomes (0, 0) and stays where it was.
    tui_->moveTo({tui_->x - picture->x, tui_->y - picture->y});
    picture->insert(tui_);
    // setSaveFlag() needs both save buttons, so it is called only for layouts that have this
    // layer.
    if (tui_->tui_all("layerSave")) setSaveFlag(false);
    if (options_.title && tui_->tui_all("lblTitle")) tui_->label("lblTitle").setText(*options_.title);
    tui_->label("lblMsg").setText(options_.msg, options_.wrapWidth);
    setUpButtons();

    // With neither callback both buttons are hidden, so a timer has to close the box. Its time
    // includes the fade-in.
    if (!options_.onOk && !options_.onCancel) services_.timers.after(lifetime(), options_.time, [this] { destroy(); });
    enableButtons(false);
    // The step of time 0 hides the picture within this call. The box may have begun to close
    // before the fade-in ends, for example through closeTop(), so the buttons come back only if it
    // is still open.
    services_.transitionSP.to(*picture, {{.time = 0, .alpha = 0}, {.time = FADE_IN_TIME, .alpha = 1}},
                              [this] { enableButtons(isOpen()); });
}

void MessageBox::setUpButtons() {
    TuiObject& ok = tui_->node(options_.btnOk);
    TuiObject& cancel = tui_->node(options_.btnCancel);
    setCaption(ok, options_.ok);
    setCaption(cancel, options_.cancel);
    ok.isVisible = static_cast<bool>(options_.onOk);
    cancel.isVisible = static_cast<bool>(options_.onCancel);
    for (const char* closeId : {"btnClose", "btnClose2"}) {
        // The close buttons act as Cancel, so they show and hide with it.
        if (const TuiPtr close = tui_->tui_all(closeId)) close->isVisible = cancel.isVisible;
    }
    if (!cancel.isVisible) ok.x = 0;
}

void MessageBox::onPress(const std::string& pressed) {
    // A callback may remove the box, and this handle keeps it alive for the lines that follow.
    const auto self = handle<MessageBox>();
    // The callback is taken by value because removing the box resets options_, which would destroy
    // it while it runs. A missing callback or a dead owner counts as false, so OK then simply
    // closes the box.
    const auto call = [this](BoxCallback callback) { return callback && owner_.isAlive() && callback(saveFlag_); };
    if (pressed == options_.btnOk) {
        if (!call(options_.onOk)) destroy();
    } else if (pressed == options_.btnCancel || pressed == "btnClose" || pressed == "btnClose2") {
        // The result is ignored here: Cancel closes the box even when its callback returns true.
        call(options_.onCancel);
        destroy();
    } else if (pressed == "btnSave" || pressed == "btnNoSave") {
        setSaveFlag(pressed == "btnSave");
    }
}

void MessageBox::setSaveFlag(bool isSet) {
    // The two buttons act as one switch: pressing btnSave sets the flag and shows btnNoSave in its
    // place, and the reverse.
    saveFlag_ = isSet;
    tui_->node("btnNoSave").isVisible = isSet;
    tui_->node("btnSave").isVisible = !isSet;
}

void MessageBox::enableButtons(bool isEnabled) {
    tui_->forEachButton([&](TuiButton& button) { button.pushButton().setEnabled(isEnabled); });
}

void MessageBox::destroy() {
    // A press, the timer and closeTop() can each lead here, and the first one wins. The flag is
    // set before the fade so that isOpen() is false throughout it.
    if (!isOpen()) return;
    isClosing_ = true;
    enableButtons(false);
    // This fades the whole box, blocker included, while the fade-in works on the inner picture, so
    // the two never drive the same alpha.
    services_.tweens.to(*this, {.time = FADE_OUT_TIME, .alpha = 0, .onComplete = [this] { removeSelf(); }});
}

std::shared_ptr<MessageBox> MessageBoxes::show(Owner owner, const std::string& path, MsgBoxOptions options) {
    if (path.empty()) return nullptr;
    auto box = std::make_shared<MessageBox>(services_, std::move(owner), std::move(options));
    // Opening comes before inserting, so the picture is already transparent when the box reaches
    // the stage.
    box->open(path);
    services_.display.stage().insert(box);
    forgetClosed();
    boxes_.push_back(box);
    return box;
}

bool MessageBoxes::closeTop() {
    // A box that is fading out no longer counts, so two calls in a row close two boxes.
    const auto box = top();
    if (box) box->destroy();
    return box != nullptr;
}

std::shared_ptr<MessageBox> MessageBoxes::top() {
    forgetClosed();
    return boxes_.empty() ? nullptr : boxes_.back().lock();
}

void MessageBoxes::forgetClosed() {
    // expired() is tested first because lock() gives null for a box that is gone.
    std::erase_if(boxes_, [](const auto& box) { return box.expired() || !box.lock()->isOpen(); });
}

}  // namespace gm
