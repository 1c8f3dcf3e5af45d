// The platform's own modal windows, drawn above the game: alerts, the activity indicator and the picture picker.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/file.h"
#include "platform/display/node.h"

namespace gm {

class Platform;

struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons = {"OK"};
    /// Receives the pressed button, counted from 1, after the alert has closed.
    std::function<void(int button)> onAnswer;
};

/// While any of these shows, no touch reaches the game.
class Dialogs {
public:
    explicit Dialogs(Platform& platform) : platform_(platform) {}

    /// Alerts show one at a time, in the order they were asked for. The buttons' ids are "alertButton1" onwards.
    /// An alert outlives its owner; only the answer is then dropped.
    void showAlert(Owner owner, Alert alert);
    /// Null when none shows.
    const Alert* currentAlert() const { return alerts_.empty() ? nullptr : &alerts_.front(); }

    void setActivityIndicator(bool isOn);
    bool isActivityIndicatorOn() const { return indicator_ != nullptr; }

    /// Whether the user has a pictures folder.
    bool hasPhotoLibrary() const;
    /// Lets the user choose a picture and writes it to `destination` as a PNG file. Reports false when cancelled.
    void selectPhoto(Owner owner, Path destination, std::function<void(bool isChosen)> onDone);

    /// Once a frame.
    void advance();

private:
    void openAlert();
    void answerAlert(int button);

    Platform& platform_;
    std::deque<Alert> alerts_;
    GroupPtr alertView_;
    GroupPtr indicator_;
    GroupPtr sparks_;
};

}  // namespace gm
