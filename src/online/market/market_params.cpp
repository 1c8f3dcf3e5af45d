/*
 * Recognises which kind of parameters opened the market and draws from them where Close leads.
 */
#include "online/market/market_params.h"

#include "battle/battle_params.h"
#include "game/ui/scene_params.h"

namespace gm {

MarketReturn MarketReturn::from(const std::any& opened) {
    if (const auto* back = std::any_cast<MarketReturn>(&opened)) return *back;
    if (const auto* hub = std::any_cast<ReturnTo>(&opened)) return {hub->nextScene, opened};
    if (const auto* stage = std::any_cast<BattleSceneParams>(&opened)) return {stage->nextScene, opened};
    // Nothing, or an unknown type, leads to the tavern without parameters.
    return {};
}

}  // namespace gm
