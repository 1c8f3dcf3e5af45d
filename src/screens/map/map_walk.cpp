// The world map's walks: Go and Pass, where they end, the encounter on the road, the portal and the way home.
#include "base/random.h"
#include "battle/battle_params.h"
#include "common/geometry_utils.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "game/ui/scene_params.h"
#include "screens/hub/party_point.h"
#include "screens/map/map_rules.h"
#include "screens/map/pop_encounter.h"
#include "screens/map/scn_map.h"

namespace gm {
namespace {

constexpr double WALK_TIME = 700;
/// A walk to the point where the party stands.
constexpr double STANDING_WALK_TIME = 1;
// A quiet pass adds at most this much, so from a rate of 0 it takes at least three of them to
// exceed the threshold of 200, and the fourth is the first that can meet an encounter.
constexpr int ENCOUNTER_GROWTH = 100;

}  // namespace

// Locks the controls and slides the party's marker to the point under the cursor. What happens
// there is left to endWalk, which the tween calls at its end; isPass is only carried along to it.
void MapScene::walkTo(bool isPass) {
    GameManager& game = app.mgr_game;
    const MapPoint& target = game.mapData.at(cursorPt_);
    // Refused before anything is locked or hidden, so there is nothing to undo.
    if (static_cast<int>(game.getSquad().size()) < target.teammate_count_require)
        return game.showtip("tip.teammate_count_require", {target.teammate_count_require});

    squadMoving_ = true;
    extendMenu(false);
    tui().node("layerBottom").isVisible = false;
    tui().forEachButton([](TuiButton& button) { button.setEnabled(false); });

    // This may itself mend and save the position, so the comparison below works with a point that
    // exists.
    const std::string party = partyPoint(game);
    const TuiPtr targetNode = pointNode(cursorPt_);
    TuiObject& player = tui().node("layerPlayer");
    // Without a node for the target the marker walks to where it already is, and the walk still
    // ends in endWalk.
    const Point to = targetNode ? placeOnMap(*targetNode) : player.position();
    const Point from = player.position();

    TuiObject& dust = tui().node("asMoving_dust");
    const double angle = getAngle(to, from);
    dust.isVisible = true;
    dust.rotation = angle;
    // The dust is turned from its place in the layout, not from its current one, so the turns of
    // successive walks do not add up.
    dust.moveTo(rotatePt({dust.orgX, dust.orgY}, angle));
    // Taking the absolute value first drops the facing left by the last walk. A walk straight up
    // or down faces as one to the left does.
    asPlayer_->xScale = to.x > from.x ? std::abs(asPlayer_->xScale) : -std::abs(asPlayer_->xScale);

    // Even a walk on the spot runs as a tween, so that both kinds arrive by the same path.
    walkTween_ = app.tweens.to(player, {.time = cursorPt_ == party ? STANDING_WALK_TIME : WALK_TIME,
                                        .x = to.x,
                                        .y = to.y,
                                        .onComplete = [this, isPass] { endWalk(isPass); }});
}

// Settles the arrival by the point's style. Tavern and stage store the new position before the
// scene changes; a fight leaves the position as it was and hands the point to the battle instead.
void MapScene::endWalk(bool isPass) {
    GameManager& game = app.mgr_game;
    const MapPoint& point = game.mapData.at(cursorPt_);
    if (point.style == "tavern") {
        game.setPosition(point.id);
        game.save();
        return gotoScene(app, "scn_tavern");
    }
    // Tested before the fight, so a pass needs no battlefield.
    if (point.style == "battle" && isPass) return meetEncounter(point);
    if (point.style == "battle" && bfd_) {
        if (!app.mgr_quest.isFinished(TUTORIAL_QUEST) && game.battlesWon() > 0) {
            // The tutorial's one battle is won: the way leads back to the tavern first.
            game.showtip("tip.back_to_tavern");
            tui().node("layerBottom").isVisible = true;
            return update();
        }
        return gotoScene(app, "scn_battle", BattleSceneParams{.bfd = *bfd_, .pt = point, .nextScene = "scn_map"});
    }
    if (point.style == "stage" && bfd_) {
        game.setPosition(point.id);
        game.save();
        return gotoScene(app, "scn_stage", BattleSceneParams{.bfd = *bfd_, .pt = point});
    }
    // A point where nothing happens, or one without a battlefield: the party simply arrives.
    restore();
}

// Ends a walk that stays on the map: it gives the controls back, makes the cursor's point the
// party's position and saves it. The update comes last, so that it finds the new position.
void MapScene::restore() {
    squadMoving_ = false;
    tui().node("layerBottom").isVisible = true;
    for (const char* button :
         {"btnMenuExtend", "btnMsgBoard", "btnCoinshop", "btnEvents", "btnMarket", "btnPortalGate"}) {
        // A button that the layout lacks is skipped. The cast is unchecked, so only ids of buttons
        // may go into the list.
        if (const TuiPtr node = tui().tui_all(button)) static_cast<TuiButton&>(*node).setEnabled(true);
    }
    tui().node("layerMenu").forEachButton([](TuiButton& button) { button.setEnabled(true); });
    app.mgr_game.setPosition(cursorPt_);
    app.mgr_game.save();
    update();
}

// Decides what a pass through a battle point costs. A quiet pass raises the rate and arrives at
// once; an encounter leaves the walk open, with the controls still locked, until the player has
// chosen in the overlay.
void MapScene::meetEncounter(const MapPoint& point) {
    GameManager& game = app.mgr_game;
    const double rate = game.getInt("next_encounter_rate");
    if (!meetsEncounter(rate, point)) {
        // Drawn before update, whose focus reseeds the generator.
        game.set("next_encounter_rate", rate + app.random.rand(ENCOUNTER_GROWTH));
        return restore();
    }
    // The overlay calls back later, so both callbacks are tied to the scene's lifetime, and the
    // point is captured as a copy because the reference need not last that long.
    const Owner owner(lifetime());
    openOverlay(app, "pop_encounter",
                EncounterParams{.onBribe = owner.guard([this] { bribe(); }), .onFight = owner.guard([this, point] {
                                    if (bfd_)
                                        gotoScene(app, "scn_battle", BattleSceneParams{.bfd = *bfd_, .pt = point});
                                })});
}

void MapScene::bribe() {
    GameManager& game = app.mgr_game;
    // The cost never exceeds the purse, so this cannot push it below 0: 37 coins pay 4 and leave
    // 33.
    game.addCoin(-bribeCost(game.getCoin()), true);
    game.showtip("tip.bribe_to_through");
    restore();
    game.updateHud(tui().node("layerHud"));
}

void MapScene::jumpThroughPortal() {
    GameManager& game = app.mgr_game;
    const std::optional<std::string> destination =
        portalDestination(game, game.mapData.at(cursorPt_), partyPoint(game));
    // The destination was worked out from the party's old point, so the position may change only
    // now. Without a destination the party stays, and the map is still rebuilt.
    if (destination) game.setPosition(*destination);
    game.save();
    // The map cannot simply go to itself and start afresh, so the way leads through the relay.
    gotoScene(app, "scn_trans", RelayParams{.nextScene = "scn_map"});
}

void MapScene::goHome() {
    GameManager& game = app.mgr_game;
    // Home is the tavern named by the party's own point, not by the one under the cursor.
    game.setPosition(game.mapData.at(partyPoint(game)).tavern_id);
    game.save();
    gotoScene(app, "scn_tavern");
}

}  // namespace gm
