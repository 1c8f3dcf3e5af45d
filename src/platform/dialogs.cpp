/*
 * Builds the modal windows from shared dialog parts and keeps track of which are open. Alerts wait
 * in a queue whose front is the one on the screen; answering it removes it and opens the next. The
 * activity indicator is a separate modal that can stand beneath an alert, and advance animates it
 * from the clock. The picture picker gets a modal of its own, to which no reference is kept here.
 */
#include "platform/dialogs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/number.h"
#include "platform/controls/scroll_view.h"
#include "platform/dialogs/dialog_parts.h"
#include "platform/dialogs/photo_picker.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/folders.h"
#include "platform/keyboard.h"
#include "platform/palette.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr int SPARK_COUNT = 8;
constexpr double SPARK_SIZE = 6;
constexpr double SPARK_RING_RADIUS = 16;
constexpr double SPARK_TIME = 90;
constexpr double INDICATOR_SIZE = 64;

/// The message, in a scroll view when it is taller than the room.
NodePtr makeMessage(Platform& platform, std::string message, double room) {
    std::erase(message, '\r');
    const auto text = makeDialogText(platform, std::move(message), DialogText::Body);
    text->id = "alertMessage";
    // addStack places each piece by its centre, so the text must be anchored there.
    text->anchorY = 0.5;
    if (text->height() <= room) return text;

    const auto view = std::make_shared<ScrollView>(
        platform.tweens(),
        ScrollViewOptions{.size = {DIALOG_INNER_WIDTH, room}, .scrollsHorizontally = false, .hideScrollBar = false});
    view->content().insert(text);
    // The scrolled content starts at its top-left corner, so the centred text moves by half its
    // size to begin there.
    text->moveTo({text->width() / 2, text->height() / 2});
    view->setScrollSize({text->width(), text->height()});
    return view;
}

/// Two buttons stand side by side, any other number one above the other.
GroupPtr makeButtons(Platform& platform, const std::vector<std::string>& captions,
                     const std::function<void(int)>& onPress) {
    const auto buttons = std::make_shared<Group>();
    const int count = static_cast<int>(captions.size());
    const bool isRow = count == 2;
    const double width = isRow ? (DIALOG_INNER_WIDTH - DIALOG_GAP) / 2 : DIALOG_INNER_WIDTH;
    for (int number = 1; number <= count; ++number) {
        const auto button = makeButton(platform, {.id = "alertButton" + std::to_string(number),
                                                  .caption = captions[number - 1],
                                                  .width = width,
                                                  .isPrimary = number == 1,
                                                  .onRelease = [onPress, number] { onPress(number); }});
        // Counts from the middle: two buttons get -0.5 and 0.5, three get -1, 0 and 1. The first
        // is therefore leftmost or topmost.
        const double offset = number - (count + 1) / 2.0;
        button->moveTo(isRow ? Point{offset * (width + DIALOG_GAP), 0}
                             : Point{0, offset * (DIALOG_BUTTON_HEIGHT + DIALOG_GAP / 2)});
        buttons->insert(button);
    }
    return buttons;
}

/// Stacks pieces, each centred on its origin, in a panel that just holds them.
void addStack(Group& modal, const std::vector<NodePtr>& pieces) {
    // The loop adds a gap after every piece, the last included, so one is taken off beforehand.
    double height = 2 * DIALOG_MARGIN - DIALOG_GAP;
    for (const auto& piece : pieces) height += piece->height() + DIALOG_GAP;
    // A height of 201 becomes 204. Half of a multiple of 4 is even, so the top and bottom edges
    // fall on even coordinates.
    height = 4 * std::ceil(height / 4);  // Keeps the edges on the art's grid.
    modal.insert(makePanel({DIALOG_WIDTH, height}));

    double top = DIALOG_MARGIN - height / 2;
    for (const auto& piece : pieces) {
        // Rounds the centre to an even coordinate, 13 to 14 for example. The running top stays
        // unrounded, so the error does not add up from piece to piece.
        piece->y = 2 * roundHalfUp((top + piece->height() / 2) / 2);
        top += piece->height() + DIALOG_GAP;
        modal.insert(piece);
    }
}

}  // namespace

void Dialogs::showAlert(Owner owner, Alert alert) {
    // Without a button the alert could never be closed, and it would hold up the whole queue.
    if (alert.buttons.empty()) alert.buttons = Alert().buttons;
    // An empty callback is left unwrapped, so that answerAlert can still tell that there is none.
    if (alert.onAnswer) alert.onAnswer = owner.guard(std::move(alert.onAnswer));
    alerts_.push_back(std::move(alert));
    // If an alert is showing, the new one waits until answerAlert reaches it.
    if (!alertView_) openAlert();
}

