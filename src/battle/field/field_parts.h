// The pieces of a battlefield that only its own operations reach: camera, cursor, dimmer, labels, bubble and NPCs.
#pragma once

#include "battle/field/battle_field.h"
#include "common/ui/ui_talk.h"
#include "game/quest/npc_manager.h"
#include "platform/display/shapes.h"

namespace gm {

/// A combat text that pops up, flies a little way and fades. Times are milliseconds left.
struct FloatingLabel {
    std::shared_ptr<Snapshot> node;
    double lifetimeDuration = 0, dyingtimeDuration = 0;
    double lifetime = 0, dyingtime = 0;
    Point base, target;
    double targetScale = 1;
};

struct BattleField::Parts {
    AnimatedSpritePtr cursor;
    std::shared_ptr<Rect> dimmer;  ///< The spotlight's shade; at the back it also catches every touch on the field.
    GroupPtr spotPlane;            ///< Above the shade: whoever the spotlight picks out.
    double spotlightBegin = 0;
    std::vector<Cell> spotlit;
    std::optional<double> focusX, focusY;  ///< Where the camera is going.
    std::vector<FloatingLabel> labels;     ///< Newest first.
    std::shared_ptr<TalkBubble> talk;
    std::unique_ptr<NpcManager> npcs;
    NodePtr weather;
    Lifetime lifetime;  ///< Of the callbacks made out by the field's own operations.
};

}  // namespace gm
