/*
 * Builds the tavern of the party's region, peoples it, seats the heroes and routes its buttons to
 * other scenes and overlays. create moves the party there and saves before it loads the layout;
 * show then adds what hangs in that layout, and hide takes it all down once the scene is gone.
 * Leaving for an adventure or the arena goes through checks of the team, while the other buttons
 * open their target directly.
 */
#include "screens/tavern/scn_tavern.h"

#include "common/cfg.h"
#include "common/mgr_audio.h"
#include "common/mgr_plugin.h"
#include "common/mgr_res.h"
#include "common/mgr_settings.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "game/ui/scene_params.h"
#include "platform/device.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "screens/hub/party_point.h"

namespace gm {
namespace {

// A chair's id is this prefix and a number counted from 1, as in sprChair1.
constexpr std::string_view CHAIR = "sprChair";
constexpr std::string_view RATED = "rate";
constexpr std::string_view RATED_AFTER_QUEST = "wolf_fang";
/// The arena asks for a defence of five.
constexpr std::size_t ARENA_TEAM = 5;

constexpr Color VIGNETTE_COLOR{0, 0, 0.6, 1};
constexpr double VIGNETTE_ALPHA = 0.4;
constexpr const char* VIGNETTE_MASK = "images/circlemask.png";
/// The side of the mask's picture, which is stretched over the screen.
constexpr double MASK_SIDE = 200;
/// Between the speech of the people and the round buttons down the sides.
constexpr double SPEECH_GAP = 4;

}  // namespace

void TavernScene::create() {
    app.mgr_audio.playMusic("tavern");
    GameManager& game = app.mgr_game;
    // The record of the point where the party stands names the tavern, and the tavern's own record
    // names the layout to load.
    const std::string tavernId = game.mapData.at(partyPoint(game)).tavern_id;
    game.setPosition(tavernId);
    game.save();
    loadLayout(game.mapData.at(tavernId).tavern_tui);
    tui().label("lblTitle").setText(text("map." + tavernId + ".name"));

    tui().node("btnPortalGate").isVisible = false;
    // The arena opens with the first battle won.
    tui().button("btnArena").setEnabled(game.battlesWon() > 0);
    tui().node("btnEvents").isVisible = app.mgr_quest.isFinished(TUTORIAL_QUEST);
    // The pairs name the same targets that onPress and openArena open, so a target changed there
    // must change here too.
    for (const auto& [button, scene] : {std::pair{"btnEvents", "scn_events"},
                                        {"btnArena", "scn_arena"},
                                        {"btnMarket", "scn_market"},
                                        {"btnMsgBoard", "scn_msgboard"},
                                        {"btnCoinshop", "pop_usditems"},
                                        {"btnGetPro", "pop_usditems"},
                                        {"btnSettings", "pop_settings"}}) {
        hideUnlessKnown(button, scene);
    }
}

void TavernScene::show(ScenePhase phase) {
    // The rating question waits for the second phase, when the scene has come in; all the work
    // below belongs to the first.
    if (phase == ScenePhase::Did) return offerRating();
    npcList_ = std::make_unique<NpcManager>(app, tui().handle<TuiObject>());
    npcList_->createFromLayout(speechMargin());
    npcList_->refresh();
    addVignette();
    updateTeam();
    update();
    // The squad is emptied at each entry, and goAdventure or the squad choice fills it again
    // before the next trip.
    app.mgr_game.setSquad({});
    tui().button("btnTeam").node("asHint").isVisible = app.mgr_game.hasUpgradePoint();
}

void TavernScene::hide(ScenePhase phase) {
    // Nothing is taken down before the scene has left the screen. The people and the heroes are
    // cleared before the layout that holds them is removed, and npcList_ is still null if show
    // never ran.
    if (phase != ScenePhase::Did) return;
    app.mgr_game.prepareHide();
    if (npcList_) npcList_->clear();
    clearTeam();
    tui().tui_removeSelf();
}

// Takes the wider of the two button columns for both sides. On a screen 360 wide, a market button
// ending at 55 and a coin shop button starting at 300 take 55 and 60, so the margin is 60 + 4 =
// 64.
double TavernScene::speechMargin() const {
    const Box left = tui().node("btnMarket").contentBounds();
    const Box right = tui().node("btnCoinshop").contentBounds();
    const double screenWidth = app.display.contentSize().width;
    return std::max(left.x + left.width, screenWidth - right.x) + SPEECH_GAP;
}

void TavernScene::update() {
    app.mgr_game.updateHud(tui().node("layerHud"));
}

// May be called again at any time, since it first removes the heroes seated before.
void TavernScene::updateTeam() {
    clearTeam();
    const std::vector<RoleData> team = app.mgr_game.getTeam();
    for (std::size_t i = 0; i < team.size(); ++i) {
        const TuiPtr chair = tui().tui_all(std::string(CHAIR) + std::to_string(i + 1));
        // A missing chair skips its hero only, and the loop goes on to the next number.
        if (!chair) continue;
        RoleSpritePtr role = newRoleSprite(app, team[i]);
        chair->node("layerRole").insert(role);
        role->setAnimation("sit");
        role->play();
        teamRoleList_.push_back(std::move(role));
    }
}

// Each sprite is cleared before it leaves its chair. The list is emptied last, so a second call
// finds nothing to do.
void TavernScene::clearTeam() {
    for (const RoleSpritePtr& role : teamRoleList_) {
        role->clear();
        role->removeSelf();
    }
    teamRoleList_.clear();
}

// An id without a branch is ignored. btnTrigger passes on the pressed node, by which triggerAt
// finds whom to trigger; the scenes given a ReturnTo or TeamParams learn from it to come back
// here.
void TavernScene::onPress(std::string_view id, TuiObject& node) {
    if (id == "btnTrigger") return npcList_->triggerAt(node);
    if (id == "btnTeam") return gotoScene(app, "scn_team", TeamParams{.nextScene = "scn_tavern", .canRecruit = true});
    if (id == "btnBag") return openOverlay(app, "pop_bag");
    if (id == "btnQuest") return openOverlay(app, "pop_quest");
    if (id == "btnSettings") return openOverlay(app, "pop_settings");
    if (id == "btnCoinshop") return openOverlay(app, "pop_usditems");
    if (id == "btnGetPro") return openOverlay(app, "pop_usditems");
    if (id == "btnEvents") return gotoScene(app, "scn_events", ReturnTo{.nextScene = "scn_tavern"});
    if (id == "btnArena") return openArena();
    if (id == "btnMarket") return gotoScene(app, "scn_market", ReturnTo{.nextScene = "scn_tavern"});
    if (id == "btnMsgBoard") return gotoScene(app, "scn_msgboard", ReturnTo{.nextScene = "scn_tavern"});
    if (id == "btnAdventure") return goAdventure();
}

/// Darkens the corners of the room. The mask is stretched over the screen by scaling the group that carries it.
void TavernScene::addVignette() {
    // An earlier vignette goes first, or a second show would lay one over the other and darken the
    // room twice.
    if (shadowMask_) shadowMask_->removeSelf();
    const Size screen = app.display.contentSize();
    const Size wall = tui().node("sprWall").layoutSize();
    const auto vignette = std::make_shared<Group>();
    vignette->xScale = screen.width / MASK_SIDE;
    vignette->yScale = screen.height / MASK_SIDE;
    vignette->mask = app.mgr_res.texture(VIGNETTE_MASK);
    vignette->alpha = VIGNETTE_ALPHA;
    // The size is divided by the group's scale, so that the rectangle comes out as large as the
    // wall. On a screen 400 wide the scale is 2, and a wall 500 wide gets a rectangle of 250,
    // drawn as 500.
    vignette->add<Rect>(Size{wall.width / vignette->xScale, wall.height / vignette->yScale}, VIGNETTE_COLOR);
    tui().node("layerMask").insert(vignette);
    shadowMask_ = vignette;
}

void TavernScene::offerRating() {
    if (!app.mgr_quest.isFinished(RATED_AFTER_QUEST) || app.mgr_settings.getBool(RATED)) return;
    // Set before the question is put, so it is asked once whatever the answer is.
    app.mgr_settings.set(RATED, true);
    // The answer captures the app and not the scene, so it needs nothing of the tavern.
    ask(text("msgbox.rate"), [&app = app] { app.device.openURL(app.cfg.text("appstoreRateURL")); });
}

void TavernScene::goAdventure() {
    GameManager& game = app.mgr_game;
    const std::vector<RoleData> team = game.getTeam();
    // Allies count here, so four heroes with one ally are also sent to the choice. A smaller team
    // sets out whole, without being asked.
    if (team.size() > TEAM_MEMBER_COUNT) {
        return openOverlay(app, "pop_choose_team", ChooseTeamParams{.nextScene = "scn_map", .curScene = "scn_tavern"});
    }
    std::vector<int> squad;
    for (const RoleData& hero : team) squad.push_back(*hero.sid);
    game.setSquad(squad);
    game.save();
    gotoScene(app, "scn_map");
}

void TavernScene::openArena() {
    // The size of the whole team counts, not the squad, which show has emptied.
    if (app.mgr_game.getTeam().size() < ARENA_TEAM) return app.mgr_game.showtip("tip.no_enough_member");
    if (!app.mgr_plugin.isGameCenterAvailable()) return app.mgr_game.showtip("msgbox.need_gamecenter");
    gotoScene(app, "scn_arena", ReturnTo{.nextScene = "scn_tavern"});
}

}  // namespace gm
