#include "common/extras/pop_input.h"

#include "base/error.h"
#include "common/log.h"
#include "common/mgr_audio.h"
#include "common/services.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/ui_label.h"
#include "common/ui/ui_text.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr ByteColor INK = {55, 35, 5, 255};
/// The field stays clear of the rim of its frame.
constexpr double FIELD_MARGIN_X = 4, FIELD_MARGIN_Y = 6;

}  // namespace

InputPopup::InputPopup(Services& services, InputPopupParams params) : services_(services), params_(std::move(params)) {}

void InputPopup::create() {
    alertGroup_ = services_.mgr_tui.load("pop_input.tui", [this](const TuiEvent& event) { return onEvent(event); });
    view().insert(alertGroup_);
    alertGroup_->label("alertTitle").setText(params_.title);
    alertGroup_->label("alertMsg").setText(params_.msg);
    const TuiObject& frame = alertGroup_->node("pnlText");
    const Size size = {frame.tui_content_width - FIELD_MARGIN_X, frame.tui_content_height - FIELD_MARGIN_Y};
    inputText_ = newText(services_, {.bounds = Box{-size.width / 2, -size.height / 2, size.width, size.height},
                                     // A device's field shows half the size that it is given.
                                     .size = 2 * TEXT_SIZE,
                                     .textColor = INK,
                                     .align = PieceAlign::Left,
                                     .focusKeyboard = true,
                                     .onInputEvent = [](const InputEvent&) {}});
    alertGroup_->node("layerInput").insert(inputText_);
}

bool InputPopup::onEvent(const TuiEvent& event) {
    const bool isButton = event.phase == TuiPhase::Ended && event.target->tui_type == TuiKind::Button;
    if (isButton && exitByButtonName_.empty() && (event.id == "btn_ok" || event.id == "btn_cancel")) {
        services_.mgr_audio.playSound("click");
        close(event.id);
    }
    return true;
}

void InputPopup::close(const std::string& button) {
    if (button == "btn_ok") strInputText_ = inputText_->getText();
    exitByButtonName_ = button;
    inputText_->setFocus(false);
    services_.platform.keyboard().setFocus(nullptr);
    inputText_->removeSelf();
    services_.scenes.hideOverlay(SceneEffect::Fade, CLOSE_TIME);
}

void InputPopup::hide(ScenePhase phase) {
    if (phase != ScenePhase::Did) return;
    if (exitByButtonName_ == "btn_ok") {
        if (!params_.onOk) return services_.log.debug(strInputText_);
        return params_.onOk(strInputText_);
    }
    if (exitByButtonName_ == "btn_cancel" && params_.onCancle) params_.onCancle();
}

void addInputPopup(SceneManager& scenes, Services& services) {
    scenes.add("pop_input", [&services](const std::any& params) -> std::unique_ptr<Scene> {
        if (!params.has_value()) return std::make_unique<InputPopup>(services, InputPopupParams{});
        const auto* typed = std::any_cast<InputPopupParams>(&params);
        if (!typed) fail("pop_input was opened with parameters of the wrong type");
        return std::make_unique<InputPopup>(services, *typed);
    });
}

}  // namespace gm
