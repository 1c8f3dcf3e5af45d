// Posts to Facebook: a feed dialog, a direct post, a photo and a picture of the screen, each after a login that may
// publish. One post at a time.
#pragma once

#include <functional>
#include <optional>

#include "platform/social.h"

namespace gm {

struct Services;

class FacebookPoster {
public:
    using Callback = std::function<void()>;

    FacebookPoster(Services& services, FacebookClient& client) : services_(services), client_(client) {}

    void init() { cancel(); }

    // Each returns false, and does nothing, while another post waits.
    bool postToWallDialog(const std::string& link, const std::string& picture, const std::string& name,
                          const std::string& caption, const std::string& description, Callback onSucceeded,
                          Callback onFailed);
    bool postToWallDirect(const std::string& link, const std::string& picture, const std::string& name,
                          const std::string& caption, const std::string& description, Callback onSucceeded,
                          Callback onFailed);
    bool uploadLocalImage(const std::string& filename, const Path& dir, const std::string& message,
                          Callback onSucceeded, Callback onFailed);
    /// Uploads a picture of the screen as it is now.
    bool uploadScreenSnap(const std::string& message, Callback onSucceeded, Callback onFailed);

    /// Forgets the waiting post, without calling anything.
    void cancel();
    bool isBusy() const { return command_.has_value(); }

private:
    /// What waits for the login: a dialog's action, or a request's path and method, and its attachment.
    struct Command {
        bool isDialog = false;
        std::string action;
        std::string path;
        std::string method;
        Record attachment;
    };

    bool begin(Command command, Callback onSucceeded, Callback onFailed);
    void login();
    void FacebookListener(const FacebookEvent& event);
    void showError(const FacebookEvent& event);
    void askSimulatorAnswer();
    /// Ends the post before the callback runs, so that the callback may start another.
    void end(bool isSucceeded);

    Services& services_;
    FacebookClient& client_;
    std::optional<Command> command_;
    Callback onSucceeded_, onFailed_;
    Lifetime lifetime_;
};

}  // namespace gm
