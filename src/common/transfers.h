// Files that travel between the server and the temporary folder: the cloud copy of the save, and pictures.
#pragma once

#include <functional>
#include <map>

#include "base/event_signal.h"
#include "base/file.h"
#include "platform/display/image.h"

namespace gm {

class BuildConfig;
class Connection;
class Display;
class HttpClient;
class Log;

enum class CloudDownload {
    Received,   ///< The copy is in the temporary folder.
    NoCopyYet,  ///< The server has none, so the first upload is due.
    Failed      ///< Nothing is known of the cloud copy: read nothing and upload nothing.
};

/// The name under which the picture at a URL is cached; "" when the URL gives no usable name.
std::string remoteImageName(std::string_view url);

class Transfers {
public:
    Transfers(Connection& conn, HttpClient& http, Display& display, const BuildConfig& cfg, Log& log, Path temp);

    /// Sends the temporary "settings.jsn" as it is now. With an empty id it returns false and calls nothing; without a
    /// server it calls onFailed before it returns false.
    bool uploadSettings(Owner owner, const std::string& appid, const std::string& gcId,
                        std::function<void()> onDone = {}, std::function<void()> onFailed = {});
    /// Fetches the cloud copy into the temporary "settings.jsn". Empty ids and a missing server go as for an upload.
    bool downloadSettings(Owner owner, const std::string& appid, const std::string& gcId,
                          std::function<void(CloudDownload)> onDone = {});

    /// The picture when it is cached. Otherwise null, and onReady is told the file's name once it has been downloaded:
    /// ask again from there. A download that fails is not tried again in this run.
    ImagePtr getRemoteImage(Owner owner, const std::string& url,
                            std::function<void(const std::string& fn)> onReady = {});

    /// Fetches a URL into the temporary folder, until the owner dies. A failure leaves no file. Returns false and calls
    /// nothing unless the URL is http or https and the name is that of a plain file.
    bool download(Owner owner, const std::string& url, const std::string& name, std::function<void(bool isDone)> onDone,
                  std::function<void(double done, double all)> onProgress = {});
    bool isCached(const std::string& name) const;
    /// Null when the temporary folder has no picture of that name.
    ImagePtr cachedImage(const std::string& name);

    /// Empties the temporary folder.
    void clearCache();

private:
    Connection& conn_;
    HttpClient& http_;
    Display& display_;
    const BuildConfig& cfg_;
    Log& log_;
    Path temp_;
    std::map<std::string, Signal<const std::string&>> pendingImages_;
    Lifetime lifetime_;
};

}  // namespace gm
