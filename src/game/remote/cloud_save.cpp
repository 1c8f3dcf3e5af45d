#include "game/remote/cloud_save.h"

#include <filesystem>

#include "common/cfg.h"
#include "common/mgr_plugin.h"
#include "common/mgr_settings.h"
#include "common/services.h"
#include "common/transfers.h"
#include "game/remote/protected.h"
#include "platform/platform.h"

namespace gm {
namespace {

/// Tells the owner of a failure once, if it still lives and wants to know: a request to no server both fails at once
/// and reports that it was not sent.
std::function<void()> failureNotice(Owner owner, std::function<void()> onFailed) {
    if (!onFailed) return [] {};
    // Shared, as the notice is copied into every step of the work.
    return owner.guard([isTold = std::make_shared<bool>(false), onFailed = std::move(onFailed)] {
        if (!std::exchange(*isTold, true)) onFailed();
    });
}

}  // namespace

void CloudSave::upload(Owner owner, std::function<void()> onDone, std::function<void()> onFailed) {
    PluginBridge& plugin = services_.mgr_plugin;
    const std::function<void()> failed = failureNotice(owner, std::move(onFailed));
    if (!plugin.isGameCenterAvailable()) return failed();
    bool isSent = false;
    runProtected(services_.log, "cloud upload", [&] {
        Settings& settings = services_.mgr_settings;
        // Without a fresh copy the file may be one left by an earlier failed upload, older than the save.
        if (!settings.saveToTemp()) return;
        auto onUploaded = [this, owner = std::move(owner), onDone = std::move(onDone)] {
            runProtected(services_.log, "cloud upload", [&] {
                if (onDone && owner.isAlive()) onDone();
            });
            runProtected(services_.log, "cloud upload", [&] { services_.mgr_settings.clearTemp(); });
        };
        isSent = services_.tinyutils.uploadSettings(lifetime_, services_.cfg.productid(), plugin.getGCPlayerID(),
                                                    std::move(onUploaded), failed);
    });
    if (!isSent) failed();
}

bool CloudSave::update(Owner owner, std::function<void()> onDone, std::function<void()> onFailed) {
    PluginBridge& plugin = services_.mgr_plugin;
    if (!plugin.isGameCenterAvailable()) return false;
    const std::function<void()> failed = failureNotice(owner, std::move(onFailed));
    bool isAsked = false;
    runProtected(services_.log, "cloud sync", [&] {
        auto uploadSave = [this, owner, onDone = std::move(onDone), failed] {
            runProtected(services_.log, "cloud sync", [&] { upload(owner, onDone, failed); });
        };
        auto onDownloaded = [this, uploadSave = std::move(uploadSave), failed](CloudDownload result) {
            runProtected(services_.log, "cloud sync", [&] { reconcile(result, uploadSave, failed); });
        };
        isAsked = services_.tinyutils.downloadSettings(lifetime_, services_.cfg.productid(), plugin.getGCPlayerID(),
                                                       std::move(onDownloaded));
    });
    if (!isAsked) failed();
    return true;
}

void CloudSave::reconcile(CloudDownload result, const std::function<void()>& uploadSave,
                          const std::function<void()>& onFailed) {
    // After a failed download the file in the temporary folder, if any, is no cloud copy: it may be an error page or
    // the leftover of a failed upload, and an upload could overwrite a newer copy.
    if (result == CloudDownload::Failed) return onFailed();
    if (result == CloudDownload::NoCopyYet) return uploadSave();
    if (!std::filesystem::exists(services_.platform.folders().temp / SETTINGS_FILE)) return onFailed();
    bool isRead = false, hasUploaded = false;
    const std::function<void()> uploadOnce = [&] {
        hasUploaded = true;
        uploadSave();
    };
    runProtected(services_.log, "cloud sync", [&] { isRead = services_.mgr_settings.loadFromTemp(uploadOnce); });
    // A copy that holds no record, or cannot be read, gives way to the local save.
    if (!isRead && !hasUploaded) uploadSave();
}

}  // namespace gm
