/*
 * Most services here answer with a failure: Facebook logins, requests and dialogs, Twitter posts
 * and the game network's sign-in all go through Timers, so the caller hears the result on a later
 * frame. Mail alone does real work, by handing an address to the device. The Facebook client keeps
 * the owner and listener of its last login, and request and showDialog report to those.
 */
#include "platform/social.h"

#include <fmt/core.h>

#include "platform/device.h"
#include "platform/timers.h"

namespace gm {
namespace {

/// RFC 6068 leaves letters, digits and "-._~" as they are.
std::string encodedForMail(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        const bool isPlain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                             c == '.' || c == '_' || c == '~';
        // Works byte by byte: a space gives "%20", and a letter of two UTF-8 bytes gives two
        // escapes. The cast keeps bytes above 127 from counting as negative where char is signed.
        encoded += isPlain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return encoded;
}

}  // namespace

void DesktopFacebookClient::login(Owner owner, const std::string&, Listener listener, const std::vector<std::string>&) {
    owner_ = std::move(owner);
    listener_ = std::move(listener);
    answer({.kind = FacebookEventKind::Session, .phase = "login", .isError = true});
}

void DesktopFacebookClient::request(const std::string&, const std::string&, const Record&) {
    answer({.kind = FacebookEventKind::Request, .isError = true});
}

void DesktopFacebookClient::showDialog(const std::string&, const Record&) {
    answer({.kind = FacebookEventKind::Dialog, .isError = true});
}

void DesktopFacebookClient::answer(FacebookEvent event) {
    event.response = NOT_AVAILABLE;
    // The timer gets its own copy of the listener, so a login made before it fires does not
    // redirect this answer. Before the first login the listener is empty and the answer is
    // dropped.
    timers_.after(owner_, 0, [listener = listener_, event] {
        if (listener) listener(event);
    });
}

std::string DesktopSharePopups::mailAddress(const MailMessage& mail) {
    return fmt::format("mailto:?subject={}&body={}", encodedForMail(mail.subject), encodedForMail(mail.body));
}

void DesktopSharePopups::showMail(const MailMessage& mail) {
    device_.openURL(mailAddress(mail));
}

void DesktopSharePopups::showTwitter(Owner owner, const TwitterPost&, std::function<void(ShareResult)> onDone) {
    timers_.after(owner, 0, [onDone = std::move(onDone)] {
        if (onDone) onDone(ShareResult::NotAvailable);
    });
}

std::shared_ptr<InstagramBridge> loadInstagramBridge(const Device&) {
    return nullptr;
}

void DesktopGameNetwork::init(Owner owner, const std::string&, std::function<void(const Value& data)> onSignIn) {
    timers_.after(owner, 0, [onSignIn = std::move(onSignIn)] {
        if (onSignIn) onSignIn(Value());
    });
}

}  // namespace gm
