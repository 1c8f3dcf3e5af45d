/*
 * Checks that callbacks bound to a lifetime fall silent once it is renewed or ended, even in the
 * middle of an emission.
 */
#include "base/lifetime.h"

#include <gtest/gtest.h>

#include "base/event_signal.h"

namespace gm {
namespace {

TEST(Lifetime, RenewingSilencesOnlyEarlierCallbacks) {
    Lifetime page;
    auto earlier = Owner(page).guard([](int number) { return number; });
    page.renew();
    auto later = Owner(page).guard([](int number) { return number; });
    EXPECT_EQ(earlier(5), 0);
    EXPECT_EQ(later(5), 5);
}

TEST(Signal, ListenersMayComeAndGoWhileItIsEmitted) {
    Signal<> signal;
    Lifetime first;
    Lifetime second;
    std::string calls;
    signal.listen(first, [&] {
        calls += 'a';
        first.end();
        second.end();
        signal.listen(Owner::forever(), [&] { calls += 'c'; });
    });
    signal.listen(second, [&] { calls += 'b'; });
    signal.emit();
    signal.emit();
    // The first emission runs only a, which ends b before its turn; c, added meanwhile, waits for
    // the second.
    EXPECT_EQ(calls, "ac");
}

}  // namespace
}  // namespace gm
