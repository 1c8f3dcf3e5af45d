/*
 * Types a text into a speech bubble, a character at a time, and fits the frame around what is
 * shown. setText splits the text into characters_, start adds a frame task that shows more of them
 * as time passes, and showCharacters resizes the frame at each step. A tap on the catcher goes to
 * finish while the typing runs and to onTouch afterwards, as isFinished_ decides. Starting again,
 * finishing, clearing and removing the bubble all stop the task through dropTask.
 */
#include "common/ui/ui_talk.h"

#include <algorithm>

#include "base/error.h"
#include "base/number.h"
#include "common/geometry_utils.h"
#include "common/mgr_audio.h"
#include "common/mgr_res.h"
#include "common/services.h"
#include "common/taskengine.h"
#include "common/text_utils.h"
#include "common/ui/mgr_tui.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"

namespace gm {
namespace {

constexpr Size EMPTY_FRAME{20, 20};
/// Large enough to cover the screen from wherever the speaker stands, even well off it.
constexpr double CATCHER_SCREENS = 8;

TexturePtr requireTexture(Resources& resources, const std::string& filename) {
    TexturePtr texture = resources.textureAt(filename);
    if (!texture) fail("{}: there is no such picture", filename);
    return texture;
}

}  // namespace

TalkBubble::TalkBubble(Services& services, TalkOptions options) : services_(services), options_(std::move(options)) {
    if (!options_.font) options_.font = services.mgr_tui.font();
    if (options_.onTouch) {
        const Size screen = services.display.contentSize();
        touchCatcher_ = std::make_shared<Rect>(Size{screen.width * CATCHER_SCREENS, screen.height * CATCHER_SCREENS},
                                               Color{0, 0, 0, 0});
        if (options_.touchLayer) {
            options_.touchLayer->insert(0, touchCatcher_);
        } else {
            insert(touchCatcher_);
        }
        touchCatcher_->isVisible = false;
        touchCatcher_->onTouch = [this](const TouchEvent& event) { return onScreenTouch(event); };
    }
    const TexturePtr frameImage = requireTexture(services.mgr_res, options_.bgPng);
    frameImageSize_ = frameImage->size();
    frame_ = add<Group>();
    slices_ = frame_->add<NineSlice>(frameImage, frameImageSize_);
    pointer_ = add<Image>(requireTexture(services.mgr_res, options_.pointingPng));
    pointer_->y = -pointer_->width() / 2;

    // setFrameSize moves label_, so a label must exist by then. It starts without a wrap width,
    // and setText replaces it when the text turns out too wide.
    resetLabel(0);
    setText(options_.text);
    setFrameSize(EMPTY_FRAME);
}

bool TalkBubble::setText(const std::string& text) {
    if (text.empty()) return false;
    characters_ = utf8_str2Tab(text);
    // A temporary node measures the whole text on one line, so the wrap width is set only for
    // texts that need it.
    if (Text(text, {.font = options_.font, .size = options_.fontSize}).width() > options_.width)
        resetLabel(options_.width);
    return true;
}

void TalkBubble::resetLabel(double wrapWidth) {
    if (label_) label_->removeSelf();
    label_ = frame_->add<Text>(options_.text,
                               TextStyle{.font = options_.font, .size = options_.fontSize, .width = wrapWidth});
    label_->fill = options_.fontColor;
}

void TalkBubble::setFrameSize(Size size) {
    const double origin = getRealPos(*this).x;
    const double right = services_.display.contentSize().width - options_.sideMargin;
    // With a screen 480 wide, a margin of 10, offx 0 and a frame of 200, a bubble at 400 gets
    // min(-100, -130) = -130, so the frame ends at 470. At 50 the next line raises -100 to -40, so
    // it begins at 10. The left margin is applied last and wins when the frame is too wide for
    // both.
    double left = std::min(options_.offx - size.width / 2, right - origin - size.width);
    if (origin > 0) left = std::max(left, options_.sideMargin - origin);
    frame_->moveTo({left, -(pointer_->height() - 2) / 2});
    // The box reaches up from the frame's origin, so its lower edge stays by the pointer while the
    // text gains lines.
    slices_->setBox({0, -size.height, size.width, size.height});
    label_->moveTo({size.width / 2, -size.height / 2});
}

void TalkBubble::showCharacters(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < std::min(count, characters_.size()); ++i) text += characters_[i];
    label_->setText(std::move(text));
    // The margins are crossed: the picture's height pads the width, and its width the height.
    setFrameSize({label_->width() + 2 * std::floor(frameImageSize_.height / 3),
                  label_->height() + 2 * std::floor(frameImageSize_.width / 3)});
}

