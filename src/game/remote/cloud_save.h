// The copy of the save that the server keeps.
#pragma once

#include <functional>

#include "base/lifetime.h"

namespace gm {

enum class CloudDownload;
struct Services;

/// onDone follows a successful upload only. onFailed, when given, hears of every other end but the offer of a newer
/// cloud copy, so that whoever waits for the work can stop waiting.
class CloudSave {
public:
    explicit CloudSave(Services& services) : services_(services) {}

    void upload() { upload(lifetime_, {}); }
    void upload(Owner owner, std::function<void()> onDone, std::function<void()> onFailed = {});

    /// Offers the cloud copy to the player when it is newer, and uploads the save otherwise. False, doing nothing,
    /// when the game network is not available. The work goes on even when the owner is gone.
    bool update() { return update(lifetime_, {}); }
    bool update(Owner owner, std::function<void()> onDone, std::function<void()> onFailed = {});

private:
    /// What follows the download: the cloud copy is offered, or the save uploaded, or nothing when the download failed.
    void reconcile(CloudDownload result, const std::function<void()>& uploadSave,
                   const std::function<void()>& onFailed);

    Services& services_;
    Lifetime lifetime_;
};

}  // namespace gm
