#include "common/transfers.h"

#include "common/cfg.h"
#include "common/conn.h"
#include "common/log.h"
#include "common/mgr_settings.h"
#include "common/server_text.h"
#include "common/text_utils.h"
#include "platform/display/display.h"
#include "platform/http.h"

namespace gm {
namespace {

constexpr double FILE_TIMEOUT = 120;
constexpr int HTTP_NOT_FOUND = 404;
constexpr std::size_t EXTENSION_LENGTH = 4;

bool isPlainFileName(std::string_view name) {
    constexpr std::string_view FORBIDDEN("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(FORBIDDEN) == name.npos;
}

}  // namespace

std::string remoteImageName(std::string_view url) {
    const std::size_t stemLength = url.size() - std::min(url.size(), EXTENSION_LENGTH);
    std::string name = replaceAll(url.substr(0, stemLength), ":", "");
    name = replaceAll(replaceAll(name, "http", "ol_"), ".", "_").append(url.substr(stemLength));
    name = replaceAll(replaceAll(name, "/", "_"), "\\", "_");
    return isPlainFileName(name) ? name : "";
}

Transfers::Transfers(Connection& conn, HttpClient& http, Display& display, const BuildConfig& cfg, Log& log, Path temp)
    : conn_(conn), http_(http), display_(display), cfg_(cfg), log_(log), temp_(std::move(temp)) {}

bool Transfers::uploadSettings(Owner owner, const std::string& appid, const std::string& gcId,
                               std::function<void()> onDone, std::function<void()> onFailed) {
    if (appid.empty() || gcId.empty()) return false;
    auto onEvent = [this, onDone = std::move(onDone), onFailed = std::move(onFailed)](const ConnEvent& event) {
        if (event.isFailure() && onFailed) onFailed();
        if (event.ret != CONN_OK) return;
        log_.print("uploaded");
        if (onDone) onDone();
    };
    return conn_.request(std::move(owner), {.key = "cloud_sync",
                                            .method = ConnMethod::UPLOAD,
                                            .params = {{"appid", appid}, {"gc_id", gcId}, {"ver", cfg_.ver()}},
                                            .event = std::move(onEvent),
                                            .filename = std::string(SETTINGS_FILE),
                                            .baseDirectory = temp_,
                                            .timeout = FILE_TIMEOUT,
                                            .contentType = "application/json"});
}

bool Transfers::downloadSettings(Owner owner, const std::string& appid, const std::string& gcId,
                                 std::function<void(CloudDownload)> onDone) {
    if (appid.empty() || gcId.empty()) return false;
    auto onEvent = [this, onDone = std::move(onDone)](const ConnEvent& event) {
        if (event.ret == CONN_OK) log_.print("download OK");
        if (event.ret == CONN_PROGRESS || !onDone) return;
        if (event.ret == CONN_OK) return onDone(CloudDownload::Received);
        onDone(event.status == HTTP_NOT_FOUND ? CloudDownload::NoCopyYet : CloudDownload::Failed);
    };
    Record params = {{"pswd", cfg_.text("cloud_pswd")}, {"appid", appid}, {"gc_id", gcId}, {"ver", cfg_.ver()}};
    return conn_.request(std::move(owner), {.key = "cloud_get",
                                            .method = ConnMethod::GET_FILE,
                                            .params = std::move(params),
                                            .event = std::move(onEvent),
                                            .filename = std::string(SETTINGS_FILE),
                                            .baseDirectory = temp_});
}

ImagePtr Transfers::getRemoteImage(Owner owner, const std::string& url,
                                   std::function<void(const std::string& fn)> onReady) {
    const std::string name = remoteImageName(url);
    if (isCached(name)) return cachedImage(name);

    const auto [pending, isNew] = pendingImages_.try_emplace(name);
    if (onReady) pending->second.listen(std::move(owner), std::move(onReady));
    if (isNew) {
        // After a failure the name stays pending, which is what keeps it from being tried again.
        download(lifetime_, url, name, [this, name](bool isDone) {
            if (isDone) pendingImages_.extract(name).mapped().emit(name);
        });
    }
    return nullptr;
}

bool Transfers::download(Owner owner, const std::string& url, const std::string& name,
                         std::function<void(bool isDone)> onDone,
                         std::function<void(double done, double all)> onProgress) {
    if (!isWebAddress(url) || !isPlainFileName(name)) return false;
    auto store = [file = temp_ / name, onDone = std::move(onDone)](const HttpResponse& response) {
        const bool isDone = response.isSuccess() && writeFileAtomically(file, response.body);
        if (onDone) onDone(isDone);
    };
    http_.send(std::move(owner),
               {.url = url, .timeout = FILE_TIMEOUT, .onProgress = std::move(onProgress), .onDone = std::move(store)});
    return true;
}

bool Transfers::isCached(const std::string& name) const {
    std::error_code ignored;
    return isPlainFileName(name) && std::filesystem::is_regular_file(temp_ / name, ignored);
}

ImagePtr Transfers::cachedImage(const std::string& name) {
    TexturePtr texture = isCached(name) ? display_.loadTexture(temp_ / name) : nullptr;
    return texture ? std::make_shared<Image>(std::move(texture)) : nullptr;
}

void Transfers::clearCache() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(temp_, ignored)) {
        log_.print("Found file: " + entry.path().filename().string());
        std::filesystem::remove(entry.path(), ignored);
    }
}

}  // namespace gm
