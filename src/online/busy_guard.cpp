/*
 * Wraps a request's callback so that one flag and one indicator span the time from sending to the
 * final event. send raises both, lower takes both down, and hold keeps the flag without the
 * indicator.
 */
#include "online/busy_guard.h"

#include "platform/dialogs.h"

namespace gm {

BusyGuard::~BusyGuard() {
    if (showsIndicator_) dialogs_.setActivityIndicator(false);
}

bool BusyGuard::send(Owner owner, ConnRequest request) {
    // Raised before the request is made, since a failure can arrive inside that call; raised
    // afterwards, the guard would stay up.
    isBusy_ = true;
    showsIndicator_ = true;
    dialogs_.setActivityIndicator(true);
    request.event = [this, alive = Owner(lifetime_), callback = std::move(request.event)](const ConnEvent& event) {
        // The request belongs to the caller's owner and may outlive the guard, so the guard's own
        // lifetime is tested before its members are touched.
        if (!alive.isAlive()) return;
        if (event.ret != CONN_PROGRESS) lower();
        if (callback) callback(event);
    };
    return conn_.request(std::move(owner), std::move(request));
}

void BusyGuard::hold() {
    if (showsIndicator_) dialogs_.setActivityIndicator(false);
    showsIndicator_ = false;
    isBusy_ = true;
}

void BusyGuard::lower() {
    if (showsIndicator_) dialogs_.setActivityIndicator(false);
    showsIndicator_ = false;
    isBusy_ = false;
}

}  // namespace gm
