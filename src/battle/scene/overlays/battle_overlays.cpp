/*
 * Ties the names of the battle's overlays to their screen classes. The three result names share
 * one class, which tells victory from defeat by its params.
 */
#include "battle/scene/battle_overlays.h"

#include "battle/scene/overlays/pop_battle_bag.h"
#include "battle/scene/overlays/pop_battle_end.h"
#include "battle/scene/overlays/pop_endless_selection.h"

namespace gm {

void registerBattleOverlays(App& app) {
    for (const char* name : {"pop_battle_end", "pop_win", "pop_failed"}) addScreen<PopBattleEnd>(app, name);
    addScreen<PopBattleBag>(app, "pop_battle_bag");
    addScreen<PopEndlessSelection>(app, "pop_endless_selection");
}

}  // namespace gm
