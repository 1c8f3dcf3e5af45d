// Speech bubbles that type their text.
#pragma once

#include "common/ui/nine_slice.h"

namespace gm {

class FrameTask;
class TalkBubble;
struct Services;

struct TalkOptions {
    std::string text;
    FontPtr font;  ///< The game's font when null.
    double fontSize = 14;
    Color fontColor{0, 0, 0, 1};
    double width = 200;  ///< Longer texts wrap here.
    std::string bgPng = "res/images/pnl_white.png";
    std::string pointingPng = "res/images/pnl_white_point.png";
    double offx = 0;
    /// Kept clear at both sides of the screen, where buttons may stand.
    double sideMargin = 0;
    double waitToFinish = 0;
    /// When given, a tap anywhere shows the whole text, and a tap after that calls this.
    std::function<void(TalkBubble&)> onTouch;
    bool isModal = false;  ///< Whether the tap that calls onTouch is kept from what lies below.
    /// Where the catcher of those taps lies, at the back, when the bubble is drawn above what takes taps of its own.
    GroupPtr touchLayer;
    std::function<void(TalkBubble&)> onTextFinished;
    std::function<void(TalkBubble&)> onEnterframe;
};

/// Its origin is the point it points at.
class TalkBubble : public Group {
public:
    TalkBubble(Services& services, TalkOptions options);

    /// Shows nothing by itself. False for an empty text, which changes nothing.
    bool setText(const std::string& text);
    /// Types the text; false when there is none.
    bool start(double msPerChar = 50);
    /// Ends the typing with the whole text on show.
    void finish();
    void clear();
    /// Shows or hides the bubble, and with it the catcher of taps wherever that lies.
    void setShown(bool isShown);

    bool isFinished() const { return isFinished_; }
    const std::string& currentText() const { return label_->text(); }

private:
    void resetLabel(double wrapWidth);
    void setFrameSize(Size size);
    void showCharacters(std::size_t count);
    void dropTask();
    void updateCatcher();
    void notify(std::function<void(TalkBubble&)> callback);
    bool onScreenTouch(const TouchEvent& event);
    void onRemoved() override;

    Services& services_;
    TalkOptions options_;
    std::vector<std::string> characters_;
    Size frameImageSize_;
    NodePtr touchCatcher_;
    GroupPtr frame_;
    std::shared_ptr<NineSlice> slices_;
    std::shared_ptr<Text> label_;
    ImagePtr pointer_;
    std::shared_ptr<FrameTask> textTask_;
    bool isFinished_ = true;
    bool isCatching_ = false;  ///< Since the first start.
};

}  // namespace gm
