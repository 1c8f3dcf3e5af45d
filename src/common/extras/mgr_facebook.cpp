/*
 * Holds one post at a time and sends it only once a login has answered. The public calls pack
 * their arguments into a command, begin stores it with its two callbacks and starts the login, and
 * FacebookListener then sends the command and later receives its outcome. The stored command is
 * also the busy mark, so a post occupies the object until end or cancel clears it. In the
 * simulator no client is called: a timer stands in for the login and an alert for the outcome.
 */
#include "common/extras/mgr_facebook.h"

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/services.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/display/display.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "platform/timers.h"

namespace gm {
namespace {

// The permission that login asks for.
constexpr std::string_view PUBLISH = "publish_actions";
constexpr double SIMULATED_LOGIN_DELAY = 100;
constexpr double LOGIN_AGAIN_DELAY = 100;
// Compared with the whole response, so only this exact text is replaced by a translated message.
constexpr std::string_view TIMED_OUT = "The request timed out.";
/// Facebook's answer when the session has expired; a fresh login sets it right.
constexpr std::string_view SESSION_EXPIRED = "error_code=104";
constexpr std::string_view SCREEN_FILE = "screen.jpg";

}  // namespace

bool FacebookPoster::postToWallDialog(const std::string& link, const std::string& picture, const std::string& name,
                                      const std::string& caption, const std::string& description, Callback onSucceeded,
                                      Callback onFailed) {
    // On iOS the dialog redirects to the posted link itself, elsewhere to a configured page.
    const std::string redirect = services_.cfg.isiOS() ? link : services_.cfg.text("facebook_success_url");
    // isDialog makes the listener call showDialog with the action; path and method stay empty
    // because only requests use them.
    return begin({.isDialog = true,
                  .action = "feed",
                  .attachment = {{"redirect_uri", redirect},
                                 {"link", link},
                                 {"picture", picture},
                                 {"name", name},
                                 {"caption", caption},
                                 {"description", description}}},
                 std::move(onSucceeded), std::move(onFailed));
}

bool FacebookPoster::postToWallDirect(const std::string& link, const std::string& picture, const std::string& name,
                                      const std::string& caption, const std::string& description, Callback onSucceeded,
                                      Callback onFailed) {
    // With isDialog left false, the listener sends this through client_.request. True from here
    // means that the post was taken on, not that it succeeded; the outcome comes through the
    // callbacks.
    return begin({.path = "me/feed",
                  .method = "POST",
                  .attachment = {{"name", name},
                                 {"picture", picture},
                                 {"link", link},
                                 {"caption", caption},
                                 {"description", description}}},
                 std::move(onSucceeded), std::move(onFailed));
}

bool FacebookPoster::uploadLocalImage(const std::string& filename, const Path& dir, const std::string& message,
                                      Callback onSucceeded, Callback onFailed) {
    // The picture is named by folder and file name, not loaded here, so the file must still exist
    // when the login has answered and the request goes out.
    const Record source = {{"baseDir", dir.string()}, {"filename", filename}, {"type", "image"}};
    return begin({.path = "me/photos", .method = "POST", .attachment = {{"message", message}, {"source", source}}},
                 std::move(onSucceeded), std::move(onFailed));
}

bool FacebookPoster::uploadScreenSnap(const std::string& message, Callback onSucceeded, Callback onFailed) {
    // begin makes the same check, but only after the capture. Checking here first keeps a refused
    // call from overwriting SCREEN_FILE while a waiting upload may still need it.
    if (isBusy()) {
        services_.log.debug("error mgr_facebook busy!");
        return false;
    }
    // The bytes are a PNG picture, which those who read pictures know by its content whatever the name.
    const Path temp = services_.platform.folders().temp;
    if (!services_.display.capture(temp / SCREEN_FILE)) {
        // No post has begun at this point, so end is not involved and the callback is called
        // directly. A false return thus comes with onFailed here, but without it when busy.
        if (onFailed) onFailed();
        return false;
    }
    return uploadLocalImage(std::string(SCREEN_FILE), temp, message, std::move(onSucceeded), std::move(onFailed));
}

void FacebookPoster::cancel() {
    // Only the command goes. The callbacks stay stored until the next begin replaces them or end
    // clears them.
    command_.reset();
}

bool FacebookPoster::begin(Command command, Callback onSucceeded, Callback onFailed) {
    if (isBusy()) {
        services_.log.debug("error mgr_facebook busy!");
        return false;
    }
    onSucceeded_ = std::move(onSucceeded);
    onFailed_ = std::move(onFailed);
    // The command must be in place before login, since the listener looks for it when the login
    // answers; from here on isBusy is true.
    command_ = std::move(command);
    login();
    return true;
}

void FacebookPoster::login() {
    const FacebookClient::Listener listener = [this](const FacebookEvent& event) { FacebookListener(event); };
    if (services_.device.isSimulator) {
        // The made-up login event takes the same way through FacebookListener as a real one, but
        // later, so begin has returned before it arrives.
        services_.timers.after(lifetime_, SIMULATED_LOGIN_DELAY,
                               [listener] { listener({.kind = FacebookEventKind::Session, .phase = "login"}); });
        return;
    }
    client_.login(lifetime_, services_.cfg.text("facebook_appid"), listener, {std::string(PUBLISH)});
}

void FacebookPoster::FacebookListener(const FacebookEvent& event) {
    services_.log.debug("FacebookListener", static_cast<int>(event.kind), event.phase, event.isError, event.response);
    // An error of any kind, be it from login, request or dialog, shows the alert and ends the post
    // as failed.
    if (event.isError) {
        showError(event);
        return end(false);
    }
    switch (event.kind) {
        case FacebookEventKind::Session:
            // The renewal of an expired session below logs out while the post still waits. Without
            // this line that logout would count as an unknown phase and cancel the post.
            if (event.phase == "logout") return;
            if (event.phase != "login") return cancel();
            if (services_.device.isSimulator) return askSimulatorAnswer();
            // The post may have been cancelled while the login was under way; then there is
            // nothing to send.
            if (!command_) return;
            if (command_->isDialog) return client_.showDialog(command_->action, command_->attachment);
            return client_.request(command_->path, command_->method, command_->attachment);
        case FacebookEventKind::Request: return end(true);
        case FacebookEventKind::Dialog:
            // A response with a post_id counts as published. One with neither that nor the
            // expired-session code counts as failed.
            if (event.response.find("post_id") != std::string::npos) return end(true);
            if (event.response.find(SESSION_EXPIRED) == std::string::npos) return end(false);
            // The waiting post goes out after the new login.
            client_.logout();
            services_.timers.after(lifetime_, LOGIN_AGAIN_DELAY, [this] { login(); });
            return;
    }
}

void FacebookPoster::showError(const FacebookEvent& event) {
    const Language& lang = services_.mgr_lang;
    // A timeout gets a translated text; other errors are shown as they were received.
    const std::string message =
        event.response == TIMED_OUT ? lang.getString("shareerror_message_facebook") : event.response;
    services_.dialogs.showAlert(Owner::forever(), {.title = lang.getString("shareerror_title_facebook"),
                                                   .message = message,
                                                   .buttons = {lang.getString("shareerror_button_facebook")}});
}

void FacebookPoster::askSimulatorAnswer() {
    // Buttons count from 1, so YES gives end(true), and NO, button 2, gives end(false).
    services_.dialogs.showAlert(lifetime_, {.title = "facebook share simulator",
                                            .message = "share  succeed or not?",
                                            .buttons = {"YES", "NO"},
                                            .onAnswer = [this](int button) { end(button == 1); }});
}

void FacebookPoster::end(bool isSucceeded) {
    const Callback callback = isSucceeded ? std::move(onSucceeded_) : std::move(onFailed_);
    // A moved-from std::function has an unspecified state, so both are set to null explicitly.
    // This must come before the call, because the callback may begin a new post that stores its
    // own.
    onSucceeded_ = onFailed_ = nullptr;
    cancel();
    if (callback) callback();
}

}  // namespace gm
