// The report that the game sends when play starts, and what the server may answer: a tip, a message or a ban.
#pragma once

#include "base/fields.h"
#include "base/lifetime.h"

namespace gm {

class Bag;
class SaveGame;
class Toasts;
struct Services;

class RemoteState {
public:
    RemoteState(Services& services, SaveGame& save, Bag& bag, Toasts& toasts)
        : services_(services), save_(save), bag_(bag), toasts_(toasts) {}

    void getRemoteState();
    /// "" except in GM mode.
    std::string getCurrentCountry() const;

private:
    void onReply(const Fields& reply);
    void showMessage(const Fields& reply);
    void showBan(const Fields& reply);

    Services& services_;
    SaveGame& save_;
    Bag& bag_;
    Toasts& toasts_;
    Lifetime lifetime_;
};

}  // namespace gm
