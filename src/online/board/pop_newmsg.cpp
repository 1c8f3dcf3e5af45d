/*
 * Lets the player write a message, attach a picture and send both to the board. The picture is
 * uploaded on its own first, and the post then refers to it by file name only. Two mechanisms hold
 * back input: the editing buttons are disabled from choosing a picture until its upload ends, and
 * all layout events are swallowed while a post is being sent or the window closes. After an
 * accepted post the window closes and the board, if it is the current scene, goes to its first
 * page.
 */
#include "online/board/pop_newmsg.h"

#include <array>
#include <cmath>

#include "base/number.h"
#include "common/cfg.h"
#include "common/conn.h"
#include "common/mgr_plugin.h"
#include "common/server_text.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "online/board/msgboard_post.h"
#include "online/board/scn_msgboard.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr double FIELD_MARGIN_X = 4, FIELD_MARGIN_Y = 6;
constexpr ByteColor FIELD_TEXT_COLOR = {247, 243, 232};
constexpr int HTTP_OK_FIRST = 200, HTTP_OK_LAST = 299;
constexpr double PERCENT = 100;
/// The reward fields hang below the window, which rises by half their height to keep both on a short screen.
constexpr double REWARD_LIFT = 40;
// `setEditing` switches these together, so that the window can be neither closed nor posted while
// a picture is being chosen or uploaded.
constexpr std::array EDITING_BUTTONS = {"btnClose", "btnAttach", "btnPost"};

/// An error page is no answer: only a 2xx status counts.
bool isAccepted(const ConnEvent& event) {
    return event.ret == CONN_OK && event.status >= HTTP_OK_FIRST && event.status <= HTTP_OK_LAST;
}

std::string uploadingText(const ConnEvent& event) {
    // An unknown total gives no percentage, which also avoids dividing by zero. Otherwise the
    // share is cut down: 999 of 1000 bytes read "99%", and "100%" appears only when all are sent.
    if (event.all <= 0) return "Uploading...";
    return "Uploading..." + std::to_string(toInt(std::floor(event.done * PERCENT / event.all))) + "%";
}

}  // namespace

PopNewmsg::PopNewmsg(App& app) : Screen(app), busy_(std::make_unique<BusyGuard>(app.conn, app.dialogs)) {}

void PopNewmsg::create() {
    loadLayout("pop_newmsg.tui");
    const std::string nickname = app.mgr_plugin.getGCPlayerName();
    tui().label("lblNickname").setText(nickname);
    tui().node("lblFrom").isVisible = !nickname.empty();
    tui().label("lblPic").setText("");
    text_ = addField("layerText", true, InputType::Default);
    text_->setFocus(true);

    // The id can be typed in GM mode, so whatever could steer a path is replaced.
    destination_ =
        fileNamePart(app.mgr_plugin.getGCPlayerID()) + "_" + std::to_string(app.clock.epochSeconds()) + ".png";

    const bool canReward = canModerate(app);
    tui().node("layerItemReward").isVisible = canReward;
    // Without moderation rights the two reward fields are never made, and their pointers stay
    // null; `post` tests for that.
    if (canReward) {
        tui().node("window").y -= REWARD_LIFT;
        itemId_ = addField("layerRewardItemId", false, InputType::Default);
        itemCount_ = addField("layerRewardItemCount", false, InputType::Number);
    }
}

std::shared_ptr<TextInput> PopNewmsg::addField(const std::string& frameHolder, bool isMultiLine, InputType type) {
    TuiObject& holder = tui().node(frameHolder);
    const TuiObject& frame = holder.node("pnlText");
    const Size size = {frame.tui_content_width - FIELD_MARGIN_X, frame.tui_content_height - FIELD_MARGIN_Y};
    // The box is centred on the field's own origin, so that moving the field to the frame's
    // position lines the two up. A frame of 300 x 60 gives a field of 296 x 54 whose box begins at
    // (-148, -27).
    auto field = newText(app, {.bounds = Box{-size.width / 2, -size.height / 2, size.width, size.height},
                               // A device's field shows half the size that it is given.
                               .size = 2 * TEXT_SIZE,
                               .textColor = FIELD_TEXT_COLOR,
                               .align = isMultiLine ? PieceAlign::Multiline : PieceAlign::Left,
                               .isMultiLine = isMultiLine,
                               .inputType = type,
                               .hasBackground = false});
    field->moveTo(frame.position());
    holder.insert(field);
    return field;
}

void PopNewmsg::hide(ScenePhase phase) {
    // The layout stays until the overlay is fully hidden, so that it remains visible while it
    // goes.
    if (phase != ScenePhase::Did) return;
    tui().tui_removeSelf();
}

// Both requests are stopped by the keys under which they were sent. The guard goes last, and
// `onLayoutEvent` treats its absence as a reason to take no more input.
void PopNewmsg::destroy() {
    app.conn.abort("upload_img");
    app.conn.abort("msgboard_new");
    busy_.reset();
}

