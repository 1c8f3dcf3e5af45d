#include "screens/front/pop_new_nickname.h"

#include "game/mgr_game.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr double FIELD_MARGIN_X = 4, FIELD_MARGIN_Y = 6;

}  // namespace

void NicknameOverlay::create() {
    loadLayout("pop_new_nickname.tui");
    const TuiObject& frame = tui().node("pnlText");
    const Size size = {frame.tui_content_width - FIELD_MARGIN_X, frame.tui_content_height - FIELD_MARGIN_Y};
    field_ = newText(app, {.bounds = Box{-size.width / 2, -size.height / 2, size.width, size.height},
                           // A device's field shows half the size that it is given.
                           .size = 2 * TEXT_SIZE,
                           .textColor = {247, 243, 232},
                           .align = PieceAlign::Left,
                           .focusKeyboard = true,
                           .onInputEvent =
                               [this](const InputEvent& event) {
                                   if (event.phase == InputPhase::Submitted) confirm();
                               },
                           .hasBackground = false});
    tui().node("layerUsrName").insert(field_);
}

void NicknameOverlay::hide(ScenePhase phase) {
    if (phase != ScenePhase::Did) return;
    field_->removeSelf();
    tui().tui_removeSelf();
}

void NicknameOverlay::onPress(std::string_view id, TuiObject&) {
    if (id == "btnOK") return confirm();
    if (id == "btnClose") close();
}

void NicknameOverlay::confirm() {
    if (isClosing_) return;
    // Stored as typed, blanks and all; the next Start asks for the save.
    const std::string nickname = field_->getText();
    app.mgr_game.set("android_gc_name", nickname);
    // The game is entered by Start, so the player is told that the name has been taken and what comes next.
    if (!nickname.empty()) app.mgr_game.showtip("tip.welcome", {nickname});
    close();
}

void NicknameOverlay::close() {
    if (isClosing_) return;
    isClosing_ = true;
    app.platform.keyboard().setFocus(nullptr);
    closeOverlay(app);
}

}  // namespace gm
