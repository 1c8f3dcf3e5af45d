/*
 * Fills a scrolling list with the map ids that portalGateRows returns and sends the party to the
 * one whose button is pressed. The Will phase of show sets the row callbacks before update adds
 * the first id, and jump then saves the new position and changes scene.
 */
#include "screens/map/pop_portal.h"

#include "game/mgr_game.h"
#include "game/ui/scene_params.h"
#include "screens/hub/party_point.h"
#include "screens/map/map_rules.h"

namespace gm {
namespace {

constexpr double ROW_HEIGHT = 56;

}  // namespace

void PopPortal::create() {
    loadLayout("pop_portal.tui");
}

void PopPortal::show(ScenePhase phase) {
    if (phase != ScenePhase::Will) return;
    list_ = addList<std::string>(tui().node("pnlInner"), tui().node("layerList"),
                                 {.hideScrollBar = false, .arrowfile = LIST_ARROW});
    list_->onItemCreate = [this](const std::string& mapId, const TuiListener& listener) {
        const TuiPtr row = loadRow("item_portal.tui", listener, *list_, ROW_HEIGHT);
        row->label("lblName").setText(text("map." + mapId + ".name"));
        return row;
    };
    // A row's Go plays no click.
    list_->onItemEvent = [this](int, const std::string& mapId, const TuiEvent& event) {
        if (event.id == "btnGo") jump(mapId);
    };
    update();
}

void PopPortal::destroy() {
    app.mgr_game.prepareHide();
    // list_ is still null if the popup goes before show has run.
    if (list_) list_->uninit();
}

void PopPortal::update() {
    list_->clear();
    for (const std::string& mapId : portalGateRows(app.mgr_game, app.mgr_game, partyPoint(app.mgr_game)))
        list_->add(mapId);
}

void PopPortal::onPress(std::string_view id, TuiObject&) {
    if (id == "btnClose") closeOverlay(app, QUICK_CLOSE_TIME);
}

void PopPortal::jump(const std::string& mapId) {
    // A second press while the popup is closing would otherwise save and change scene again.
    if (isJumping_) return;
    isJumping_ = true;
    closeOverlay(app, QUICK_CLOSE_TIME);
    GameManager& game = app.mgr_game;
    game.setPosition(mapId);
    game.save();
    // A tavern's tavern_id is its own id; every other point leads to scn_map.
    const bool isTavern = game.mapData.at(mapId).tavern_id == mapId;
    gotoScene(app, "scn_trans", RelayParams{.nextScene = isTavern ? "scn_tavern" : "scn_map"});
}

}  // namespace gm
