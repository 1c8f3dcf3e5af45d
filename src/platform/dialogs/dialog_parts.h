// The pieces that the platform's own windows are made of. They are drawn from shapes, so they need no resources.
#pragma once

#include <functional>
#include <string>

#include "platform/display/text.h"

namespace gm {

class Platform;

inline constexpr double DIALOG_WIDTH = 304;
inline constexpr double DIALOG_MARGIN = 24;
inline constexpr double DIALOG_INNER_WIDTH = DIALOG_WIDTH - 2 * DIALOG_MARGIN;
inline constexpr double DIALOG_GAP = 12;
inline constexpr double DIALOG_BUTTON_HEIGHT = 40;

/// A group in the middle of the screen, above everything, whose veil swallows every touch.
GroupPtr openModal(Platform& platform, std::string id, Color veil);

/// Parchment in a wooden frame, centred on its origin.
GroupPtr makePanel(Size size);

enum class DialogText { Title, Body };
/// Centred lines as wide as a panel's inside, hanging from their origin.
std::shared_ptr<Text> makeDialogText(Platform& platform, std::string text, DialogText kind);

struct DialogButton {
    std::string id;
    std::string caption;
    double width = DIALOG_INNER_WIDTH;
    bool isPrimary = false;
    std::function<void()> onRelease;
};
GroupPtr makeButton(Platform& platform, DialogButton button);

}  // namespace gm
