// Shares a picture, a link and a message by Facebook, Twitter, Instagram or mail, with the screen shielded from touches
// while a share is under way.
#pragma once

#include <functional>
#include <optional>

#include "platform/display/shapes.h"
#include "platform/social.h"

namespace gm {

class FacebookPoster;
struct Services;

struct ShareContent {
    std::string link;
    std::string image;  ///< A path under "res", or for Facebook a name after the configuration's `shareImageUrl`.
    std::string title;
    std::string message;
};

/// Where the analytics event "share" goes; without one it is dropped.
using EventLogger = std::function<void(std::string_view name, const Record& data)>;
using InstagramLoader = std::function<std::shared_ptr<InstagramBridge>(const Device&)>;

class ShareManager {
public:
    using Callback = std::function<void()>;

    ShareManager(Services& services, FacebookPoster& facebook, SharePopups& popups,
                 InstagramLoader instagramLoader = loadInstagramBridge, EventLogger logEvent = {});

    /// `platform` is "facebook", "email", "instagram" or "twitter"; any other does nothing. A success reports the event
    /// "share" with `eventData`, when that is a record, and the platform.
    void share(const std::string& platform, const ShareContent& content, const Value& eventData, Callback onSucceeded,
               Callback onFailed);

    void beginShare();
    void endShare();
    bool isShielded() const { return shield_ != nullptr; }

    /// A Facebook picture's URL, made unique to pass its cache; for any other platform the resource path.
    std::string getImageRes(const std::string& platform, const std::string& image) const;
    /// Nothing for a platform that it does not know.
    std::optional<bool> canShare(const std::string& platform) const;
    /// On a real iPhone, once.
    void loadInstagram();

private:
    void shareByMail(const ShareContent& content, const Callback& succeed);
    void shareToInstagram(const ShareContent& content, const Callback& succeed, const Callback& failing);
    void shareToTwitter(const ShareContent& content, const Callback& succeed, const Callback& failing);
    /// The attachment of a mail: the picture copied to the documents folder from its resource, kept as a ".txt" file.
    Path mailAttachment(const std::string& imagePath) const;
    void _logevent(const std::string& platform, const Value& eventData) const;
    void after(const Callback& step);

    Services& services_;
    FacebookPoster& facebook_;
    SharePopups& popups_;
    InstagramLoader instagramLoader_;
    EventLogger logEvent_;
    std::shared_ptr<InstagramBridge> instagram_;
    bool hasLoadedInstagram_ = false;
    Size shieldSize_;
    std::shared_ptr<Rect> shield_;
    Lifetime lifetime_;
};

}  // namespace gm
