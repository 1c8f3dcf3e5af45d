// The rows of the message board: one post each, with its picture fetched into the temporary folder.
#pragma once

#include "common/ui/tui_object.h"
#include "game/app.h"
#include "online/board/msgboard_post.h"

namespace gm {

class ListView;

/// Each row is as tall as its post needs. A picture that is not cached is downloaded as soon as its row is built; the
/// download stores the file only after a complete 2xx reply, and ends with the page.
class MsgboardRows {
public:
    MsgboardRows(App& app, const ListView& list) : app_(app), list_(list) {}

    /// `ownId` is the player's, for whom a claimed reward is spent.
    TuiPtr build(const MsgboardPost& post, const std::string& ownId, const TuiListener& listener);
    /// Cancels the downloads of the rows built so far; their rows are no longer filled.
    void cancelDownloads() { downloadRequests_.renew(); }

    /// The picture's address on the server.
    std::string pictureUrl(const std::string& img) const;

private:
    TuiPtr load(const MsgboardPost& post, const TuiListener& listener, double height) const;
    /// How much taller (or, when negative, shorter) the row must be to hold its text or picture.
    double heightNeeded(TuiObject& row, const MsgboardPost& post) const;

    void fillHeader(TuiObject& row, const MsgboardPost& post);
    void fillReward(TuiObject& row, const MsgboardPost& post, const std::string& ownId);
    void fillPicture(TuiObject& row, const MsgboardPost& post);
    void showPicture(TuiObject& row, const std::string& img);

    App& app_;
    const ListView& list_;
    Lifetime downloadRequests_;
};

}  // namespace gm
