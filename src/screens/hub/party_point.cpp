/*
 * Passes the saved position through repairedPosition and writes the save only if the result
 * differs, so an ordinary read costs no write.
 */
#include "screens/hub/party_point.h"

#include "game/mgr_game.h"
#include "screens/front/game_entry.h"

namespace gm {

std::string partyPoint(GameManager& game) {
    const std::string saved = game.position();
    const std::string point = repairedPosition(game, saved);
    if (point != saved) {
        game.setPosition(point);
        game.save();
    }
    return point;
}

}  // namespace gm
