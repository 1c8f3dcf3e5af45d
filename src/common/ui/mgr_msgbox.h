// Modal message boxes, stacked above everything on the stage.
#pragma once

#include <type_traits>

#include "common/ui/tui_object.h"

namespace gm {

struct Services;

/// A button's callback, given either as `void()` or in full as `bool(bool saveFlag)`, where true keeps the box open.
class BoxCallback {
public:
    BoxCallback() = default;
    template <std::invocable<> Plain>
    BoxCallback(Plain callback)
        : call_([callback = std::move(callback)](bool) mutable {
              callback();
              return false;
          }) {}
    template <std::invocable<bool> Full>
    BoxCallback(Full callback) : call_(std::move(callback)) {}

    explicit operator bool() const { return call_ != nullptr; }
    bool operator()(bool saveFlag) const { return call_(saveFlag); }

private:
    std::function<bool(bool)> call_;
};

/// A button shows only when it has a callback. A box with neither closes itself after `time`.
struct MsgBoxOptions {
    std::string msg;
    std::optional<double> wrapWidth;
    std::optional<std::string> title, ok, cancel;
    std::string btnOk = "btnOk";
    std::string btnCancel = "btnCancel";
    BoxCallback onOk, onCancel;
    double time = 2000;
};

class MessageBox : public Group {
public:
    MessageBox(Services& services, Owner owner, MsgBoxOptions options);

    /// Fades the box out and removes it.
    void destroy();
    bool isOpen() const { return !isClosing_ && !isRemoved(); }
    TuiObject& tui() const { return *tui_; }

private:
    friend class MessageBoxes;

    void open(const std::string& path);
    void setUpButtons();
    void onPress(const std::string& pressed);
    void setSaveFlag(bool isSet);
    void enableButtons(bool isEnabled);
    void onRemoved() override { options_ = {}; }

    Services& services_;
    Owner owner_;
    MsgBoxOptions options_;
    TuiPtr tui_;
    bool saveFlag_ = false;
    bool isClosing_ = false;
};

class MessageBoxes {
public:
    explicit MessageBoxes(Services& services) : services_(services) {}

    /// Once the owner is gone the buttons only close the box. Without a path nothing is shown and the result is null.
    std::shared_ptr<MessageBox> show(Owner owner, const std::string& path, MsgBoxOptions options);
    /// False when no box is open.
    bool closeTop();
    /// The newest open box, or null.
    std::shared_ptr<MessageBox> top();

private:
    void forgetClosed();

    Services& services_;
    std::vector<std::weak_ptr<MessageBox>> boxes_;
};

}  // namespace gm
