#include "common/extras/mgr_share.h"

#include "base/random.h"
#include "common/cfg.h"
#include "common/extras/device_facts.h"
#include "common/extras/files.h"
#include "common/extras/mgr_facebook.h"
#include "common/extras/text_forms.h"
#include "common/mgr_res.h"
#include "common/services.h"
#include "platform/display/display.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "platform/timers.h"

namespace gm {
namespace {

constexpr double RESULT_DELAY = 50;
constexpr double SHIELD_ALPHA = 0.1;
constexpr int FIRST_CACHE_BREAKER = 10, LAST_CACHE_BREAKER = 20;
constexpr double FIRST_TWITTER_VERSION = 5;
constexpr std::string_view RESOURCE_PREFIX = "/res/";
/// The resource path of a mailed picture has a first folder of five letters: "/res/", that folder and its "/" make
/// the part of the path that the document's name leaves out.
constexpr std::size_t ATTACHMENT_NAME_START = 11;
/// Shipped pictures are kept as ".txt" files where a store would compress them.
constexpr std::string_view KEPT_AS = ".txt";

}  // namespace

ShareManager::ShareManager(Services& services, FacebookPoster& facebook, SharePopups& popups,
                           InstagramLoader instagramLoader, EventLogger logEvent)
    : services_(services),
      facebook_(facebook),
      popups_(popups),
      instagramLoader_(std::move(instagramLoader)),
      logEvent_(std::move(logEvent)),
      shieldSize_(services.display.contentSize()) {}

void ShareManager::share(const std::string& platform, const ShareContent& content, const Value& eventData,
                         Callback onSucceeded, Callback onFailed) {
    const Owner owner = lifetime_;
    const Callback succeed = owner.guard([this, platform, eventData, onSucceeded] {
        endShare();
        _logevent(platform, eventData);
        if (onSucceeded) onSucceeded();
    });
    const Callback failing = owner.guard([this, onFailed] {
        endShare();
        if (onFailed) onFailed();
    });
    if (platform == "facebook") {
        facebook_.postToWallDialog(content.link, getImageRes(platform, content.image), content.title, content.message,
                                   " ", succeed, failing);
    } else if (platform == "email") {
        shareByMail(content, succeed);
    } else if (platform == "instagram") {
        shareToInstagram(content, succeed, failing);
    } else if (platform == "twitter") {
        shareToTwitter(content, succeed, failing);
    }
}

void ShareManager::shareByMail(const ShareContent& content, const Callback& succeed) {
    const std::string body = content.message.empty() ? "" : content.message + "\n" + content.link;
    popups_.showMail({.subject = content.title, .body = body, .attachments = {mailAttachment(content.image)}});
    // The mail program says nothing of what the player does there.
    after(succeed);
}

Path ShareManager::mailAttachment(const std::string& imagePath) const {
    const std::string resource = getImageRes("email", imagePath);
    if (!isAndroid(services_.device)) return services_.mgr_res.getFileName(imagePath);
    if (resource.size() <= ATTACHMENT_NAME_START) return {};
    const Path document = services_.platform.folders().documents / resource.substr(ATTACHMENT_NAME_START);
    const Path kept = services_.mgr_res.getFileName(imagePath + std::string(KEPT_AS));
    Path copy = document;
    copy += KEPT_AS;
    if (services_.mgr_res.fileExists(imagePath + std::string(KEPT_AS)) && copyFile(kept, copy)) {
        std::error_code error;
        std::filesystem::rename(copy, document, error);
    }
    return document;
}

void ShareManager::shareToInstagram(const ShareContent& content, const Callback& succeed, const Callback& failing) {
    loadInstagram();
    beginShare();
    if (!instagram_) return after(failing);
    instagram_->share(lifetime_, services_.mgr_res.getFileName(content.image), content.link, content.message,
                      [this, succeed, failing](bool isShared) { after(isShared ? succeed : failing); });
}

void ShareManager::shareToTwitter(const ShareContent& content, const Callback& succeed, const Callback& failing) {
    if (!services_.device.isSimulator) beginShare();
    popups_.showTwitter(
        lifetime_,
        {.image = services_.mgr_res.getFileName(content.image), .message = content.message, .url = content.link},
        [this, succeed, failing](ShareResult result) { after(result == ShareResult::Sent ? succeed : failing); });
}

void ShareManager::after(const Callback& step) {
    services_.timers.after(lifetime_, RESULT_DELAY, step);
}

void ShareManager::beginShare() {
    if (shield_) return;
    shield_ = services_.display.stage().add<Rect>(shieldSize_, Color{0, 0, 0, SHIELD_ALPHA});
    shield_->moveTo(services_.display.centre());
    shield_->onTouch = [](const TouchEvent&) { return true; };
}

void ShareManager::endShare() {
    if (!shield_) return;
    shield_->removeSelf();
    shield_ = nullptr;
}

std::string ShareManager::getImageRes(const std::string& platform, const std::string& image) const {
    if (platform != "facebook") return std::string(RESOURCE_PREFIX) + image;
    const int cacheBreaker = services_.random.rand(FIRST_CACHE_BREAKER, LAST_CACHE_BREAKER);
    return services_.cfg.text("shareImageUrl") + image + "?" + services_.cfg.ver() + std::to_string(cacheBreaker);
}

std::optional<bool> ShareManager::canShare(const std::string& platform) const {
    const Device& device = services_.device;
    if (platform == "facebook") return true;
    if (platform == "twitter") {
        return !isAndroid(device) && dotVertoNumber(std::to_string(device.majorVersion)) >= FIRST_TWITTER_VERSION;
    }
    if (platform == "instagram") return !isAndroid(device) && services_.cfg.flag("enabledInstagram");
    return std::nullopt;
}

void ShareManager::loadInstagram() {
    if (hasLoadedInstagram_ || !isRealiOS(services_.device)) return;
    hasLoadedInstagram_ = true;
    instagram_ = instagramLoader_(services_.device);
}

void ShareManager::_logevent(const std::string& platform, const Value& eventData) const {
    if (!eventData.isRecord() || !logEvent_) return;
    Record data = eventData.asRecord();
    data.set("platform", platform);
    logEvent_("share", data);
}

}  // namespace gm
