// The report that the game sends when play starts, and what the server may answer: a tip, a message or a ban.
#pragma once

#include "base/fields.h"
#include "base/lifetime.h"

namespace gm {

class Bag;
class SaveGame;
class Toasts;
struct Services;

/// What the server may answer to the launch report. Its flags come as booleans, numbers or texts.
struct LaunchReply {
    std::string tip;  ///< A toast, "" for none.
    /// A message that is shown once for each id; "" for none.
    std::string msg_id, msg, msg_title, msg_url;
    bool isBanned = false;  ///< `ret` is "2".
    bool clear_coins = false, clear_bag = false, clear_team = false;

    /// Throws, naming the field, for one of the wrong kind.
    static LaunchReply parse(const Fields& reply);
};

class RemoteState {
public:
    RemoteState(Services& services, SaveGame& save, Bag& bag, Toasts& toasts)
        : services_(services), save_(save), bag_(bag), toasts_(toasts) {}

    void getRemoteState();
    /// "" except in GM mode.
    std::string getCurrentCountry() const;

private:
    void onReply(const LaunchReply& reply);
    void showMessage(const LaunchReply& reply);
    void showBan(const LaunchReply& reply);

    Services& services_;
    SaveGame& save_;
    Bag& bag_;
    Toasts& toasts_;
    Lifetime lifetime_;
};

}  // namespace gm