bool TalkBubble::start(double msPerChar) {
    if (characters_.empty()) return false;
    dropTask();
    label_->setText("");
    isFinished_ = false;
    isCatching_ = true;
    // The bubble stays hidden until the first progress call has sized the frame. isCatching_ is
    // set before this because setShown also updates the catcher.
    setShown(false);

    const auto type = [this, msPerChar](double elapsed, double) {
        services_.mgr_audio.playSound("talk");
        // The added one shows the first character at once: at 50 ms each, 120 ms give 2 + 1 = 3
        // characters. A duration of zero shows the whole text and avoids the division.
        showCharacters(msPerChar > 0 ? static_cast<std::size_t>(toInt(elapsed / msPerChar)) + 1 : characters_.size());
        setShown(true);
        notify(options_.onEnterframe);
    };
    const auto end = [this] {
        isFinished_ = true;
        notify(options_.onTextFinished);
    };
    // The end comes only after the waiting time: 20 characters at 50 ms and a wait of 500 take
    // 1500 ms. During the wait the count runs past the text, and showCharacters caps it.
    textTask_ = services_.te.addTask(lifetime(), {.name = "textTask",
                                                  .spendTime = options_.waitToFinish + msPerChar * characters_.size(),
                                                  .onProgressing = type,
                                                  .onEnded = end});
    return true;
}

void TalkBubble::finish() {
    if (!textTask_) return;
    dropTask();
    showCharacters(characters_.size());
    isFinished_ = true;
    notify(options_.onTextFinished);
}

void TalkBubble::setShown(bool isShown) {
    isVisible = isShown;
    updateCatcher();
}

void TalkBubble::updateCatcher() {
    // A catcher inside the bubble hides with it; one elsewhere follows it.
    if (touchCatcher_) touchCatcher_->isVisible = isCatching_ && (isVisible || !options_.touchLayer);
}

void TalkBubble::clear() {
    dropTask();
    removeChildren();
}

void TalkBubble::dropTask() {
    // textTask_ is emptied before stop runs, so a nested call finds no task to stop again.
    if (textTask_) std::exchange(textTask_, nullptr)->stop();
}

void TalkBubble::notify(std::function<void(TalkBubble&)> callback) {
    // The callback may remove the bubble. This reference keeps the bubble alive until the call
    // returns, and the by-value parameter keeps the function alive when onRemoved empties the
    // options.
    const NodePtr self = shared_from_this();
    if (callback) callback(*this);
}

bool TalkBubble::onScreenTouch(const TouchEvent& event) {
    if (event.phase != TouchPhase::Ended) return false;
    if (!isFinished_) {
        finish();
        return true;
    }
    // Read before the callback, since the bubble may be gone once notify returns.
    const bool isModal = options_.isModal;
    notify(options_.onTouch);
    return isModal;
}

void TalkBubble::onRemoved() {
    dropTask();
    // A catcher in touchLayer is not a child of the bubble and would stay behind, with a handler
    // that points to a removed bubble.
    if (touchCatcher_) touchCatcher_->removeSelf();
    options_.onTouch = options_.onTextFinished = options_.onEnterframe = nullptr;
}

}  // namespace gm
