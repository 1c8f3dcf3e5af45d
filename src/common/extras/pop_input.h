// A modal question for one line of text, with Ok and Cancel. Register it with addInputPopup and open it as the
// overlay "pop_input" with InputPopupParams.
#pragma once

#include <functional>
#include <string>

#include "common/ui/tui_object.h"
#include "platform/scenes.h"

namespace gm {

class TextInput;
struct Services;

struct InputPopupParams {
    std::string title;
    std::string msg;
    /// Receives the text typed; by default it goes to the debug output.
    std::function<void(const std::string& text)> onOk;
    std::function<void()> onCancle;
};

/// Its callback runs once it has gone.
class InputPopup : public Scene {
public:
    static constexpr double TEXT_SIZE = 16;
    static constexpr double CLOSE_TIME = 10;

    InputPopup(Services& services, InputPopupParams params);

    void create() override;
    void hide(ScenePhase phase) override;

private:
    bool onEvent(const TuiEvent& event);
    void close(const std::string& button);

    Services& services_;
    InputPopupParams params_;
    TuiPtr alertGroup_;
    std::shared_ptr<TextInput> inputText_;
    std::string strInputText_;
    std::string exitByButtonName_;
};

void addInputPopup(SceneManager& scenes, Services& services);

}  // namespace gm
