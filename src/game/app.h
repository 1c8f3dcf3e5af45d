// The context of everything from the game state upward: the common services and the game's own.
#pragma once

#include "common/services.h"

namespace gm {

class GameManager;
class QuestManager;

/// Flipped at run time by the developer console and the battle scene; never saved.
struct DebugSwitches {
    bool GOD_MODE = false;       ///< Player units take no damage, enemies a hundredfold.
    bool THICK_HP_MODE = false;  ///< Player units enter the field with huge hit points.
    bool DEBUG_MODE = false;     ///< Cell labels and the battle scene's debug layer.
    bool AUTO = false;           ///< Player units act by themselves.
};

struct App : Services {
    GameManager& mgr_game;
    QuestManager& mgr_quest;
    DebugSwitches& cst;
};

}  // namespace gm
