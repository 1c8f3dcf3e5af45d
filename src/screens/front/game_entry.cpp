/*
 * Settles where on the map the player stands and opens the scene that fits. enterMain passes the
 * saved position through repairedPosition and writes and saves it only if it came back different,
 * so a sound position causes no save here.
 */
#include "screens/front/game_entry.h"

#include "game/app.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"

namespace gm {
namespace {

constexpr std::string_view START_POINT = "pt1";
constexpr std::string_view OLD_TOWN_NAME = "pt_vigny";
constexpr std::string_view TOWN_POINT = "pt23";

}  // namespace

std::string repairedPosition(const GameData& data, std::string_view saved) {
    if (data.mapData.find(saved)) return std::string(saved);
    // "pt_vigny" becomes "pt23" only on a map without the old name but with the new one.
    if (saved == OLD_TOWN_NAME && data.mapData.find(TOWN_POINT)) return std::string(TOWN_POINT);
    return std::string(START_POINT);
}

void enterMain(App& app, BagCleanup cleanup) {
    GameManager& game = app.mgr_game;
    const std::string saved = game.position();
    const std::string position = repairedPosition(game, saved);
    if (position != saved) {
        game.setPosition(position);
        game.save();
    }
    if (cleanup == BagCleanup::Clean) game.organizeInventory();

    // The tavern reads the position as it is built, so it is written first.
    const MapPoint* point = game.mapData.find(position);
    // A point is a tavern when its tavern_id is its own name.
    const bool isAtTavern = point && point->tavern_id == position;
    gotoScene(app, isAtTavern || game.getSquad().empty() ? "scn_tavern" : "scn_map");
}

}  // namespace gm
