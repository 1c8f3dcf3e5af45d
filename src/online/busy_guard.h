// Holds a screen still while the server carries out something that it cannot take back.
#pragma once

#include "base/lifetime.h"
#include "common/conn.h"

namespace gm {

class Dialogs;

/// A purchase, a sale, a claim or a post must not be cancelled once sent: the server may already have acted on it,
/// and a second press or leaving the screen would drop its reply. From sending until the reply or failure, the
/// activity indicator shows and the screen ignores presses (it asks isBusy). A screen that leaves after the reply
/// keeps ignoring them while it fades out (hold). Destroying the guard hides the indicator that it showed.
class BusyGuard {
public:
    BusyGuard(Connection& conn, Dialogs& dialogs) : conn_(conn), dialogs_(dialogs) {}
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    bool isBusy() const { return isBusy_; }

    /// Sends the request with the guard up. The guard comes down when the first reply or failure arrives, before the
    /// request's callback runs, so that the callback may send again or hold. Progress events leave it up. Returns
    /// what `request` returns; with no server the failure has arrived, and the guard is down, by then.
    bool send(Owner owner, ConnRequest request);
    /// Ignores presses from now on, without the indicator: for a screen that is leaving.
    void hold();

private:
    void lower();

    Connection& conn_;
    Dialogs& dialogs_;
    bool isBusy_ = false;
    bool showsIndicator_ = false;
    Lifetime lifetime_;
};

}  // namespace gm
