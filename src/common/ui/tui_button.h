// A layout's button: a push button with whatever the layout puts on top of it.
#pragma once

#include "common/ui/tui_object.h"
#include "platform/controls/push_button.h"

namespace gm {

class Resources;
class TransitionChains;

class TuiButton : public TuiObject {
public:
    TuiButton(Resources& resources, TransitionChains& transitions);

    /// The control alone. Disabling it stops presses without greying the button.
    PushButton& pushButton() const { return *pushButton_; }

    bool getEnabled() const { return isEnabled_; }
    /// A disabled button is drawn at half brightness, with its pictures in grey.
    void setEnabled(bool isEnabled);
    /// Returns to the state before the last setEnabled.
    void restoreEnabled() { setEnabled(wasEnabled_); }
    /// Pops when it becomes enabled and fades by half when it becomes disabled.
    void setEnabledAni(bool isEnabled);
    /// The new push button no longer sinks while it is held.
    void changeButtonImage(const std::string& normal, const std::string& pressed = "");

private:
    friend class LayoutLoader;

    void makePushButton(const std::string& normal, const std::string& pressed, bool sinks);

    Resources& resources_;
    TransitionChains& transitions_;
    std::shared_ptr<PushButton> pushButton_;
    bool isEnabled_ = true;
    bool wasEnabled_ = true;
    bool isPopping_ = false;
};

}  // namespace gm
