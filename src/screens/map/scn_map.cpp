/*
 * Draws the region around the party, keeps one point in focus and turns presses into popups, scene
 * changes or walks. create picks the layout by the party's point, and update then places the party
 * and the cursor and calls focus. focus builds the battlefield data, has showInfoPanel replace the
 * panel and sets focusTarget_, but does not move the map: enterFrame eases it there tick by tick.
 * A drag sets isMapMoving_, which holds the easing back until the finger lifts.
 */
#include "screens/map/scn_map.h"

#include "base/number.h"
#include "battle/mgr_battlefield.h"
#include "common/geometry_utils.h"
#include "common/mgr_audio.h"
#include "common/mgr_plugin.h"
#include "common/mgr_res.h"
#include "common/taskengine.h"
#include "common/text_utils.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "game/ui/scene_params.h"
#include "platform/display/display.h"
#include "screens/hub/party_point.h"
#include "screens/map/map_camera.h"
#include "screens/map/map_rules.h"

namespace gm {
namespace {

constexpr double FRAME_TASK_PERIOD = 10;
// The share of the remaining distance covered in one tick: a map 100 units off moves 10, then 9,
// then 8.1, slowing as it arrives.
constexpr double EASING_SHARE = 0.1;
constexpr double MENU_TIME = 300;
constexpr double MENU_DROP = 500;
// Close to zero but not zero: the party's point stays a visible, enabled button at the place where
// the player sprite stands.
constexpr double PARTY_POINT_ALPHA = 0.01;
constexpr Point PANEL_PLACE{0, -20};
constexpr Point STAR_PLACE{0, 17};
/// Pressing the focused tavern a second time goes in at once.
constexpr double TAVERN_DOOR_TIME = 100;

}  // namespace

// Takes the node's origin out to content coordinates and back into those of layerMap, so that
// nodes nested at different depths give comparable places.
Point MapScene::placeOnMap(const TuiObject& node) const {
    return tui().node("layerMap").contentToLocal(node.localToContent({}));
}

void MapScene::create() {
    app.mgr_audio.playMusic("map");
    GameManager& game = app.mgr_game;
    // The cursor starts on the party's point; the layout, the tavern caption and the first focus
    // all follow from it.
    cursorPt_ = partyPoint(game);
    loadLayout(game.mapData.at(cursorPt_).map_tui);
    TuiObject& map = tui().node("layerMap");
    // The resting place is the target until focus finds a node. A point without one returns early
    // there and leaves this value standing.
    focusTarget_ = {map.orgX, map.orgY};

    if (const TuiPtr birds = tui().tui_all("layerBirds")) ambience_.emplace(app.mgr_res, app.random, map, birds);
    app.te.addTask(lifetime(),
                   {.name = "map_enterframe", .spendTime = FRAME_TASK_PERIOD, .loop = LOOP_FOREVER, .onEnded = [this] {
                        enterFrame();
                    }});
    markPoints();

    asPlayer_ = app.asprite.newSprite(game.commonSpriteData);
    asPlayer_->setAnimation("scene_map_player_" + std::to_string(walkersShown(game.getSquad().size())));
    asPlayer_->play();
    tui().node("layerPlayer").insert(asPlayer_);

    const std::string& tavern = game.mapData.at(cursorPt_).tavern_id;
    tui().button("btnTavern").label("lblCaption").setText(text("map." + tavern + ".name"));
    const bool hasPoints = game.hasUpgradePoint();
    tui().button("btnTeam").node("asHint").isVisible = hasPoints;
    tui().button("btnMenuExtend").node("asHint").isVisible = hasPoints;

    TuiObject& menu = tui().node("layerMenu");
    // The same state that extendMenu(false) ends in, so the fold that showInfoPanel starts during
    // update has no distance to cover.
    menu.alpha = 0;
    menu.y = menu.orgY + MENU_DROP;
    menu.isVisible = false;
    // The shortcuts that will not show are settled first, so that the focus does not steer clear of them.
    if (const TuiPtr events = tui().tui_all("btnEvents")) events->isVisible = app.mgr_quest.isFinished(TUTORIAL_QUEST);
    for (const auto& [button, scene] : {std::pair{"btnEvents", "scn_events"},
                                        {"btnMarket", "scn_market"},
                                        {"btnMsgBoard", "scn_msgboard"},
                                        {"btnCoinshop", "pop_usditems"},
                                        {"btnGetPro", "pop_usditems"},
                                        {"btnSettings", "pop_settings"},
                                        {"btnPortalGate", "pop_portal"}}) {
        hideUnlessKnown(button, scene);
    }
    update();
    squadMoving_ = false;
}

void MapScene::hide(ScenePhase phase) {
    if (phase == ScenePhase::Did) app.mgr_game.prepareHide();
}

void MapScene::destroy() {
    // The menu tween's completion holds a plain reference to the menu node, so it must not fire
    // once the layout is gone.
    menuTween_.cancel();
    walkTween_.cancel();
    if (asPlayer_) asPlayer_->clear();
}

TuiPtr MapScene::pointNode(std::string_view pt) const {
    return tui().node("layerPoint").tui_all(pt);
}

void MapScene::markPoints() {
    GameManager& game = app.mgr_game;
    for (const NodePtr& child : tui().node("layerPoint").children()) {
        auto* node = dynamic_cast<TuiObject*>(child.get());
        const MapPoint* point = node ? game.mapData.find(node->id) : nullptr;
        // Children that are no TuiObject, or whose id is not in the map data, are decoration to
        // this loop.
        if (!point) continue;
        const bool isLocked = game.isMapLocked(point->id);
        const bool isVisited = game.footmark(point->id).has_value();
        // A locked battle point shows the lock, an open but unvisited one the unknown mark, so the
        // two marks never appear together.
        const bool isUnknown = point->style == "battle" && !isVisited && !isLocked;
        TuiButton& button = node->button("btnPoint");
        // Shuts every point. update opens the party's point and its neighbours again, which is why
        // create calls markPoints first.
        button.setEnabled(false);
        node->node("sprPortal").isVisible = point->style == "portal";
        node->node("sprCheck").isVisible = isVisited;
        node->node("sprUnknown").isVisible = isUnknown;
        node->node("sprLock").isVisible = isLocked;
        // The sprite name carries the number of chests taken: two taken give mappt_star_2. Points
        // without chests, locked points and unknown ones get no stars.
        if (point->emblem > 0 && !isLocked && !isUnknown) {
            const ItemSpritePtr stars = game.newItemSprite("mappt_star_" + std::to_string(game.chestsTaken(point->id)));
            stars->moveTo(STAR_PLACE);
            button.insert(stars);
        }
    }
}

void MapScene::update() {
    GameManager& game = app.mgr_game;
    game.updateHud(tui().node("layerHud"));
    const std::string party = partyPoint(game);
    if (const TuiPtr node = pointNode(party)) {
        node->isVisible = true;
        node->alpha = PARTY_POINT_ALPHA;
        node->button("btnPoint").setEnabled(true);
        tui().node("layerPlayer").moveTo(placeOnMap(*node));
    }
    if (const TuiPtr cursor = pointNode(cursorPt_)) {
        tui().node("layerCursor").moveTo(placeOnMap(*cursor));
    }
    const MapPoint& point = game.mapData.at(party);
    for (const std::string* neighbour : {&point.up, &point.down, &point.left, &point.right}) {
        // An empty id means that no way leads in that direction.
        if (!neighbour->empty()) revealPoint(*neighbour);
    }
    // Focusing again rebuilds the battlefield and the panel too, so both follow the present state
    // of the game whenever update is called.
    focus(cursorPt_);
    tui().button("btnTavern").setEnabled(game.mapData.at(cursorPt_).style != "tavern");
    tui().node("asMoving_dust").isVisible = false;
}

void MapScene::revealPoint(std::string_view pt) {
    const TuiPtr node = pointNode(pt);
    // The map data may name a neighbour that has no node in this layout; it is passed over.
    if (!node) return;
    node->isVisible = true;
    node->alpha = 1;
    node->button("btnPoint").setEnabled(true);
}

void MapScene::focus(const std::string& pt) {
    const TuiPtr node = pointNode(pt);
    const std::optional<double> tag = node ? node->tag : std::nullopt;
    // Only a tag above 0 counts as a level: a tag of 3 gives level 3, while no tag or 0 passes no
    // level and leaves levelOrg at 1.
    const std::optional<int> level = tag && *tag > 0 ? std::optional<int>(toInt(*tag)) : std::nullopt;
    bfd_ = genBattlefieldData(app, pt, level);
    const std::string name = text("map." + pt + ".name");
    // A point without a battlefield still gets its panel, with level 1 and its plain name.
    if (!bfd_) {
        showInfoPanel(pt, 1, name);
    } else {
        bfd_->levelOrg = level.value_or(1);
        showInfoPanel(pt, bfd_->level, text(bfd_->title, {name}));
    }

    // The panel is in place now, so the camera can keep the reachable points clear of it and of the other controls.
    if (!node) return;
    TuiObject& map = tui().node("layerMap");
    const Point mapAt = getRealPos(map), nodeAt = getRealPos(*node);
    // Brings the node to where the map's origin rests. With the map resting and standing at x 400
    // and the node at 550, the target is 400 + 400 - 550 = 250, and the node, 150 further right,
    // ends at 400. keepReachable may then shift the result.
    focusTarget_ = keepReachable({map.orgX + mapAt.x - nodeAt.x, map.orgY + mapAt.y - nodeAt.y});
}

// Walks the tree depth first. A hidden or untouchable node drops its whole subtree, and a node
// with a touch handler gives one box without a look at its children.
void MapScene::collectControls(Node& node, std::vector<Box>& boxes) const {
    if (!node.isVisible || !node.takesTouches) return;
    // The map carries the very points to be kept clear, layerBG is the surface for drags and
    // layerMenu folds away, so none of them counts as an obstacle.
    if (node.id == "layerMap" || node.id == "layerBG" || node.id == "layerMenu") return;
    if (node.onTouch) {
        boxes.push_back(node.contentBounds());
        return;
    }
    if (Group* group = node.asGroup()) {
        for (const NodePtr& child : group->children()) collectControls(*child, boxes);
    }
}

// Takes and returns a position in the coordinates of the map's parent, but compares boxes in
// content coordinates. It therefore converts on the way in and again on the way out.
Point MapScene::keepReachable(Point target) {
    TuiObject& map = tui().node("layerMap");
    const Group* holder = map.parent();
    if (!holder) return target;
    // Boxes are measured where the map stands now and moved to where the target brings it.
    const Point now = holder->localToContent(map.position()), then = holder->localToContent(target);
    // If the target lies 30 to the right of where the map stands, each box that travels with the
    // map moves 30 to the right as well.
    const auto atTarget = [&](Box box) {
        box.x += then.x - now.x;
        box.y += then.y - now.y;
        return box;
    };

    std::vector<Box> points;
    const MapPoint& party = app.mgr_game.mapData.at(partyPoint(app.mgr_game));
    // as_const gives the cursor's address the same const pointer type as the others, which the
    // braced list needs to compile. Empty ids and ids without a node add no box.
    for (const std::string* pt :
         {&party.id, &party.up, &party.down, &party.left, &party.right, &std::as_const(cursorPt_)}) {
        const TuiPtr node = pt->empty() ? nullptr : pointNode(*pt);
        if (node) points.push_back(atTarget(node->button("btnPoint").contentBounds()));
    }
    std::vector<Box> controls;
    collectControls(tui(), controls);
    // The panel and the header are added whole, because collectControls gathers only the nodes
    // with a touch handler and would leave their other parts uncovered.
    if (pnlInfo_) controls.push_back(pnlInfo_->contentBounds());
    controls.push_back(tui().node("layerHud").contentBounds());

    const Size screenSize = app.display.contentSize();
    const Box screen{0, 0, screenSize.width, screenSize.height};
    const TuiPtr landscape = map.tui_all("sprMap");
    // Without a sprMap node the screen itself stands in for the extent of the landscape.
    const Box drawn = landscape ? atTarget(landscape->contentBounds()) : screen;
    const Point shift = clearingShift(points, controls, screen, drawn);
    const Point shifted = holder->contentToLocal({then.x + shift.x, then.y + shift.y});
    return shifted;
}

void MapScene::showInfoPanel(const std::string& pt, int level, const std::string& name) {
    // update passes cursorPt_ itself through focus, so pt may be this very member. The
    // self-assignment is harmless, but clearing cursorPt_ beforehand would empty pt too.
    cursorPt_ = pt;
    if (pnlInfo_) pnlInfo_->tui_removeSelf();
    // An id missing from the map data leaves pnlInfo_ null; enterFrame and keepReachable test for
    // that.
    pnlInfo_.reset();
    GameManager& game = app.mgr_game;
    if (const MapPoint* point = game.mapData.find(pt)) {
        const InfoPanel kind =
            infoPanelFor(*point, game.isMapLocked(pt), game.footmark(pt).has_value(), partyPoint(game) == pt);
        pnlInfo_ = app.mgr_tui.load(panelLayout(kind), [this](const TuiEvent& event) { return onLayoutEvent(event); });
        // A Cleared panel shows the place's own name instead of the battle title that focus may
        // have passed.
        fillPanel(*pnlInfo_, *point, level, kind == InfoPanel::Cleared ? text("map." + pt + ".name") : name);
        pnlInfo_->moveTo(PANEL_PLACE);
        tui().node("layerBottom").insert(pnlInfo_);
    }
    extendMenu(false);
}

// The panel layouts differ in their nodes, so each optional one is looked up with tui_all and
// skipped when it is null. The btnGo rules hang on which of btnCleared and lblLevel the layout
// has.
void MapScene::fillPanel(TuiObject& panel, const MapPoint& point, int level, const std::string& name) {
    panel.label("lblName").setText(name);
    if (const TuiPtr label = panel.tui_all("lblLevel")) static_cast<TuiLabel&>(*label).setTextParams({level});
    const bool isVisited = app.mgr_game.footmark(point.id).has_value();
    const bool isResting = rests(point);
    if (const TuiPtr timeleft = panel.tui_all("lblTimeleft")) {
        timeleft->isVisible = isResting;
        static_cast<TuiLabel&>(*timeleft).setTextParams({getTimeStringBySec(restTimeOf(point))});
    }
    if (const TuiPtr cleared = panel.tui_all("btnCleared")) {
        cleared->isVisible = isVisited;
        TuiButton& go = panel.button("btnGo");
        // Go opens for a first visit or a repeatable point, and in both cases only when the point
        // is not resting. A visited point with can_repeat false keeps it shut.
        go.setEnabledAni((point.can_repeat || !isVisited) && !isResting);
        // btnCleared is hidden here, so Go moves to x 0 instead of leaving room beside it.
        if (!isVisited) go.x = 0;
    } else if (panel.tui_all("lblLevel")) {
        // A panel with a level but no btnCleared opens Go only for a repeatable point, visited or
        // not.
        panel.button("btnGo").setEnabledAni(point.can_repeat && !isResting);
    }
    if (const TuiPtr chest = panel.tui_all("layerChest")) {
        chest->isVisible = point.emblem > 0;
        if (point.emblem > 0) {
            // The icon counts the chests left: with emblem 3 and one taken it is icon_chest_2.
            // Taking more than emblem still gives 0.
            const int left = std::max(0, point.emblem - app.mgr_game.chestsTaken(point.id));
            chest->insert(app.mgr_game.newItemSprite("icon_chest_" + std::to_string(left)));
        }
    }
}

// Worked out anew from the footmark and the clock on each call, so there is no stored countdown to
// keep in step.
double MapScene::restTimeOf(const MapPoint& point) const {
    return restTime(point, app.mgr_game.footmark(point.id), app.clock.epochSeconds());
}

bool MapScene::rests(const MapPoint& point) const {
    return restTimeOf(point) > 0;
}

void MapScene::extendMenu(bool isOpen) {
    TuiButton& extend = tui().button("btnMenuExtend");
    extend.isVisible = !isOpen;
    extend.setEnabled(!isOpen);
    TuiButton& fold = tui().button("btnMenuFold");
    fold.isVisible = isOpen;
    fold.setEnabled(isOpen);
    // An older tween left running would go on moving the menu, and its completion could hide a
    // menu that has just been opened.
    menuTween_.cancel();
    TuiObject& menu = tui().node("layerMenu");
    // The menu must show while it slides either way; after a fold, the completion hides it again.
    menu.isVisible = true;
    menuTween_ = app.tweens.to(menu, {.time = MENU_TIME,
                                      .y = isOpen ? menu.orgY : menu.orgY + MENU_DROP,
                                      .alpha = isOpen ? 1.0 : 0.0,
                                      .onComplete = [&menu, isOpen] { menu.isVisible = isOpen; }});
}

void MapScene::enterFrame() {
    if (ambience_) ambience_->tick();
    TuiObject& map = tui().node("layerMap");
    // The easing rests during a drag and resumes when it ends, so the map glides back to
    // focusTarget_ and a drag is only a look around.
    if (!isMapMoving_) {
        map.x += (focusTarget_.x - map.x) * EASING_SHARE;
        map.y += (focusTarget_.y - map.y) * EASING_SHARE;
    }
    if (!pnlInfo_) return;
    const TuiPtr timeleft = pnlInfo_->tui_all("lblTimeleft");
    const MapPoint* point = app.mgr_game.mapData.find(cursorPt_);
    if (!timeleft || !point) return;
    // Counted afresh on each tick, so the label runs down by itself and disappears when the rest
    // reaches 0. Panels without the label have already returned.
    const double rest = restTimeOf(*point);
    timeleft->isVisible = rest > 0;
    if (rest > 0) static_cast<TuiLabel&>(*timeleft).setTextParams({getTimeStringBySec(rest)});
}

bool MapScene::onLayoutEvent(const TuiEvent& event) {
    // Touches on the backdrop are used up as drags and never reach the base class.
    if (event.id == "layerBG") {
        drag(event);
        return true;
    }
    return Screen::onLayoutEvent(event);
}

void MapScene::drag(const TuiEvent& event) {
    // A walk holds the map: no drag can begin or go on while squadMoving_ is set.
    if (squadMoving_) return;
    TuiObject& map = tui().node("layerMap");
    switch (event.phase) {
        case TuiPhase::Began: dragStart_ = map.position(); return;
        case TuiPhase::Moved:
            isMapMoving_ = true;
            // Measured from where the touch began, not added up move by move: a map that started
            // at x 100 with a touch gone from 40 to 65 stands at 125, however many events came
            // between.
            map.moveTo(
                {dragStart_.x + event.touch.x - event.touch.xStart, dragStart_.y + event.touch.y - event.touch.yStart});
            return;
        case TuiPhase::Ended:
        case TuiPhase::Cancelled: isMapMoving_ = false; return;
        default: return;
    }
}

void MapScene::onPress(std::string_view id, TuiObject& node) {
    if (id == "btnMenuExtend") return extendMenu(true);
    if (id == "btnMenuFold") return extendMenu(false);
    if (id == "btnSettings") {
        extendMenu(false);
        return openOverlay(app, "pop_settings");
    }
    if (id == "btnBag") return openOverlay(app, "pop_bag");
    if (id == "btnQuest") return openOverlay(app, "pop_quest");
    if (id == "btnCoinshop" || id == "btnGetPro") return openOverlay(app, "pop_usditems");
    if (id == "btnPortalGate") return openOverlay(app, "pop_portal");
    if (id == "btnTeam") {
        return gotoScene(app, "scn_team", TeamParams{.nextScene = "scn_map", .canRecruit = false, .inAdventure = true});
    }
    if (id == "btnEvents") return gotoScene(app, "scn_events", ReturnTo{.nextScene = "scn_map"});
    if (id == "btnMsgBoard") return gotoScene(app, "scn_msgboard", ReturnTo{.nextScene = "scn_map"});
    if (id == "btnMarket") {
        if (!app.mgr_plugin.isGameCenterAvailable()) return app.mgr_game.showtip("msgbox.need_gamecenter");
        return gotoScene(app, "scn_market", ReturnTo{.nextScene = "scn_map"});
    }
    if (id == "btnTavern") return goHome();
    if (id == "btnPortal") return jumpThroughPortal();
    if (id == "btnPoint") return selectPoint(node);
    // The flag is walkTo's isPass: btnGo walks to the point to enter it, btnCleared to pass
    // through.
    if (id == "btnGo") return walkTo(false);
    if (id == "btnCleared") return walkTo(true);
}

void MapScene::selectPoint(TuiObject& button) {
    // The press comes from a button inside the point, so the search climbs to the nearest ancestor
    // whose id the map data knows.
    TuiPtr node = button.parent_obj();
    while (node && !app.mgr_game.mapData.contains(node->id)) node = node->parent_obj();
    if (!node || !node->id.starts_with("pt")) return;
    const std::string pt = node->id;
    const bool isOpen = app.mgr_quest.isFinished(TUTORIAL_QUEST);
    // Until the tutorial quest is finished, only the start point and the tutorial's own point can
    // be chosen.
    if (!isOpen && pt != START_POINT && pt != TUTORIAL_POINT) return app.mgr_game.showtip("tip.cannot_arrive_here");
    // A second press on the focused point does nothing unless it is a tavern. There the position
    // is saved before the scene changes.
    if (pt == cursorPt_) {
        if (app.mgr_game.mapData.at(pt).style != "tavern") return;
        app.mgr_game.setPosition(pt);
        app.mgr_game.save();
        return app.scenes.gotoScene("scn_tavern", {SceneEffect::CrossFade, TAVERN_DOOR_TIME});
    }
    cursorPt_ = pt;
    focus(pt);
    tui().node("layerCursor").moveTo(placeOnMap(*node));
}

}  // namespace gm
