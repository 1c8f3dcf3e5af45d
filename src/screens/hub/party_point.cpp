#include "screens/hub/party_point.h"

#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr std::string_view RENAMED_POINT = "pt_vigny";
constexpr std::string_view RENAMED_TO = "pt23";

}  // namespace

std::string partyPoint(GameManager& game) {
    const std::string saved = game.position();
    std::string point = saved;
    if (point == RENAMED_POINT) point = RENAMED_TO;
    if (!game.mapData.contains(point)) point = START_POINT;
    if (point != saved) {
        game.setPosition(point);
        game.save();
    }
    return point;
}

}  // namespace gm
