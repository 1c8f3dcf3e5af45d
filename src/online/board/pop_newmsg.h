// Writing a message-board post: a text, at most one picture from the photo library, and for moderators a reward.
#pragma once

#include "common/ui/ui_text.h"
#include "game/ui/screen.h"
#include "online/busy_guard.h"

namespace gm {

struct ConnEvent;

/// The picture is uploaded as soon as it is chosen, under a name of its own that begins with the player's id; the
/// post then names it. That id is the only login there is, and every reader of the board sees it in the name.
/// From sending the post until its answer every press is ignored, so a post goes out once.
class PopNewmsg : public Screen {
public:
    static constexpr double TEXT_SIZE = 16;
    static constexpr double UPLOAD_TIMEOUT = 300;

    explicit PopNewmsg(App& app);

    void create() override;
    void hide(ScenePhase phase) override;
    void destroy() override;

    /// The name under which the picture is kept and uploaded, fixed when the overlay opens.
    const std::string& destination() const { return destination_; }
    /// "" until an upload has been accepted.
    const std::string& imgFileName() const { return imgFileName_; }

private:
    bool onLayoutEvent(const TuiEvent& event) override;
    void onPress(std::string_view id, TuiObject& node) override;

    std::shared_ptr<TextInput> addField(const std::string& frameHolder, bool isMultiLine, InputType type);
    void attach();
    void upload();
    void onUpload(const ConnEvent& event);
    void post();
    void onPost(const ConnEvent& event);
    void setEditing(bool isEnabled);
    void close();

    std::shared_ptr<TextInput> text_;
    std::shared_ptr<TextInput> itemId_, itemCount_;  ///< Only for moderators.
    std::string destination_;
    std::string imgFileName_;
    std::unique_ptr<BusyGuard> busy_;
    bool isClosing_ = false;
};

}  // namespace gm