void Dialogs::openAlert() {
    const Alert& alert = alerts_.front();
    platform_.keyboard().setFocus(nullptr);
    alertView_ = openModal(platform_, "alert", palette::VEIL);

    const auto buttons = makeButtons(platform_, alert.buttons, [this](int button) { answerAlert(button); });
    // Of the four margins two lie inside the panel and two keep it off the edges of the display.
    // What is left after the buttons, the gap and any title is the most the message may take
    // before it scrolls.
    double room = platform_.display().contentSize().height - 4 * DIALOG_MARGIN - buttons->height() - DIALOG_GAP;
    std::vector<NodePtr> pieces;
    if (!alert.title.empty()) {
        pieces.push_back(makeDialogText(platform_, alert.title, DialogText::Title));
        pieces.back()->anchorY = 0.5;
        room -= pieces.back()->height() + DIALOG_GAP;
    }
    pieces.push_back(makeMessage(platform_, alert.message, room));
    pieces.push_back(buttons);
    addStack(*alertView_, pieces);
}

void Dialogs::answerAlert(int button) {
    // The order matters. The callback is taken out before its alert is destroyed, and the view is
    // cleared before the next one opens. The callback runs last, so an alert that it asks for
    // joins the queue behind those already waiting.
    const auto onAnswer = std::move(alerts_.front().onAnswer);
    alerts_.pop_front();
    std::exchange(alertView_, nullptr)->removeSelf();
    if (!alerts_.empty()) openAlert();
    if (onAnswer) onAnswer(button);
}

void Dialogs::setActivityIndicator(bool isOn) {
    // Calls are not counted: after two calls to turn it on, a single one turns it off.
    if (isOn == isActivityIndicatorOn()) return;
    if (!isOn) return std::exchange(indicator_, nullptr)->removeSelf();

    // Most waits are over in a blink, and a veil would make them flicker.
    indicator_ = openModal(platform_, "activityIndicator", palette::CLEAR);
    indicator_->toBack();  // An alert can still be answered.
    indicator_->add<Rect>(Size{INDICATOR_SIZE, INDICATOR_SIZE}, palette::VEIL, INDICATOR_SIZE / 8);
    sparks_ = indicator_->add<Group>();
    for (int i = 0; i < SPARK_COUNT; ++i) {
        // Starts at the top and runs clockwise, as y points down: spark 0 stands at (0, -16) and
        // spark 2 at (16, 0).
        const double angle = 2 * std::numbers::pi * i / SPARK_COUNT;
        sparks_->add<Rect>(Size{SPARK_SIZE, SPARK_SIZE}, palette::GOLD)
            ->moveTo(
                {roundHalfUp(std::sin(angle) * SPARK_RING_RADIUS), roundHalfUp(-std::cos(angle) * SPARK_RING_RADIUS)});
    }
    // Sets the brightness at once, or the sparks would all look alike until the next frame.
    advance();
}

void Dialogs::advance() {
    if (!indicator_) return;
    // The brightest spark moves on every 90, so a full turn takes 720; at a clock of 450 it is
    // spark 5.
    const int brightest = toInt(std::fmod(platform_.clock().now() / SPARK_TIME, SPARK_COUNT));
    for (int i = 0; i < SPARK_COUNT; ++i) {
        // Adding the count keeps the remainder from going negative. With spark 1 brightest, spark
        // 6 is 3 behind and gets an alpha of 0.625; the last one, 7 behind, still has 0.125.
        const int behind = (brightest - i + SPARK_COUNT) % SPARK_COUNT;
        sparks_->children()[i]->alpha = 1 - static_cast<double>(behind) / SPARK_COUNT;
    }
}

bool Dialogs::hasPhotoLibrary() const {
    // With an error code the check returns false for a missing or unreadable folder instead of
    // throwing.
    std::error_code ignored;
    return std::filesystem::is_directory(platform_.folders().pictures, ignored);
}

void Dialogs::selectPhoto(Owner owner, Path destination, std::function<void(bool isChosen)> onDone) {
    platform_.keyboard().setFocus(nullptr);
    openModal(platform_, "photoPicker", palette::VEIL)
        ->add<PhotoPicker>(platform_, std::move(destination), owner.guard(std::move(onDone)));
}

}  // namespace gm
