// Display and touch helpers that the screens do not use: pieces made from definitions, a node dragged and flung by the
// finger, the rating prompt and the developer's memory watch. A button's own touch handling is ImageButton's.
#pragma once

#include "common/ui/ui_image_button.h"

namespace gm {

class Clock;
class Display;
class Log;
class Timers;

/// Builds each definition, a record with `uiType` "button", "label" or "displayobject", and puts it into the group
/// under its `id`. A `text` that begins with "UI." is the language text of that key. Buttons take the fields of
/// ImageButtonOptions (images by path as `default`, `over` and `disabled`, sized by `width` and `height`), labels those
/// of TextInputOptions (`bounds` as [left, top, width, height]), display objects `filename`, `x`, `y`, `width` and
/// `height`. `inDragParent` puts a button among the others so marked, `isVisible` hides a piece. Throws for a
/// definition of another type.
void CreateUIObjs(Services& services, Group& group, const List& definitions,
                  std::function<bool(const ButtonEvent&)> onEvent);

/// Whether the group holds the node, directly or further down.
bool isGrandFather(const Node* node, const Group& group);

/// Moves a node with the finger, and flings it sideways after a quick swipe.
class DragAndFling {
public:
    DragAndFling(Timers& timers, const Clock& clock) : timers_(timers), clock_(clock) {}

    /// Give it every touch of the node.
    void dragObject(Node& node, const TouchEvent& event);

private:
    Point fingerInParent(const Node& node, const TouchEvent& event) const;
    void fling(Node& node, double way, double direction);

    Timers& timers_;
    const Clock& clock_;
    std::optional<Point> grip_;  ///< The finger's offset from the node.
    Point start_;
    double startTime_ = 0;
    Lifetime fling_;
};

/// Asks the player, from the fifth call on, to rate the game, unless the first level is still to be won or the player
/// has answered for good. Keeps its count in the settings "lcount" and "rated". Returns whether it asked.
bool reviewAlert(Services& services, int playerLevel);

/// Writes the heap in use and the textures' memory to the console every second, for as long as the owner lives.
void startMemoryChecking(Timers& timers, const Log& log, const Display& display, Owner owner);

}  // namespace gm