bool PopNewmsg::onLayoutEvent(const TuiEvent& event) {
    // Returning true marks the event as handled, so no press gets through. The upload does not run
    // through the guard; during it the disabled buttons do this work.
    if (!busy_ || busy_->isBusy() || isClosing_) return true;
    return Screen::onLayoutEvent(event);
}

void PopNewmsg::onPress(std::string_view id, TuiObject&) {
    if (id == "btnClose") return close();
    if (id == "btnAttach") return attach();
    if (id == "btnPost") return post();
}

void PopNewmsg::attach() {
    // Every way out of choosing and uploading has to enable buttons again: no photo library, a
    // cancelled choice, a failed upload and, for two of them, a finished one.
    setEditing(false);
    Dialogs& dialogs = app.dialogs;
    if (!dialogs.hasPhotoLibrary()) {
        dialogs.showAlert(lifetime(), {.title = "Gravenmoor", .message = "This device does not have a photo library."});
        return setEditing(true);
    }
    // The chosen photo is written under the name and in the folder from which `upload` reads it.
    dialogs.selectPhoto(lifetime(), app.platform.folders().temp / destination_, [this](bool isChosen) {
        if (!isChosen) return setEditing(true);
        upload();
    });
}

void PopNewmsg::upload() {
    TuiLabel& state = tui().label("lblPic");
    // Shown first, since a game without a server answers before the request returns.
    state.setText("Uploading...");
    app.conn.request(
        lifetime(),
        {.key = "upload_img",
         .method = ConnMethod::UPLOAD,
         .params = {{"appid", app.cfg.productid()}, {"gc_id", app.mgr_plugin.getGCPlayerID()}, {"ver", app.cfg.ver()}},
         .event = [this](const ConnEvent& event) { onUpload(event); },
         .filename = destination_,
         .baseDirectory = app.platform.folders().temp,
         .timeout = UPLOAD_TIMEOUT,
         .contentType = "application/png"});
}

void PopNewmsg::onUpload(const ConnEvent& event) {
    TuiLabel& state = tui().label("lblPic");
    // Progress events come through the same callback as the final answer and must leave before the
    // status is judged.
    if (event.ret == CONN_PROGRESS) return state.setText(uploadingText(event));
    if (!isAccepted(event)) {
        state.setText("");
        app.mgr_game.showtip("tip.server_failed");
        return setEditing(true);
    }
    state.setText("Image Uploaded.");
    // Set only once the server has accepted the file, so a post never names a picture whose upload
    // failed.
    imgFileName_ = destination_;
    // "btnAttach" stays disabled, so a message carries one picture at most.
    tui().button("btnPost").setEnabled(true);
    tui().button("btnClose").setEnabled(true);
}

void PopNewmsg::post() {
    const std::string text = text_->getText();
    // A picture alone is enough for a post, but a reward alone is not. `this->` is needed because
    // the local `text` hides the method of that name.
    if (text.empty() && imgFileName_.empty()) return tell(this->text("msgbox.input_text"));

    GameManager& game = app.mgr_game;
    // Disabled before the request goes out, and enabled again by `onPost` if it fails; the window
    // then still holds the text and the picture's name for another try.
    tui().button("btnPost").setEnabled(false);
    busy_->send(lifetime(), {.key = "msgboard_new",
                             .method = ConnMethod::POST,
                             .params = {{"ver", app.cfg.ver()},
                                        {"dv", app.device.description()},
                                        {"usr", app.mgr_plugin.getGCPlayerName()},
                                        {"gc_id", app.mgr_plugin.getGCPlayerID()},
                                        {"text", text},
                                        {"item_id", itemId_ ? itemId_->getText() : ""},
                                        {"amount", itemCount_ ? itemCount_->getText() : ""},
                                        {"coins", game.getCoin()},
                                        {"img", imgFileName_},
                                        {"country", game.getCurrentCountry()}},
                             .event = [this](const ConnEvent& event) { onPost(event); }});
}

void PopNewmsg::onPost(const ConnEvent& event) {
    // A progress event is not yet an answer; without this line it would be taken for a failure.
    if (event.ret == CONN_PROGRESS) return;
    if (!isAccepted(event)) {
        tui().button("btnPost").setEnabled(true);
        return app.mgr_game.showtip("tip.server_failed");
    }
    // Fading out, the overlay still takes no presses.
    busy_->hold();
    close();
    // The cast gives null when the board is not the current scene, and then there is nothing to
    // refresh.
    if (auto* board = dynamic_cast<MsgboardScene*>(currentSceneAmong(app, {"scn_msgboard"}))) board->showPage(1);
}

void PopNewmsg::setEditing(bool isEnabled) {
    for (const char* id : EDITING_BUTTONS) tui().button(id).setEnabled(isEnabled);
}

void PopNewmsg::close() {
    if (isClosing_) return;
    isClosing_ = true;
    // The text field has held the focus since the window opened; giving it up here keeps the
    // keyboard from staying behind.
    app.platform.keyboard().setFocus(nullptr);
    closeOverlay(app);
}

}  // namespace gm
