// One page at a time of a list that the game server keeps (market listings, rankings, board posts), and the flag beside
// a player's name in such a list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/lifetime.h"
#include "base/value.h"
#include "common/conn.h"

namespace gm {

struct App;
class TuiObject;

/// Loads pages, counted from 1, into a screen's list, and keeps the paging controls and the state line of the screen's
/// layout in step with them:
/// - while a page loads, the state label shows "text.connect"; once it has arrived, a single blank;
/// - a failure shows "text.connect_failed" there and a toast, and leaves the list empty. A failure is: no server at
///   all (CONN_ERR), a network error, an HTTP status outside 200-299, a reply that is no JSON, or rows that the
///   screen cannot build;
/// - a JSON object where the page's array is expected counts as an empty page;
/// - Next is enabled exactly while the last reply held rows (counted before the screen sets any aside), and keeps its
///   state after a failure; Previous never goes below page 1;
/// - a new load replaces the one still running, whose reply is never handled; destroying the list aborts its request.
/// The request is sent only after the screen has emptied its list, so the screen must be built before the first load.
class ServerList {
public:
    struct Options {
        std::string key;  ///< The endpoint, as the configuration names it after "conn.".
        ConnMethod method = ConnMethod::POST;
        /// The request's parameters for a page; the list adds "page" itself.
        std::function<Record()> params;
        /// Empties the screen's list: as each page starts loading, before anything is sent, and after a failure (which
        /// may come after addRows has built some rows).
        std::function<void()> clear;
        /// Optional; finds the page's elements in a reply that holds more than them. Throwing makes the page a
        /// failure. Without it the reply is the array of elements.
        std::function<List(const Value& reply)> rowsOf;
        /// Builds the screen's rows from the page's elements, in order. Throwing makes the page a failure.
        std::function<void(const List& rows)> addRows;
        /// Optional; called as each page starts loading, after `clear`: the screen fills its title with the page.
        std::function<void(int page)> onLoad;
        std::string stateLabel = "lblStateText";  ///< "" for a screen without a state line.
        std::string nextButton = "btnNext";
        std::string failureToast = "tip.server_failed";
        bool disablesNext = true;  ///< False keeps Next enabled after an empty page too.
        std::optional<double> timeout = LIST_TIMEOUT;
    };
    static constexpr double LIST_TIMEOUT = 120;

    /// `layout` holds the state label and Next, and must outlive the list.
    ServerList(App& app, TuiObject& layout, Options options);
    ~ServerList();
    ServerList(const ServerList&) = delete;
    ServerList& operator=(const ServerList&) = delete;

    /// Loads that page (1 at the least), replacing a load that is running.
    void load(int page);
    void reload() { load(page_); }
    void previous() { load(page_ - 1); }
    void next() { load(page_ + 1); }
    /// Handles "btnPrev", "btnNext" and "btnRefresh"; false for any other id.
    bool onPress(std::string_view id);

    int page() const { return page_; }
    bool isLoading() const { return isLoading_; }
    /// Stops the running load, if any; its reply is never handled.
    void abort();

private:
    void onReply(const Value& reply, int status);
    void onFailed();
    void setState(const std::string& key);

    App& app_;
    TuiObject& layout_;
    Options options_;
    int page_ = 1;
    bool isLoading_ = false;
    Lifetime lifetime_;  ///< Renewed by each load, so that only the newest load's reply is handled.
};

/// 200-299: a reply that the server means.
bool isSuccessStatus(int status);

/// Puts the flag of a country code into the holder, only when the code is two ASCII letters and its picture exists.
void showFlag(App& app, TuiObject& holder, std::string_view country);

}  // namespace gm
