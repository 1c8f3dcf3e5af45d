// The services outside the game that it can share to, and the game network that keeps scores and achievements. Each
// answers later, on a frame, never inside the call. On the desktop none of them is there, save the mail program.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/file.h"
#include "base/lifetime.h"
#include "base/value.h"

namespace gm {

class Device;
class Timers;

enum class FacebookEventKind { Session, Request, Dialog };

struct FacebookEvent {
    FacebookEventKind kind = FacebookEventKind::Session;
    std::string phase;  ///< Of a session: "login" or "logout".
    bool isError = false;
    std::string response;  ///< What the service answered, or why it failed.
};

/// Every call ends in an event to the listener of the last login.
class FacebookClient {
public:
    using Listener = std::function<void(const FacebookEvent&)>;

    virtual ~FacebookClient() = default;

    virtual void login(Owner owner, const std::string& appId, Listener listener,
                       const std::vector<std::string>& permissions) = 0;
    virtual void logout() = 0;
    virtual void request(const std::string& path, const std::string& method, const Record& params) = 0;
    virtual void showDialog(const std::string& action, const Record& params) = 0;
};

struct MailMessage {
    std::string subject;
    std::string body;
    std::vector<Path> attachments;
};

struct TwitterPost {
    Path image;
    std::string message;
    std::string url;
};

enum class ShareResult { Sent, Cancelled, NotAvailable };

/// The windows in which the player writes a mail or a post.
class SharePopups {
public:
    virtual ~SharePopups() = default;

    /// Says nothing of what the player does with it.
    virtual void showMail(const MailMessage& mail) = 0;
    virtual void showTwitter(Owner owner, const TwitterPost& post, std::function<void(ShareResult)> onDone) = 0;
};

/// The way into the Instagram app, where there is one.
class InstagramBridge {
public:
    virtual ~InstagramBridge() = default;

    virtual void share(Owner owner, const Path& image, const std::string& link, const std::string& message,
                       std::function<void(bool isShared)> onDone) = 0;
};

/// Scores and achievements kept by the platform's game network.
class GameNetwork {
public:
    virtual ~GameNetwork() = default;

    /// `onSignIn` hears the player's data, or nothing when the sign-in failed.
    virtual void init(Owner owner, const std::string& provider, std::function<void(const Value& data)> onSignIn) = 0;
    virtual void request(const std::string& name, const Record& params) = 0;
    virtual void show(const std::string& view) = 0;
};

/// What reports "not available" where a service is missing.
inline constexpr std::string_view NOT_AVAILABLE = "This service is not available here.";

/// Every login fails.
class DesktopFacebookClient final : public FacebookClient {
public:
    explicit DesktopFacebookClient(Timers& timers) : timers_(timers) {}

    void login(Owner owner, const std::string& appId, Listener listener,
               const std::vector<std::string>& permissions) override;
    void logout() override {}
    void request(const std::string& path, const std::string& method, const Record& params) override;
    void showDialog(const std::string& action, const Record& params) override;

private:
    void answer(FacebookEvent event);

    Timers& timers_;
    Owner owner_ = Owner::forever();
    Listener listener_;
};

/// Mail goes to the desktop's mail program, without its attachments; there is nowhere to post.
class DesktopSharePopups final : public SharePopups {
public:
    DesktopSharePopups(Timers& timers, const Device& device) : timers_(timers), device_(device) {}

    void showMail(const MailMessage& mail) override;
    void showTwitter(Owner owner, const TwitterPost& post, std::function<void(ShareResult)> onDone) override;

    /// The "mailto:" address that holds a mail's subject and body.
    static std::string mailAddress(const MailMessage& mail);

private:
    Timers& timers_;
    const Device& device_;
};

/// No Instagram app: null.
std::shared_ptr<InstagramBridge> loadInstagramBridge(const Device& device);

/// Every sign-in fails; requests go nowhere.
class DesktopGameNetwork final : public GameNetwork {
public:
    explicit DesktopGameNetwork(Timers& timers) : timers_(timers) {}

    void init(Owner owner, const std::string& provider, std::function<void(const Value& data)> onSignIn) override;
    void request(const std::string&, const Record&) override {}
    void show(const std::string&) override {}

private:
    Timers& timers_;
};

}  // namespace gm
